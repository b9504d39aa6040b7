#pragma once
#include <string>

namespace qb {

// The pictures of a reward box, drawn once into named textures: a gift box tied with a gold
// ribbon, and the same box with its lid off and coins shining inside.
class RewardBoxArt {
public:
    static constexpr const char* kClosed = "gen:reward-box-closed";
    static constexpr const char* kOpened = "gen:reward-box-open";
    // Draws both pictures unless they exist (nothing without a renderer).
    static void EnsurePictures();
};

}  // namespace qb
