// SQLite stores: exact round trips through a reopen, pending changes, failed flushes, damaged files
// and store names.
#include "platform/desktop/sqlite_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <functional>
#include <limits>
#include <stdexcept>

#include "store_test_support.h"

namespace glintory::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Array = StoreValue::Array;

/// Runs fixed SQL on the file through a connection of its own.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    // SQLite allocates the message, so it has to be released with sqlite3_free, which accepts null
    // when there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
}

std::vector<fs::path> keptDamagedFiles(const fs::path& directory) {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.path().filename().string().starts_with("tarn.sqlite.damaged-")) {
            kept.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting makes the result repeatable.
    std::sort(kept.begin(), kept.end());
    return kept;
}

// One scratch directory lasts for the whole test, so repeated calls of reopen meet the same
// tarn.sqlite.
class SqliteStoreTest : public testing::Test {
  protected:
    /// The store as a new process would find it.
    std::shared_ptr<KeyValueStore> reopen(const std::string& name = "tarn") {
        // A new provider each time knows nothing of stores that are still held, so the values have
        // to come from the file. The returned shared_ptr outlives this temporary provider.
        return SqliteStoreProvider(scratch_.path()).open(name);
    }
    fs::path storeFile() const { return scratch_.path() / "tarn.sqlite"; }

    ScratchDirectory scratch_;
};

TEST_F(SqliteStoreTest, EveryKindOfValueRoundTripsExactlyThroughAReopen) {
    // Many entries are near twins that a loose encoding or comparison would merge: 1, 1.0 and
    // true, or 0 and -0.0. NaN does not even equal itself, which is why the check below uses
    // identical and not ==.
    const std::vector<std::pair<std::string, StoreValue>> cases = {
        {"zero", 0},
        {"smallestInt", std::numeric_limits<std::int64_t>::min()},
        {"largestInt", std::numeric_limits<std::int64_t>::max()},
        {"oneAsInt", 1},
        {"oneAsReal", 1.0},
        {"oneAsBool", true},
        {"no", false},
        {"tenth", 0.1},
        {"negativeZero", -0.0},
        {"largestFiniteReal", std::numeric_limits<double>::max()},
        {"denormal", std::numeric_limits<double>::denorm_min()},
        {"negativeInfinity", -std::numeric_limits<double>::infinity()},
        {"nanWithPayload", std::bit_cast<double>(std::uint64_t{0x7ff80000deadbeef})},
        {"emptyString", ""},
        {"chinese", "九百九十九万元"},
        {"embeddedNul", std::string("a\0b", 3)},
        {"null", StoreValue::Null{}},
        {"emptyArray", Array{}},
        {"perCharacter", Array{0, 15, 15, 15, 15}},
        {"talkCollection", Array{0, Array{0, 7, 1, 0, 0, 0, 0, 3}, Array{}, Array{StoreValue{}}}},
        {"mixed", Array{StoreValue{}, 2, 2.5, false, "s", Array{Array{-0.0}}}},
        {"", "the empty key"},
        {"键", 1},
    };
    auto store = reopen();
    for (const auto& [key, value] : cases)
        store->set(key, value);
    ASSERT_TRUE(store->flush());
    // Letting go of the first store leaves the file as the only source for the second.
    store.reset();

    auto reopened = reopen();
    for (const auto& [key, value] : cases) {
        auto found = reopened->get(key);
        ASSERT_TRUE(found) << key;
        EXPECT_TRUE(identical(*found, value)) << key << ": " << testing::PrintToString(*found)
                                              << " != " << testing::PrintToString(value);
    }
    // The count catches what the lookups above cannot: extra keys that nobody set.
    EXPECT_EQ(reopened->keys().size(), cases.size());
}

TEST_F(SqliteStoreTest, NullIsKeptWhileUnsetAndRemovedKeysAreAbsent) {
    auto store = reopen();
    store->set("placeholder", StoreValue::Null{});
    store->set("removedLater", 1);
    store->set("kept", 2);
    ASSERT_TRUE(store->flush());
    // The key is already in the file by now, so this removal has to delete a stored entry and not
    // merely drop a pending one. Removing a key that was never set must not make the flush fail.
    store->remove("removedLater");
    store->remove("neverSet");
    ASSERT_TRUE(store->flush());
    store.reset();

    auto reopened = reopen();
    // A default StoreValue is null. An optional without a value would not equal it, so this tells
    // a stored null from a missing key.
    EXPECT_EQ(reopened->get("placeholder"), StoreValue{});
    EXPECT_EQ(reopened->get("removedLater"), std::nullopt);
    EXPECT_EQ(reopened->get("neverSet"), std::nullopt);
    // Keys come back sorted, not in the order they were set, where "placeholder" came first.
    EXPECT_THAT(reopened->keys(), ElementsAre("kept", "placeholder"));
}

