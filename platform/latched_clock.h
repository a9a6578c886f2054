// A clock that can hold its readings between latches, so that every reading the game takes in a
// stretch of time is one that a recorder has written down; and the civil time of a wall clock.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace glintory::platform {

/// The local time `offsetMinutes` east of UTC at `epochMs`.
LocalTime civilTime(std::int64_t epochMs, int offsetMinutes);

/// Answers the inner clock's readings as they are, until hold(true): from then on it answers
/// those of the last latch() until the next one.
class LatchedClock : public Clock {
public:
    explicit LatchedClock(const Clock& inner) : inner_(inner) {}

    /// Holding starts with a latch.
    void hold(bool on);
    bool holding() const { return holding_; }
    /// Takes the inner clock's readings; true when the reading or the time zone changed.
    bool latch();
    /// The time zone of the last latch, in minutes east of UTC.
    int utcOffsetMinutes() const { return offsetMinutes_; }

    std::int64_t millisSinceStart() const override;
    std::int64_t epochMillis() const override;
    LocalTime localTime() const override;

private:
    const Clock& inner_;
    bool holding_ = false;
    std::int64_t millis_ = 0;
    std::int64_t epochMs_ = 0;
    int offsetMinutes_ = 0;
};

}  // namespace glintory::platform
