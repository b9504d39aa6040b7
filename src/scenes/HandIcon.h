#pragma once
#include "platform/render/Graphic.h"

namespace qb {

// A pointing hand (the index finger's tip at the rect's centre top), used by the tutorials.
class HandIcon : public Graphic {
public:
    bool pressed = false;  // a ring under the fingertip
    void Draw(DrawContext& ctx) override;
    bool AnimatesByItself() const override { return false; }
    void HashState(std::uint64_t& h) const override {
        Graphic::HashState(h);
        HashValue(h, pressed);
    }
    bool HitTest(Vec2) const override { return false; }
};

}  // namespace qb
