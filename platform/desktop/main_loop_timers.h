// Timers served on the GLib main loop: a TimerQueue whose next due time arms one timeout, so
// timers fire between ticks and while the frame rate is 0.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/session_tap.h"
#include "platform/timers.h"

namespace glintory::platform {

class MainLoopTimers : public Timers {
public:
    explicit MainLoopTimers(const Clock& clock);
    ~MainLoopTimers() override;
    MainLoopTimers(const MainLoopTimers&) = delete;
    MainLoopTimers& operator=(const MainLoopTimers&) = delete;

    TimerId once(std::int64_t delayMs, std::function<void()> fn) override;
    TimerId every(std::int64_t intervalMs, std::function<void()> fn) override;
    void cancel(TimerId id) override;

    /// Fires the timers due now (the tick calls this too); returns how many fired.
    int fireDue();
    std::size_t size() const { return queue_.size(); }
    /// Told of each wake-up between ticks (the session recorder); nullptr: none.
    void setTap(SessionTap* tap) { tap_ = tap; }

private:
    /// Arms the timeout for the earliest due time, unless one is armed for that time or sooner.
    void arm();
    static int onWake(void* self);

    const Clock& clock_;
    TimerQueue queue_;
    unsigned source_ = 0;
    std::int64_t armedFor_ = 0;
    SessionTap* tap_ = nullptr;
};

}  // namespace glintory::platform
