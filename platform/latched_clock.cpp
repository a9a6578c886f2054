// The clock held between latches.
#include "platform/latched_clock.h"

#include <cmath>
#include <ctime>

namespace glintory::platform {

// Turns an epoch time and a zone offset into calendar fields, and freezes a clock with their help.
// latch() copies the inner clock's counters and derives the zone. While holding, the getters
// answer from those copies, and localTime() is rebuilt through civilTime() so that it agrees with
// epochMillis().
LocalTime civilTime(std::int64_t epochMs, int offsetMinutes) {
    std::int64_t ms = epochMs + std::int64_t{offsetMinutes} * 60000;
    // Rounds down before 1970 too: -1 ms gives (-1 - 999) / 1000 = -1, where plain division would
    // give second 0.
    std::time_t secs = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

namespace {

/// The zone of a local time read at about `epochMs`: whole minutes, so a second that turned
/// between the two readings does not count.
int offsetOf(const LocalTime& local, std::int64_t epochMs) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // timegm reads the local fields as if they were UTC, so the difference is the offset: 19800 s
    // gives 330 minutes.
    double seconds = double(timegm(&tm)) - double(epochMs) / 1000;
    return static_cast<int>(std::lround(seconds / 60));
}

}  // namespace

void LatchedClock::hold(bool on) {
    holding_ = on;
    if (on) latch();
}

bool LatchedClock::latch() {
    std::int64_t millis = inner_.millisSinceStart(), epochMs = inner_.epochMillis();
    int offset = offsetOf(inner_.localTime(), epochMs);
    bool changed = millis != millis_ || epochMs != epochMs_ || offset != offsetMinutes_;
    millis_ = millis, epochMs_ = epochMs, offsetMinutes_ = offset;
    return changed;
}

std::int64_t LatchedClock::millisSinceStart() const {
    return holding_ ? millis_ : inner_.millisSinceStart();
}

std::int64_t LatchedClock::epochMillis() const {
    return holding_ ? epochMs_ : inner_.epochMillis();
}

LocalTime LatchedClock::localTime() const {
    return holding_ ? civilTime(epochMs_, offsetMinutes_) : inner_.localTime();
}

}  // namespace glintory::platform
