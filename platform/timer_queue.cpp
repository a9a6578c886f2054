// The timer queue: timers kept by due time on a clock and fired when the host asks.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/timers.h"

namespace glintory::platform {

TimerId TimerQueue::once(std::int64_t delayMs, std::function<void()> fn) {
    return add(delayMs, 0, std::move(fn));
}

TimerId TimerQueue::every(std::int64_t intervalMs, std::function<void()> fn) {
    // A zero interval would make a timer that is always due; one millisecond is the finest step.
    std::int64_t interval = std::max<std::int64_t>(intervalMs, 1);
    return add(interval, interval, std::move(fn));
}

void TimerQueue::cancel(TimerId id) {
    timers_.erase(id);
}

TimerId TimerQueue::add(std::int64_t delayMs, std::int64_t interval, std::function<void()> fn) {
    TimerId id = next_++;
    std::int64_t due = clock_.millisSinceStart() + std::max<std::int64_t>(delayMs, 0);
    timers_.emplace(id, Timer{due, interval, std::move(fn)});
    return id;
}

int TimerQueue::fireDue() {
    const std::int64_t now = clock_.millisSinceStart();
    // Only timers that exist now take part: one added by a callback waits for the next call, so a
    // callback that re-arms itself with no delay cannot hold the host here. Each timer fires at
    // most once per call.
    std::vector<std::pair<std::int64_t, TimerId>> due;
    for (const auto& [id, timer] : timers_) {
        if (timer.due <= now) due.emplace_back(timer.due, id);
    }
    std::sort(due.begin(), due.end());

    int fired = 0;
    for (const auto& [when, id] : due) {
        auto it = timers_.find(id);
        if (it == timers_.end()) continue;  // cancelled by an earlier callback
        std::function<void()> fn;
        if (it->second.interval == 0) {
            fn = std::move(it->second.fn);
            timers_.erase(it);
        } else {
            Timer& timer = it->second;
            timer.due += timer.interval;
            // More than a whole interval behind: go on from now instead of firing in a burst.
            if (timer.due <= now) timer.due = now + timer.interval;
            fn = timer.fn;  // a copy: the callback may cancel its own timer
        }
        ++fired;
        if (fn) fn();
    }
    return fired;
}

std::optional<std::int64_t> TimerQueue::nextDue() const {
    std::optional<std::int64_t> earliest;
    for (const auto& [id, timer] : timers_) {
        if (!earliest || timer.due < *earliest) earliest = timer.due;
    }
    return earliest;
}

}  // namespace glintory::platform
