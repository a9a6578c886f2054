// One-shot and repeating timers on the one thread, and the queue that serves them from a clock.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "platform/clock.h"

namespace glintory::platform {

using TimerId = std::uint64_t;

class Timers {
public:
    virtual ~Timers() = default;
    /// Calls `fn` once, `delayMs` from now.
    virtual TimerId once(std::int64_t delayMs, std::function<void()> fn) = 0;
    /// Calls `fn` every `intervalMs` until cancelled.
    virtual TimerId every(std::int64_t intervalMs, std::function<void()> fn) = 0;
    /// Cancelling an unknown or finished timer does nothing.
    virtual void cancel(TimerId id) = 0;
};

/// Timers due by a Clock's millisSinceStart(). The host calls fireDue() (each tick, and when the
/// next due time passes while ticks are stopped). Timers fire in due order, ties in creation
/// order. A repeating timer that fell far behind (a clock jump) fires once and goes on from now.
class TimerQueue : public Timers {
public:
    explicit TimerQueue(const Clock& clock) : clock_(clock) {}
    TimerId once(std::int64_t delayMs, std::function<void()> fn) override;
    TimerId every(std::int64_t intervalMs, std::function<void()> fn) override;
    void cancel(TimerId id) override;

    /// Fires every timer due now; returns how many fired.
    int fireDue();
    /// The due time (millisSinceStart) of the earliest timer, if any.
    std::optional<std::int64_t> nextDue() const;
    std::size_t size() const { return timers_.size(); }

private:
    struct Timer {
        std::int64_t due;
        std::int64_t interval;  ///< 0 for one-shot
        std::function<void()> fn;
    };
    TimerId add(std::int64_t delayMs, std::int64_t interval, std::function<void()> fn);
    const Clock& clock_;
    std::map<TimerId, Timer> timers_;
    TimerId next_ = 1;
};

}  // namespace glintory::platform