TEST_F(SqliteStoreTest, ChangesNotFlushedAreGoneAfterAReopen) {
    auto store = reopen();
    store->set("level", 3);
    ASSERT_TRUE(store->flush());
    EXPECT_FALSE(store->hasPendingChanges());

    // Three kinds of pending change: an overwrite, a new key and a removal. For "level" the later
    // removal wins over the 4, while the file still holds 3.
    store->set("level", 4);
    store->set("money", 100);
    store->remove("level");
    EXPECT_TRUE(store->hasPendingChanges());
    EXPECT_EQ(store->get("level"), std::nullopt);

    auto fromFile = reopen("tarn");
    // Were this the same object, the lookups below would show the pending changes and prove
    // nothing about the file.
    EXPECT_NE(fromFile, store);
    EXPECT_EQ(fromFile->get("level"), StoreValue{3});
    EXPECT_EQ(fromFile->get("money"), std::nullopt);
}

TEST_F(SqliteStoreTest, SameNameGivesSameStoreWhileItIsHeld) {
    SqliteStoreProvider provider(scratch_.path());
    auto first = provider.open("tarn");
    first->set("unflushed", 1);
    // Both holders share one object, so a change that is not flushed yet is seen by each of them.
    EXPECT_EQ(provider.open("tarn"), first);
    EXPECT_NE(provider.open("ng_ad_string"), first);
    // Opening alone creates the file; nothing was set or flushed in this store.
    EXPECT_TRUE(fs::exists(scratch_.path() / "ng_ad_string.sqlite"));
}

TEST_F(SqliteStoreTest, FailedFlushWritesNothingAndKeepsTheChangesPending) {
    auto store = reopen();
    store->set("a", 1);
    ASSERT_TRUE(store->flush());
    // Another connection makes the medium refuse the second of the two writes.
    runSql(storeFile(),
           "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'b' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END;");

    // Writing "a" would succeed by itself. Only when both writes share one transaction does the
    // refusal of "b" leave the old 1 in the file.
    store->set("a", 2);
    store->set("b", 3);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store->flush());
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("flush failed"));
    EXPECT_TRUE(store->hasPendingChanges());
    // The failed flush does not roll back memory: this store goes on answering 2 while a new
    // reader finds 1.
    EXPECT_EQ(store->get("a"), StoreValue{2});
    EXPECT_EQ(reopen()->get("a"), StoreValue{1});
    EXPECT_EQ(reopen()->get("b"), std::nullopt);

    runSql(storeFile(), "DROP TRIGGER refuse;");
    // Nothing is set again before this call, so the values it writes are those kept pending from
    // the failed attempt.
    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(store->hasPendingChanges());
    EXPECT_EQ(reopen()->get("a"), StoreValue{2});
    EXPECT_EQ(reopen()->get("b"), StoreValue{3});
}

