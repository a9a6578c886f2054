// A writer killed at any moment of its flushes leaves the store at its last completed flush.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "kill_child.h"

#include <chrono>
#include <random>
#include <thread>

#include "platform/desktop/sqlite_store.h"
#include "store_test_support.h"

namespace glintory::platform {
namespace {

namespace fs = std::filesystem;

/// Large enough to span many database pages, and different in every page for every iteration.
std::string blobFor(std::int64_t iteration) {
    const std::string unit = std::to_string(iteration) + ';';
    std::string blob;
    while (blob.size() < 200'000)
        blob += unit;
    return blob;
}

/// The child: opens the store, says so through `readyFd`, then flushes new pairs until killed.
[[noreturn]] void writeUntilKilled(const fs::path& directory, int readyFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    auto store = SqliteStoreProvider(directory).open("tarn");
    auto last = store->get("k");
    std::int64_t iteration = last ? last->asInt() : 0;
    if (write(readyFd, "r", 1) != 1) _exit(2);
    close(readyFd);
    for (;;) {
        ++iteration;
        store->set("k", iteration);
        store->set("blob", blobFor(iteration));
        if (!store->flush()) _exit(3);
    }
}

TEST(SqliteStoreCrashTest, KilledWriterAlwaysLeavesOneCompleteFlush) {
    ScratchDirectory scratch;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicros(0, 40'000);
    std::int64_t lastIteration = 0;

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string fault = test::killChildMidWork(
            [&](int readyFd) { writeUntilKilled(scratch.path(), readyFd); }, delayMicros(random));
        ASSERT_EQ(fault, "");

        auto store = SqliteStoreProvider(scratch.path()).open("tarn");
        for (const auto& entry : fs::directory_iterator(scratch.path())) {
            EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos)
                << entry.path().filename();
        }
        auto k = store->get("k");
        auto blob = store->get("blob");
        ASSERT_EQ(k.has_value(), blob.has_value());
        if (!k) {
            EXPECT_EQ(lastIteration, 0) << "a completed flush was lost";
            continue;
        }
        EXPECT_GE(k->asInt(), lastIteration);
        EXPECT_TRUE(blob->asString() == blobFor(k->asInt())) << "k and blob from different flushes";
        lastIteration = k->asInt();
    }
    EXPECT_GT(lastIteration, 0) << "no writer got to complete a flush";
}

}  // namespace
}  // namespace glintory::platform
