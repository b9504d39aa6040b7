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
    bool AnimatesByItself() const override { return false; }
    void HashState(std::uint64_t& h) const override {
        Graphic::HashState(h);
        HashValue(h, land);
        HashValue(h, variant);
        HashValue(h, scale);
    }
    bool HitTest(Vec2) const override { return false; }
};

}  // namespace qb
