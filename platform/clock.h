// Time: milliseconds since start, wall-clock milliseconds since 1970, and the local time of day.
#pragma once

#include <cstdint>

namespace glintory::platform {

struct LocalTime {
    int year = 1970, month = 1, day = 1;  ///< month 1..12
    int hour = 0, minute = 0, second = 0;  ///< hour 0..23
};

class Clock {
public:
    virtual ~Clock() = default;
    /// Monotonic milliseconds since the process (or the simulation) started.
    virtual std::int64_t millisSinceStart() const = 0;
    /// Wall clock: milliseconds since 1970-01-01 UTC.
    virtual std::int64_t epochMillis() const = 0;
    /// The wall clock in the local time zone.
    virtual LocalTime localTime() const = 0;
};

}  // namespace glintory::platform
