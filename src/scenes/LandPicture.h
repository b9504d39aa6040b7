#pragma once
#include "platform/render/Graphic.h"

namespace qb {

// A small framed picture of a land (the level-info window).
class LandPicture : public Graphic {
public:
    // Drawn after the clock: scenery.
    float AmbientRate() const override { return kSceneryRate; }
    int land = 0;
    void Draw(DrawContext& ctx) override;
};

}  // namespace qb
