// A source of random numbers in [0, 1).
#pragma once

namespace glintory::platform {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// Uniform in [0, 1).
    virtual double next() = 0;
};

}  // namespace glintory::platform
