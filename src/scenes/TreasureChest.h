#pragma once
#include <cstdint>

#include "platform/render/Graphic.h"

namespace qb {

// A wooden treasure chest with gold bands; `open` (0..1) lifts its lid and lets the gold inside glow.
class TreasureChest : public Graphic {
public:
    float open = 0;

    void Draw(DrawContext& ctx) override;
    bool HitTest(Vec2) const override { return false; }
    void HashState(std::uint64_t& h) const override;
    bool AnimatesByItself() const override { return false; }
};

}  // namespace qb
