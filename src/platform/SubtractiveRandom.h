#pragma once

#include <array>
#include <cstdint>

namespace qb {

// Knuth's subtractive random generator in the exact form the level layouts depend
// on: the same seed gives the same sequence on every device and build, so the
// letter order of a level is part of the game's data, not of the platform.
class SubtractiveRandom {
public:
    explicit SubtractiveRandom(int32_t seed);
    // Seeded from a non-deterministic source.
    SubtractiveRandom();

    // Next raw sample in [0, 2147483646].
    int32_t Sample();
    // Uniform integer in [0, maxExclusive); throws std::out_of_range for a negative bound.
    int32_t Next(int32_t maxExclusive);

private:
    std::array<int32_t, 56> seedArray_{};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace qb
