// Sounds decoded in the background on a few threads of their own, in the order they were asked
// for. Few threads, not one a sound: every thread that allocates keeps a malloc arena of its own.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/desktop/sound_source.h"

namespace glintory::platform {

class DecodeQueue {
public:
    using Result = std::shared_future<std::shared_ptr<const Pcm>>;
    explicit DecodeQueue(int threads = 2) : threads_(threads) {}
    /// Finishes what was asked for, then ends its threads.
    ~DecodeQueue();
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    /// Runs `decode` on a queue thread; the result is ready once it has run.
    Result add(std::function<std::shared_ptr<const Pcm>()> decode);

private:
    void work();

    const int threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<std::shared_ptr<const Pcm>()>> jobs_;
    std::vector<std::thread> workers_;
    bool ending_ = false;
};

}  // namespace glintory::platform
