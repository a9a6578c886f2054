// The fixed logic step: ticks due by the clock since the pace started.
#include "platform/desktop/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace glintory::platform {

void FramePacer::start(double fps, std::int64_t nowMicros) {
    fps_ = fps;
    originMicros_ = nowMicros;
    taken_ = 0;
}

int FramePacer::takeDue(std::int64_t nowMicros) {
    // Ticks fall at origin + k / fps (k = 1, 2, ...); counting from the origin keeps the rate
    // exact however late each wake-up is.
    auto target = static_cast<std::int64_t>(
        std::floor(static_cast<double>(nowMicros - originMicros_) * fps_ / 1e6));
    std::int64_t due = target - taken_;
    if (due <= 0) return 0;
    if (due > maxCatchUp_) {
        taken_ = target - maxCatchUp_;
        due = maxCatchUp_;
    }
    taken_ += due;
    return static_cast<int>(due);
}

std::int64_t FramePacer::microsUntilNext(std::int64_t nowMicros) const {
    double next = static_cast<double>(originMicros_) + static_cast<double>(taken_ + 1) * 1e6 / fps_;
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(next)) - nowMicros);
}

}  // namespace glintory::platform
