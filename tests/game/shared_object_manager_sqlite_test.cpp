// The save data on the desktop's SQLite store: the key table survives a reopen with its kinds,
// a damaged file is set aside, and a process killed in the middle of its flushes always leaves
// one complete flush behind.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "kill_child.h"

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "game/save_keys.h"
#include "game/shared_object_manager.h"
#include "platform/desktop/sqlite_store.h"
#include "tests/game/save_data_test_support.h"
#include "tests/platform/desktop/store_test_support.h"

namespace glintory::game {
namespace {

namespace fs = std::filesystem;
using platform::ScratchDirectory;
using platform::SqliteStoreProvider;

// Clock and device for the managers built here. checkOneCompleteFlush() works out its expected
// cleaning time from this clock, so a default SimClock in the child and one in the test must show
// the same time.
struct Devices {
    platform::SimClock clock;
    platform::SimDevice device;
};

TEST(SharedObjectManagerSqliteTest, TheFirstRunTableSurvivesAReopenWithItsKinds) {
    ScratchDirectory scratch;
    Devices d;
    {
        // The first provider and store are destroyed before the second pair opens the directory,
        // so the values compared below have to come from the file.
        SqliteStoreProvider stores(scratch.path());
        auto store = SharedObjectManager::openSaveStore(stores);
        SharedObjectManager(*store, d.clock, d.device)._ini();
    }
    SqliteStoreProvider stores(scratch.path());
    auto store = SharedObjectManager::openSaveStore(stores);
    EXPECT_TRUE(fs::exists(scratch.path() / "tarn.sqlite"));
    for (const auto& [key, value] : firstRunTable()) {
        auto stored = store->get(key);
        ASSERT_TRUE(stored) << key;
        // Kinds matter here as well as amounts: the table holds integer 0 for clothDust but real
        // 0.0 for washingTime.
        EXPECT_TRUE(platform::identical(*stored, value)) << key;
    }
    // The loop proves that no expected key is missing; the equal count then rules out extra ones.
    EXPECT_EQ(store->keys().size(), firstRunTable().size());
}

TEST(SharedObjectManagerSqliteTest, ADamagedSaveFileIsKeptAsideAndTheGameStartsAfresh) {
    ScratchDirectory scratch;
    const std::string garbage(4096, 'x');
    platform::writeFile(scratch.path() / "tarn.sqlite", garbage);
    Devices d;
    {
        SqliteStoreProvider stores(scratch.path());
        auto store = SharedObjectManager::openSaveStore(stores);
        SharedObjectManager so(*store, d.clock, d.device);
        // 1 is the first-run value, so the damaged file neither stops the read nor leaks into it.
        EXPECT_EQ(so.getSelectCharaNo(), 1);
        so.calcHaveMoney(250);
    }
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(scratch.path())) {
        if (entry.path().filename().string().starts_with("tarn.sqlite.damaged-")) {
            kept.push_back(entry.path());
        }
    }
    // An assertion, because kept[0] below would be out of range if no file had been set aside.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(platform::fileBytes(kept[0]), garbage);

