#pragma once
#include <cstdint>
#include <random>

namespace qb {

// The game's one source of chance (prize picks, banner pictures, particle jitter that is not
// seeded by its own system). Seeded from the device at start; headless runs seed it with a
// fixed value so their pictures are the same every run.
class Random {
public:
    static std::mt19937& Engine() {
        static std::mt19937 engine{std::random_device{}()};
        return engine;
    }
    static void Seed(std::uint32_t seed) { Engine().seed(seed); }
};

}  // namespace qb
