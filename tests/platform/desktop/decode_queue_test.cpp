// The background decode queue: every job runs, on no more threads than it was given, and jobs
// still queued when it ends are run before it has gone.
#include "platform/desktop/decode_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

namespace glintory::platform {
namespace {

TEST(DecodeQueueTest, EveryJobRunsOnAtMostItsThreadsAndQueuedJobsFinishBeforeItEnds) {
    std::vector<DecodeQueue::Result> results;
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> running = 0, most = 0;
    {
        DecodeQueue queue(2);
        for (int i = 0; i < 12; ++i)
            results.push_back(queue.add([&, i] {
                const int now = ++running;
                most = std::max(most.load(), now);
                {
                    std::lock_guard lock(mutex);
                    threads.insert(std::this_thread::get_id());
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                --running;
                auto pcm = std::make_shared<Pcm>();
                pcm->rate = i;
                return std::shared_ptr<const Pcm>(pcm);
            }));
    }  // ends with most jobs still queued
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(results[static_cast<std::size_t>(i)].wait_for(std::chrono::seconds(0)),
                  std::future_status::ready);
        EXPECT_EQ(results[static_cast<std::size_t>(i)].get()->rate, i);
    }
    EXPECT_LE(threads.size(), 2u);
    EXPECT_LE(most.load(), 2);
}

}  // namespace
}  // namespace glintory::platform