    // The replacement file must be durable too: 0 at the start plus 250 has to read back after
    // another reopen.
    SqliteStoreProvider stores(scratch.path());
    auto store = SharedObjectManager::openSaveStore(stores);
    EXPECT_EQ(SharedObjectManager(*store, d.clock, d.device).getHaveMoney(), 250);
}

TEST(SharedObjectManagerSqliteTest, TheAdListStoreIsASeparateStore) {
    ScratchDirectory scratch;
    SqliteStoreProvider stores(scratch.path());
    auto ng = SharedObjectManager::openNgAdStore(stores);
    auto save = SharedObjectManager::openSaveStore(stores);
    EXPECT_EQ(ng->name(), "ng_ad_string");
    ng->set(std::string(save_key::NG_ARRAY), Array{"https://ads.example/a"});
    ASSERT_TRUE(ng->flush());
    EXPECT_FALSE(save->get(std::string(save_key::NG_ARRAY)));
    EXPECT_TRUE(fs::exists(scratch.path() / "ng_ad_string.sqlite"));
}

// ---- the crash test

std::vector<int> orderFor(std::int64_t iteration) {
    // Neighbouring iterations differ in the first entry, so a stale array is noticed: 8 gives {2,
    // 3, 7} and 9 gives {0, 4, 7}.
    return {static_cast<int>(iteration % 3), static_cast<int>(iteration % 5), 7};
}

/// The child: plays the save data until killed. Each iteration makes three flushes: (A) four
/// unflushed writes saved together by setMeganeExperience(1, i), (B) setLocalPushTime(2, i)
/// saved by setMeganeExperience(2, i), (C) calcHaveMoney up to i.
[[noreturn]] void playUntilKilled(const fs::path& directory, int readyFd) {
    // The loop below has no end, so the kernel is asked to kill this child if its parent dies
    // first.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    SqliteStoreProvider stores(directory);
    auto store = SharedObjectManager::openSaveStore(stores);
    Devices d;
    SharedObjectManager so(*store, d.clock, d.device);
    // An iteration cut off by the last kill is played again from its start.
    std::int64_t i = so.getHaveMoney();
    // The byte goes out only after the store is open and the starting iteration is read. _exit()
    // leaves without running destructors or exit handlers.
    if (write(readyFd, "r", 1) != 1) _exit(2);
    close(readyFd);
    for (;;) {
        // With 4 stored as money, play resumes at iteration 5. If (A) of 5 was already saved, the
        // same values are simply written again.
        ++i;
        so.setLocalPushTime(1, i);
        so.setReplay(i % 2 == 1);
        so.setRandomArray(orderFor(i));
        so.setMeganeDust(1, static_cast<int>(i % 7));
        so.setMeganeExperience(1, static_cast<int>(i));
        so.setLocalPushTime(2, i);
        so.setMeganeExperience(2, static_cast<int>(i));
        // The difference brings the money to exactly i. As the last flush, it marks the iteration
        // as finished for the next player.
        so.calcHaveMoney(i - so.getHaveMoney());
    }
}

/// Checks that the reopened store holds one complete flush; returns the iteration it shows.
std::int64_t checkOneCompleteFlush(const fs::path& directory, std::int64_t lastIteration) {
    SqliteStoreProvider stores(directory);
    auto store = SharedObjectManager::openSaveStore(stores);
    Devices d;
    SharedObjectManager so(*store, d.clock, d.device);

    // The keys the child's loop changes. The others must still hold their first-run values
    // exactly.
    const std::set<std::string> played = {"localPushTime",    "isReplay",
                                          "randomArray",      "meganeLastCleaningTime",
                                          "meganeExperience", "haveMoney"};
    for (const auto& [key, value] : firstRunTable()) {
        auto stored = store->get(key);
        EXPECT_TRUE(stored) << key;
        if (stored && !played.contains(key)) {
            EXPECT_TRUE(platform::identical(*stored, value)) << key;
        }
    }
    const std::int64_t k = so.getMeganeExperience(1);
    // A new player restarts at or just after the iteration last seen, so this number can stay
    // equal but must not fall between rounds.
    EXPECT_GE(k, lastIteration) << "a completed flush was lost";
    EXPECT_EQ(so.getLocalPushTime(1), k);
    EXPECT_EQ(so.getReplay(), k % 2 == 1);
    // At 0 only the first run is stored: an empty array and a far-future cleaning time, which the
    // formulas below don't describe.
    if (k > 0) {
        EXPECT_EQ(so.getRandomArray().values(), orderFor(k));
        // The child never moves its clock, so for k = 10 the dust is 10 % 7 = 3 and the time lies
        // 360,000 ms back.
        EXPECT_EQ(so.getMeganeDustTime(1),
                  static_cast<double>(d.clock.epochMillis() - 120'000 * (k % 7)));
    }
    const std::int64_t second = so.getMeganeExperience(2);
    const std::int64_t money = so.getHaveMoney();
    // Both values are saved by flush (B), so they may lag behind k but must agree with each other.
    EXPECT_EQ(so.getLocalPushTime(2), second);
    // After (A) of iteration k, after (B), or after (C).
    const bool consistent = (second == k - 1 && money == k - 1) ||
                            (second == k && money == k - 1) || (second == k && money == k);
    // For k = 5 the allowed pairs of second and money are 4 and 4, 5 and 4, or 5 and 5. An
    // untouched first run, all zeros, fits the last form.
    EXPECT_TRUE(consistent) << "k " << k << ", second " << second << ", money " << money;
    // A kill must not make the store set its file aside either. The search covers the whole path,
    // so the scratch directory's own name must not contain the word.
    for (const auto& entry : fs::directory_iterator(directory)) {
        EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos)
            << entry.path().filename();
    }
    return k;
}

TEST(SharedObjectManagerSqliteTest, KilledPlayerAlwaysLeavesOneCompleteFlushOfTheKeyTable) {
    ScratchDirectory scratch;
    {
        // The first run is saved before any kill, because the check expects every table key even
        // if the first child dies before flushing.
        Devices d;
        SqliteStoreProvider stores(scratch.path());
        auto store = SharedObjectManager::openSaveStore(stores);
        SharedObjectManager(*store, d.clock, d.device)._ini();
    }
    // The fixed seed repeats the sequence of delays, though where each kill lands still depends on
    // scheduling.
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 40'000);
    std::int64_t lastIteration = 0;

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string fault = test::killChildMidWork(
            [&](int readyFd) { playUntilKilled(scratch.path(), readyFd); }, delayMicros(random));
        ASSERT_EQ(fault, "");
        // Each result becomes the lower bound for the next round.
        lastIteration = checkOneCompleteFlush(scratch.path(), lastIteration);
    }
    // If each child died before its first flush, every round would pass on the untouched first-run
    // table and prove nothing.
    EXPECT_GT(lastIteration, 0) << "no player got to complete a flush";
}

}  // namespace
}  // namespace glintory::game
