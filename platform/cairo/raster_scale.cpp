// Scale steps of cached rasters.
#include "platform/cairo/raster_scale.h"

#include <algorithm>
#include <cmath>

namespace glintory::platform {

namespace {
constexpr double kStepsPerOctave = 8;
constexpr int kLowestStep = -40;  // 1/32
constexpr std::size_t kRemembered = 1024;
}  // namespace

double steppedScale(double objectScale) {
    if (!(objectScale > 0) || !std::isfinite(objectScale)) return 1;
    int step = static_cast<int>(std::ceil(std::log2(objectScale) * kStepsPerOctave - 1e-6));
    return std::exp2(std::max(step, kLowestStep) / kStepsPerOctave);
}

bool RepeatedScales::seenBefore(const std::string& what, double scale) {
    // An animation asks for a new scale every frame; forgetting them all now and then keeps
    // this small at the price of one more stepped frame for whatever stays put.
    if (seen_.size() >= kRemembered) seen_.clear();
    return seen_[{what, scale}]++ > 0;
}

}  // namespace glintory::platform
