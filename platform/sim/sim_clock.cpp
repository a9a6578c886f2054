// A clock that moves only when told.
#include "platform/sim/sim_clock.h"

#include "platform/latched_clock.h"

namespace glintory::platform {

LocalTime SimClock::localTime() const {
    return civilTime(epochMillis(), offsetMinutes_);
}

void SimClock::setLocalTime(int hour, int minute, int second) {
    LocalTime now = localTime();
    // Only the difference in seconds of the day is applied, so the date stays: going from 12:00:00
    // to 09:00:00 moves the wall clock back 10800 seconds.
    std::int64_t nowSecOfDay = now.hour * 3600 + now.minute * 60 + now.second;
    std::int64_t wantSecOfDay = hour * 3600 + minute * 60 + second;
    // Adding 1000 before the second remainder keeps the result within 0 to 999 for times before
    // the epoch too: -1 gives 999.
    std::int64_t msIntoSecond = ((epochMillis() % 1000) + 1000) % 1000;
    setEpochMillis(epochMillis() - msIntoSecond + (wantSecOfDay - nowSecOfDay) * 1000);
}

}  // namespace glintory::platform
