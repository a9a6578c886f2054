// Small sim fakes.
#include "platform/sim/sim_services.h"

namespace glintory::platform {

// Draws one number; a scripted value is returned unchanged and does not advance the engine's
// sequence.
double SimRandom::next() {
    ++draws_;
    if (!scripted_.empty()) {
        double v = scripted_.front();
        scripted_.pop_front();
        return v;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

}  // namespace glintory::platform
