#pragma once
#include "platform/render/Graphic.h"

namespace qb {

// A locate pictogram: a ring with a centre dot and four ticks.
class TargetIcon : public Graphic {
public:
    void Draw(DrawContext& ctx) override;
    bool AnimatesByItself() const override { return false; }
};

}  // namespace qb
