// The machine's clocks: GLib's monotonic and real time, and the local time of day.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace glintory::platform {

class SystemClock : public Clock {
  public:
    SystemClock();
    std::int64_t millisSinceStart() const override;
    std::int64_t epochMillis() const override;
    LocalTime localTime() const override;

  private:
    std::int64_t startMicros_;  ///< g_get_monotonic_time() at construction
};

}  // namespace glintory::platform
