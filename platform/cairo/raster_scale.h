// How finely cached rasters follow the scale they are drawn at.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace glintory::platform {

/// An object scale rounded up to the next power of 2^(1/8) (at most 9 % finer than needed),
/// so that a scale animation reuses a few rasters.
double steppedScale(double objectScale);

/// Remembers the exact scales asked for, so that something drawn again at the same scale gets
/// a raster of exactly that scale (no resampling) while animated scales keep to the steps.
class RepeatedScales {
public:
    /// True when `what` was asked for at `scale` before.
    bool seenBefore(const std::string& what, double scale);

private:
    std::map<std::pair<std::string, double>, int> seen_;
};

}  // namespace glintory::platform
