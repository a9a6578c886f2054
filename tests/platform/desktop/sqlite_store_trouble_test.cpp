// SQLite stores whose file cannot be written, cannot be read or lies on a full disk: the save is
// played from what it holds, never set aside, and flushes are refused or retried; a value that
// does not decode costs only its key.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "platform/desktop/sqlite_store.h"
#include "store_test_support.h"

namespace glintory::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

/// Runs `body` in a child process (as the unprivileged user "nobody" when `dropRoot` and this
/// process is root, since root writes wherever it likes) and answers what it returned: empty
/// when all its checks held.
std::string inChild(const std::function<std::string()>& body, bool dropRoot = false) {
    // The pipe brings the child's text back, since after fork the two processes no longer share
    // memory. The child writes into answer[1] and the parent reads from answer[0].
    int answer[2];
    if (pipe(answer) != 0) return "pipe failed";
    pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(answer[0]);
        std::string result;
        // The group must be given up before the user: once the process is no longer root it may
        // not change its group. If either step fails, the body is not run and the reason is
        // answered instead.
        if (dropRoot && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            result = "cannot become nobody";
        else
            result = body();
        // An empty result writes zero bytes, which counts as success. Leaving by _exit skips exit
        // handlers and static destructors, so the child does not run the parent's test program to
        // its end a second time.
        if (write(answer[1], result.data(), result.size()) < 0) _exit(2);
        _exit(0);
    }
    // The parent's copy of the writing end has to go before the reading starts; while it is open,
    // read never reports the end of the data and the loop below would hang.
    close(answer[1]);
    std::string result;
    char buffer[256];
    for (ssize_t n; (n = read(answer[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    close(answer[0]);
    int status = 0;
    // Waiting comes after the pipe is drained. A child with more text than the pipe holds blocks
    // in write, and would never exit if the parent waited first.
    waitpid(child, &status, 0);
    // A child killed by a signal does not count as exited, so a crash in the body comes back as a
    // failure and not as the empty text of success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed: " + result;
    return result;
}

/// Collects the failed checks of a child's body.
struct Checks {
    // Expectations of the test framework would be recorded in the child's own memory and vanish
    // with it, so failures are gathered as text. Two of them read "first; second; ", and a failed
    // check does not stop the body.
    std::string failed;
    void expect(bool holds, const std::string& what) {
        if (!holds) failed += what + "; ";
    }
};

// Answers bare file names. Directory iteration has no set order, so they are sorted to let two
// listings be compared with ==.
std::vector<fs::path> besideFile(const fs::path& directory) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(directory))
        found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
}

/// A provider of the test's folder that keeps every trouble it tells, in order.
struct TellingProvider {
    // The handler is in place before a store is opened, so troubles met while opening are kept
    // too. It holds `this`, so the object has to stay where it was built.
    explicit TellingProvider(const fs::path& directory) : provider(directory) {
        provider.setTroubleHandler(
            [this](const std::string&, StoreSaving saving) { told.push_back(saving); });
    }
    SqliteStoreProvider provider;
    std::vector<StoreSaving> told;
};

// Each test starts from a flushed save with money 5 and a five-element level array, in a folder of
// its own.
class SqliteStoreTroubleTest : public testing::Test {
protected:
    void SetUp() override {
        // The scratch folder is created for its owner alone. Others need to list and enter it,
        // because a child that has become "nobody" opens the store there.
        fs::permissions(dir(), fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
        auto store = SqliteStoreProvider(dir()).open("tarn");
        store->set("money", 5);
        store->set("level", StoreValue::Array{0, 2, 2, 2, 2});
        ASSERT_TRUE(store->flush());
    }
    void TearDown() override {
        // The folder is opened up before its entries, which cannot be reached without rights on
        // it. Errors go to `ec` so that cleaning up does not throw; the scratch folder is removed
        // afterwards and needs these rights back.
        std::error_code ec;
        fs::permissions(dir(), fs::perms::owner_all, ec);
        for (const auto& entry : fs::directory_iterator(dir(), ec))
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, ec);
    }
    const fs::path& dir() const { return scratch_.path(); }
    fs::path file() const { return dir() / "tarn.sqlite"; }

    ScratchDirectory scratch_;
};

TEST_F(SqliteStoreTroubleTest, AFileThatCannotBeWrittenIsPlayedWithFlushesRefusedAndKeptAsItIs) {
    struct Case {
        const char* what;
        bool keepWriterOpen;  ///< its last flush still only in the write-ahead log
        fs::perms filePerms, dirPerms;
    };
    const fs::perms readable =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // A folder needs the execute bits to be entered, so this is the reading set plus those: 0555
    // against 0444.
    const fs::perms listable =
        readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const Case cases[] = {
        {"a read-only file in a read-only folder", false, readable, listable},
        {"a read-only file with its last flush in the log", true, readable, listable},
        {"a writable file in a folder closed to writing", false, fs::perms::all, listable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called by hand so that each round starts from the same save: the 7 left in the file by
        // the second round is 5 again in the third.
        SetUp();
        std::shared_ptr<KeyValueStore> writer;
        // SQLite folds the write-ahead log into the database and deletes it when the last
        // connection closes. Holding this store open keeps the 7 in the log, where the read-only
        // opening has to find it.
        if (c.keepWriterOpen) {
            writer = SqliteStoreProvider(dir()).open("tarn");
            writer->set("money", 7);
            ASSERT_TRUE(writer->flush());
            ASSERT_TRUE(fs::exists(dir() / "tarn.sqlite-wal"));
        }
        // The permissions go to everything in the folder, so an existing write-ahead log becomes
        // read-only along with the database.
        for (const auto& entry : fs::directory_iterator(dir()))
            fs::permissions(entry.path(), c.filePerms);
        fs::permissions(dir(), c.dirPerms);
        const std::string bytes = fileBytes(file());
        const auto filesBefore = besideFile(dir());

        std::string failed = inChild(
            [&] {
                Checks check;
                TellingProvider telling(dir());
                auto& told = telling.told;
                testing::internal::CaptureStderr();
                auto store = telling.provider.open("tarn");
                auto& sqlite = dynamic_cast<SqliteStore&>(*store);
                check.expect(sqlite.saving() == StoreSaving::ReadOnly, "not read-only");
                // With the writer open the value must come from the log (7); the database alone
                // would give the 5 of SetUp.
                check.expect(store->get("money") == StoreValue{c.keepWriterOpen ? 7 : 5},
                             "the money was not read");
                check.expect(store->get("level").has_value(), "the levels were not read");
                store->set("money", 9);
                // The second flush runs only if the first was refused. Together with the check on
                // `told` it shows that repeated refusals do not tell the trouble again.
                check.expect(!store->flush() && !store->flush(), "a flush went through");
                check.expect(store->get("money") == StoreValue{9}, "the change was lost");
                std::string log = testing::internal::GetCapturedStderr();
                check.expect(log.find("cannot be opened for writing") != std::string::npos,
                             "not logged: " + log);
                check.expect(log.find("flushes are refused") != std::string::npos,
                             "the refusal was not logged: " + log);
                check.expect(told == std::vector<StoreSaving>{StoreSaving::ReadOnly},
                             "the trouble was not told once");
                return check.failed;
            },
            true);
        EXPECT_EQ(failed, "");
        EXPECT_EQ(fileBytes(file()), bytes) << "the file was written";
        EXPECT_EQ(besideFile(dir()), filesBefore) << "something was set aside or added";
        // Permissions are restored before the writer closes, so that closing its connection can
        // still delete the log from the folder. The framework calls TearDown once more after the
        // last round, which merely repeats the restoring.
        TearDown();
        writer.reset();
    }
}

TEST_F(SqliteStoreTroubleTest, AFileThatCannotBeReadIsLeftAloneAndTheSessionLivesInMemory) {
    fs::permissions(file(), fs::perms::none);
    const auto filesBefore = besideFile(dir());
    std::string failed = inChild(
        [&] {
            Checks check;
            TellingProvider telling(dir());
            auto& told = telling.told;
            testing::internal::CaptureStderr();
            auto store = telling.provider.open("tarn");
            // Only ends the capture and drops the text; this test makes no claim about the log.
            testing::internal::GetCapturedStderr();
            check.expect(dynamic_cast<SqliteStore&>(*store).saving() == StoreSaving::Unsaved,
                         "not unsaved");
            check.expect(store->keys().empty(), "values from nowhere");
            store->set("money", 1);
            check.expect(!store->flush(), "a flush went through");
            check.expect(told == std::vector<StoreSaving>{StoreSaving::Unsaved},
                         "the trouble was not told once");
            return check.failed;
        },
        true);
    EXPECT_EQ(failed, "");
    // The parent may not be root, so the file is made readable again before it is opened below. It
    // must still say 5: the 1 set in the child lived in memory only.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(besideFile(dir()), filesBefore) << "the file was set aside";
    EXPECT_EQ(SqliteStoreProvider(dir()).open("tarn")->get("money"), StoreValue{5});
}

/// Files of this process may not grow past `bytes` (as on a full disk) until lifted.
void limitFileSize(rlim_t bytes) {
    // By default this signal kills a process that writes past the limit. Ignored, the write fails
    // with an error instead, which the store can then handle. Both the signal setting and the
    // limit belong to the process, so this is called in children only.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. The hard one stays as read, which lets even an unprivileged
    // process raise the soft limit again later.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}
void liftFileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(SqliteStoreTroubleTest, AFullDiskKeepsTheLoadedSaveAndTheNextFlushesTryAgain) {
    // 200,000 bytes are far beyond the 8192 that a file may reach below, so the flush cannot fit.
    const std::string blob(200'000, 'x');
    // The disk fills while the game runs.
    std::string failed = inChild([&] {
        Checks check;
        auto store = SqliteStoreProvider(dir()).open("tarn");
        testing::internal::CaptureStderr();
        limitFileSize(8192);
        store->set("blob", blob);
        check.expect(!store->flush(), "a flush went through a full disk");
        check.expect(!store->flush(), "the second flush went through");
        check.expect(store->hasPendingChanges(), "the changes were dropped");
        liftFileSizeLimit();
        check.expect(store->flush(), "the flush after the disk was freed failed");
        std::string log = testing::internal::GetCapturedStderr();
        check.expect(log.find("flush failed") != std::string::npos, "not logged: " + log);
        check.expect(log.find("flushes work again") != std::string::npos, "no recovery logged");
        return check.failed;
    });
    EXPECT_EQ(failed, "");
    // A new store in the parent reads the blob from the file, so the recovered flush is proved on
    // disk and not from the child's memory.
    EXPECT_EQ(SqliteStoreProvider(dir()).open("tarn")->get("blob"), StoreValue{blob});

    // The disk is full when the game starts: the save is played, and saved once there is room.
    failed = inChild([&] {
        Checks check;
        testing::internal::CaptureStderr();
        // The limit stands before the store is opened, so here opening itself meets the full disk.
        // That is expected to give Waiting, a state not told to the handler, unlike ReadOnly and
        // Unsaved in the tests above.
        limitFileSize(0);
        TellingProvider telling(dir());
        auto& told = telling.told;
        auto store = telling.provider.open("tarn");
        check.expect(dynamic_cast<SqliteStore&>(*store).saving() == StoreSaving::Waiting,
                     "not waiting");
        check.expect(store->get("money") == StoreValue{5}, "the save was not loaded");
        check.expect(told.empty(), "a passing trouble was told");
        store->set("money", 6);
        check.expect(!store->flush(), "a flush went through a full disk");
        liftFileSizeLimit();
        check.expect(store->flush(), "the flush after the disk was freed failed");
        // The capture goes to a file that is itself under the limit of 0, so its text is dropped
        // and not checked.
        testing::internal::GetCapturedStderr();
        return check.failed;
    });
    EXPECT_EQ(failed, "");
    auto reopened = SqliteStoreProvider(dir()).open("tarn");
    EXPECT_EQ(reopened->get("money"), StoreValue{6});
    // The blob comes from the first half of the test: saving the money later must not lose the
    // other keys.
    EXPECT_EQ(reopened->get("blob"), StoreValue{blob});
}

TEST_F(SqliteStoreTroubleTest, AValueThatDoesNotDecodeCostsOnlyItsKeyAndTheFileIsCopiedFirst) {
    {
        // A plain SQLite connection puts the bad bytes in behind the store's back. It is closed
        // before the store opens the file, so the two do not overlap.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE entries SET value = x'49' WHERE key = 'level'", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    testing::internal::CaptureStderr();
    auto store = SqliteStoreProvider(dir()).open("tarn");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store->get("money"), StoreValue{5});
    EXPECT_EQ(store->get("level"), std::nullopt);
    EXPECT_THAT(log, HasSubstr("\"level\" do not decode"));

    std::vector<fs::path> copies;
    for (const auto& name : besideFile(dir()))
        if (name.string().starts_with("tarn.sqlite.damaged-")) copies.push_back(dir() / name);
    // Stops the test when there is no copy, since copies[0] is used right after; more than one
    // would mean the file was copied twice.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_THAT(log, HasSubstr(copies[0].filename().string()));
    sqlite3* copy = nullptr;
    ASSERT_EQ(sqlite3_open(copies[0].c_str(), &copy), SQLITE_OK);
    int rows = 0;
    // The callback stores the count and, through the comma operator, returns 0; any other value
    // would abort the query. Should the query fail, `rows` stays 0 and the check for 2 (money and
    // level) fails.
    sqlite3_exec(
        copy, "SELECT count(*) FROM entries",
        [](void* out, int, char** values, char**) {
            return *static_cast<int*>(out) = std::atoi(values[0]), 0;
        },
        &rows, nullptr);
    sqlite3_close(copy);
    EXPECT_EQ(rows, 2) << "the copy holds the file as it was";

    // The bad value is gone from the file: the next start finds nothing to set aside.
    store.reset();
    testing::internal::CaptureStderr();
    auto again = SqliteStoreProvider(dir()).open("tarn");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(again->get("money"), StoreValue{5});
}

}  // namespace
}  // namespace glintory::platform
