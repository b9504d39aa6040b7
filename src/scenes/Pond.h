#pragma once
#include "platform/render/Graphic.h"

namespace qb {

// A small pond seen from the side: a grassy rim, the water and a light glint.
class Pond : public Graphic {
public:
    bool StaticContent() const override { return true; }
    bool HitTest(Vec2) const override { return false; }
    void Draw(DrawContext& ctx) override;
};

}  // namespace qb
