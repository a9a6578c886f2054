// A clock that moves only when told.
#include "platform/sim/sim_clock.h"

#include <ctime>

namespace glintory::platform {

LocalTime SimClock::localTime() const {
    std::int64_t ms = epochMillis() + std::int64_t{offsetMinutes_} * 60000;
    std::time_t secs = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void SimClock::setLocalTime(int hour, int minute, int second) {
    LocalTime now = localTime();
    std::int64_t nowSecOfDay = now.hour * 3600 + now.minute * 60 + now.second;
    std::int64_t wantSecOfDay = hour * 3600 + minute * 60 + second;
    std::int64_t msIntoSecond = ((epochMillis() % 1000) + 1000) % 1000;
    setEpochMillis(epochMillis() - msIntoSecond + (wantSecOfDay - nowSecOfDay) * 1000);
}

}  // namespace glintory::platform
