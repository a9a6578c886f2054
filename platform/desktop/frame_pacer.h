// The fixed logic step: how many ticks are due at a moment, so that the long-run rate is exactly
// the frame rate, with a bounded catch-up after a stall.
#pragma once

#include <cstdint>

namespace glintory::platform {

class FramePacer {
  public:
    explicit FramePacer(int maxCatchUp = 3) : maxCatchUp_(maxCatchUp) {}

    /// Counts ticks from `nowMicros` at `fps` per second (fps > 0).
    void start(double fps, std::int64_t nowMicros);
    /// The ticks to run now, at most maxCatchUp; ticks missed beyond that are dropped, and the
    /// pace goes on from the last tick kept.
    int takeDue(std::int64_t nowMicros);
    /// Microseconds from `nowMicros` until the next tick is due (0 if it is due already).
    std::int64_t microsUntilNext(std::int64_t nowMicros) const;

  private:
    double fps_ = 24;
    std::int64_t originMicros_ = 0;
    std::int64_t taken_ = 0;  ///< ticks counted since the origin, dropped ones included
    int maxCatchUp_;
};

}  // namespace glintory::platform
