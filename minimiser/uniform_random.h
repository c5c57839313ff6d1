#pragma once
// The uniform generator of the restart shake: a 64-bit Mersenne twister whose
// output is scaled exactly into [0, 1), so a run repeats bit for bit from its seed.

#include <cstdint>
#include <random>

#include "toolkit/real.h"

namespace quillon {

class UniformRandom {
public:
    explicit UniformRandom(std::uint64_t seed) : engine_(seed) {}

    // A value in [0, 1): the 64 random bits times 2^-64, exact in a 64-bit significand.
    Real Next() { return static_cast<Real>(engine_()) * 0x1p-64L; }

private:
    std::mt19937_64 engine_;
};

}  // namespace quillon
