// Random numbers from a Mersenne Twister seeded by the operating system.
#pragma once

#include <random>

#include "platform/random_source.h"

namespace glintory::platform {

class SystemRandom : public RandomSource {
  public:
    SystemRandom();
    double next() override;

  private:
    std::mt19937_64 engine_;
    std::uniform_real_distribution<double> unit_{0.0, 1.0};
};

}  // namespace glintory::platform
