#pragma once
#include <vector>

#include "platform/Math.h"

namespace qb {

// Where things stand on the level map (world units): levels along a winding road from the bottom
// up, seven lands stacked by chapter, and the camera pivots between them.
class MapLayout {
public:
    static constexpr int kLevels = 420;
    static constexpr float kBottom = 0;
    static constexpr float kFirstLevelY = 520;
    static constexpr float kSpacing = 250;
    static constexpr float kSwing = 300;
    static constexpr float kHalfWidth = 540;
    static constexpr int kLands = 7;

    static Vec2 LevelPosition(int number);
    // The road's x at a height (between level positions).
    static float RoadX(float y);
    static float Top();
    // Lower edge of land k (0..6) and of the map top for k = 7.
    static float LandBottom(int land, const std::vector<int>& storyLevels);
    // Eight camera heights at which the background parts change.
    static std::vector<float> Pivots(const std::vector<int>& storyLevels, float viewHalfHeight);
};

}  // namespace qb
