#pragma once
#include <vector>

#include "platform/render/Graphic.h"

namespace qb {

// One land of the map as a world-space background: its gradient (blending in from the land
// below) and decorations beside the road, drawn only where the camera looks.
class LandBackground : public Graphic {
public:
    int land = 0;
    float minY = 0, maxY = 1920;
    Color below{0, 0, 0, 0};  // top colour of the land below (alpha 0: no blend)
    float blend = 700;        // units over which the land below fades into this one

    // How far a decoration may reach above and below the point it stands on (units, at its
    // largest scale), and so how far below minY and above maxY the land's drawing may go.
    static constexpr float kDecorationAbove = 360, kDecorationBelow = 180;

    Color ColorAt(float y) const;
    void Draw(DrawContext& ctx) override;
    bool HitTest(Vec2) const override { return false; }
    bool StaticContent() const override { return true; }
    void HashState(std::uint64_t& h) const override;
};

}  // namespace qb
