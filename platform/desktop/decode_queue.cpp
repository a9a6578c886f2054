// The background decode queue: its threads start with the first job and wait for more.
#include "platform/desktop/decode_queue.h"

#include <malloc.h>

namespace glintory::platform {

DecodeQueue::~DecodeQueue() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

DecodeQueue::Result DecodeQueue::add(std::function<std::shared_ptr<const Pcm>()> decode) {
    std::packaged_task<std::shared_ptr<const Pcm>()> job(std::move(decode));
    Result result = job.get_future().share();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (static_cast<int>(workers_.size()) < threads_) workers_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
    return result;
}

void DecodeQueue::work() {
    for (;;) {
        std::packaged_task<std::shared_ptr<const Pcm>()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // ending, and nothing left to do
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
        bool drained = false;
        {
            std::lock_guard lock(mutex_);
            drained = jobs_.empty();
        }
        // Decoding leaves the freed buffers of its files in this thread's malloc arena, where
        // they would stay resident: once the queue is empty they go back to the system.
        if (drained) malloc_trim(0);
    }
}

}  // namespace glintory::platform
