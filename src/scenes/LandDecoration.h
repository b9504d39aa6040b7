#pragma once
#include "platform/render/Graphic.h"

namespace qb {

// One land decoration (a palm, a dome, a peak...) standing on the bottom centre of its rect.
class LandDecoration : public Graphic {
public:
    int land = 0;
    int variant = 0;
    float scale = 1;
    void Draw(DrawContext& ctx) override;
    bool HitTest(Vec2) const override { return false; }
};

}  // namespace qb
