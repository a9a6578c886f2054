// The machine's clocks on GLib time and the C library's local time zone.
#include "platform/desktop/system_clock.h"

#include <glib.h>

#include <ctime>

namespace glintory::platform {

SystemClock::SystemClock() : startMicros_(g_get_monotonic_time()) {
}

std::int64_t SystemClock::millisSinceStart() const {
    return (g_get_monotonic_time() - startMicros_) / 1000;
}

std::int64_t SystemClock::epochMillis() const {
    return g_get_real_time() / 1000;
}

LocalTime SystemClock::localTime() const {
    std::time_t seconds = static_cast<std::time_t>(g_get_real_time() / G_USEC_PER_SEC);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

}  // namespace glintory::platform
