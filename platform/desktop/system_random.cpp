// Random numbers from a Mersenne Twister seeded by the operating system.
#include "platform/desktop/system_random.h"

namespace glintory::platform {

namespace {
std::mt19937_64 seededEngine() {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937_64(seed);
}
}  // namespace

SystemRandom::SystemRandom() : engine_(seededEngine()) {
}

double SystemRandom::next() {
    double value = unit_(engine_);
    // Some standard libraries can round up to exactly 1.0; the contract is [0, 1).
    return value < 1.0 ? value : 0.0;
}

}  // namespace glintory::platform
