#include "scenes/MapLayout.h"

#include <cmath>

namespace qb {

Vec2 MapLayout::LevelPosition(int number) {
    float i = static_cast<float>(number - 1);
    return {kSwing * std::sin(i * 0.52f), kFirstLevelY + i * kSpacing};
}

float MapLayout::RoadX(float y) {
    float i = (y - kFirstLevelY) / kSpacing;
    return kSwing * std::sin(i * 0.52f);
}

// Room above the last level for its stars and the top bar, not a screen of empty sky.
float MapLayout::Top() { return kFirstLevelY + (kLevels - 1) * kSpacing + 560; }

float MapLayout::LandBottom(int land, const std::vector<int>& s) {
    if (land <= 0) return kBottom;
    if (land >= kLands || static_cast<size_t>(land) >= s.size()) return Top();
    return LevelPosition(s[static_cast<size_t>(land)]).y - kSpacing * 0.5f;
}

std::vector<float> MapLayout::Pivots(const std::vector<int>& s, float half) {
    std::vector<float> p(8);
    p[0] = kBottom + half;
    for (int k = 1; k <= 6; ++k) p[static_cast<size_t>(k)] = LandBottom(k, s) - half;
    p[7] = Top() - half;
    return p;
}

}  // namespace qb
