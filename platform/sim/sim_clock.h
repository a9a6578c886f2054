// A clock that moves only when told: monotonic and wall time advance together.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace glintory::platform {

class SimClock : public Clock {
public:
    /// Wall clock at start: 2026-12-23 12:00:00 local, with local time = UTC + offset.
    static constexpr std::int64_t kDefaultEpochMs = 1798027200000;

    std::int64_t millisSinceStart() const override { return elapsed_; }
    std::int64_t epochMillis() const override { return epochAtStart_ + elapsed_ + wallShift_; }
    LocalTime localTime() const override;

    /// Time passes: both clocks move forward by `ms`.
    void advance(std::int64_t ms) { elapsed_ += ms; }
    /// Sets the monotonic clock (the wall clock moves with it unless set after).
    void setMillisSinceStart(std::int64_t ms) { elapsed_ = ms; }
    /// Sets the wall clock (keeps the monotonic one) so that local time reads h:m:s today.
    void setLocalTime(int hour, int minute, int second = 0);
    void setEpochMillis(std::int64_t epochMs) { wallShift_ = epochMs - epochAtStart_ - elapsed_; }
    /// Minutes east of UTC of the simulated time zone.
    void setUtcOffsetMinutes(int minutes) { offsetMinutes_ = minutes; }

private:
    std::int64_t epochAtStart_ = kDefaultEpochMs;
    std::int64_t elapsed_ = 0;
    std::int64_t wallShift_ = 0;
    int offsetMinutes_ = 0;
};

}  // namespace glintory::platform