TEST_F(SqliteStoreTest, DamagedFileIsKeptAsideAndAFreshStoreOpens) {
    // Each entry pairs a label for the trace with a function that puts a bad file in place. SQLite
    // by itself would take a zero-length file for a new database and open one with a foreign table
    // without complaint, so those cases need a check by the store.
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> damages = {
        {"garbage bytes",
         [](const fs::path& file) { writeFile(file, std::string(5000, '\x5a') + "not a db"); }},
        {"zero-length file", [](const fs::path& file) { writeFile(file, ""); }},
        {"another schema",
         [](const fs::path& file) {
             runSql(file, "CREATE TABLE notes (x); INSERT INTO notes VALUES (1);");
         }},
        {"text where a value belongs",
         [](const fs::path& file) {
             // Here a table named entries does exist, so finding the table is not enough to accept
             // the file.
             runSql(file,
                    "PRAGMA user_version = 1; CREATE TABLE entries (key, value); "
                    "INSERT INTO entries VALUES ('k', 'text');");
         }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        // A directory for each case, so that exactly one kept file can be expected further down.
        ScratchDirectory scratch;
        const fs::path file = scratch.path() / "tarn.sqlite";
        damage(file);
        // Read before the store opens, since opening moves the file aside and puts a new one in
        // its place.
        const std::string damagedBytes = fileBytes(file);

        testing::internal::CaptureStderr();
        auto store = SqliteStoreProvider(scratch.path()).open("tarn");
        const std::string log = testing::internal::GetCapturedStderr();

        auto kept = keptDamagedFiles(scratch.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(fileBytes(kept[0]), damagedBytes);
        EXPECT_THAT(log, HasSubstr("damaged"));
        // The log has to name the kept copy, so that a reader of the message can find it.
        EXPECT_THAT(log, HasSubstr(kept[0].filename().string()));

        EXPECT_TRUE(store->keys().empty());
        store->set("after", 1);
        ASSERT_TRUE(store->flush());
        store.reset();
        // Reading through another provider proves that the replacement is a working file and not
        // just a store in memory.
        EXPECT_EQ(SqliteStoreProvider(scratch.path()).open("tarn")->get("after"), StoreValue{1});
    }
}

TEST_F(SqliteStoreTest, RepeatedDamageKeepsEveryDamagedCopy) {
    testing::internal::CaptureStderr();
    writeFile(storeFile(), "first damage");
    // The returned store is dropped at once, so it no longer holds the file when the next line
    // overwrites it.
    reopen();
    writeFile(storeFile(), "second damage");
    reopen();
    testing::internal::GetCapturedStderr();

    auto kept = keptDamagedFiles(scratch_.path());
    // The two damaged files are set aside in quick succession, and the second must not take the
    // first one's name.
    ASSERT_EQ(kept.size(), 2u);
    std::vector<std::string> contents = {fileBytes(kept[0]), fileBytes(kept[1])};
    // Sorted by content because the order of the file names need not follow the order of the
    // damage.
    std::sort(contents.begin(), contents.end());
    EXPECT_THAT(contents, ElementsAre("first damage", "second damage"));
}

TEST_F(SqliteStoreTest, StoreWithoutAUsableDirectoryWorksInMemoryButRefusesFlushes) {
    // A plain file at the path where the directory should be means the directory can neither be
    // made nor used.
    writeFile(scratch_.path() / "occupied", "a file where the directory should be");
    testing::internal::CaptureStderr();
    auto store = SqliteStoreProvider(scratch_.path() / "occupied").open("tarn");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("will not be saved"));

    // The provider returns the general interface, so the cast is needed to reach isPersistent; on
    // a reference it throws if the type does not match.
    EXPECT_FALSE(dynamic_cast<SqliteStore&>(*store).isPersistent());
    store->set("money", 5);
    EXPECT_EQ(store->get("money"), StoreValue{5});
    // The flush must report failure although get works, or a caller would believe the money was
    // saved. The change stays pending for the same reason.
    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(store->hasPendingChanges());
}

TEST_F(SqliteStoreTest, NamesThatCouldLeaveTheDirectoryAreRefused) {
    const fs::path storeDirectory = scratch_.path() / "stores";
    SqliteStoreProvider provider(storeDirectory);
    // Besides separators and dots the list holds a space, non-ASCII letters and an embedded NUL.
    // The NUL needs the explicit length 3, as a plain literal would end after "a".
    const std::vector<std::string> names = {
        "",     ".",           "..",  "../escape", "sub/../../escape",    "/escape",
        "a\\b", "tarn.sqlite", "a b", "名字",      std::string("a\0b", 3)};
    for (const auto& name : names) {
        EXPECT_THROW(provider.open(name), std::invalid_argument) << name;
    }
    // The scratch directory is still empty, so neither constructing the provider nor a refused
    // name has created even the "stores" directory.
    EXPECT_THAT(std::vector(fs::directory_iterator(scratch_.path()), fs::directory_iterator()),
                ::testing::IsEmpty());

    // Upper and lower case, an underscore, a hyphen and a digit are all accepted, and this first
    // valid name is what brings the directory into being.
    provider.open("Save_Data-2");
    EXPECT_TRUE(fs::exists(storeDirectory / "Save_Data-2.sqlite"));
}

TEST(DefaultStoreDirectoryTest, FollowsXdgDataHomeAndFallsBackToTheHomeDirectory) {
    // Puts an environment variable back when the test ends, also after a failed expectation, so
    // that later tests in this process see the real values.
    struct SavedVariable {
        const char* name;
        std::optional<std::string> value;
        explicit SavedVariable(const char* n) : name(n) {
            // The text is copied because a later setenv may invalidate the pointer from getenv. An
            // empty optional records that the variable was not set at all.
            if (const char* v = std::getenv(n)) value = v;
        }
        ~SavedVariable() { value ? setenv(name, value->c_str(), 1) : unsetenv(name); }
    } savedData("XDG_DATA_HOME"), savedHome("HOME");

    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(defaultStoreDirectory(), fs::path("/data/home/glintory"));
    // The XDG base directory specification has relative paths ignored; using one would make the
    // place of the stores depend on the working directory.
    for (const char* ignored : {"", "relative/dir"}) {
        setenv("XDG_DATA_HOME", ignored, 1);
        EXPECT_EQ(defaultStoreDirectory(), fs::path("/home/player/.local/share/glintory"));
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultStoreDirectory(), fs::path("/home/player/.local/share/glintory"));
}

}  // namespace
}  // namespace glintory::platform
