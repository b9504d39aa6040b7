#pragma once
#include "platform/render/Graphic.h"

namespace qb {

// A small framed picture of a land (the level-info window).
class LandPicture : public Graphic {
public:
    int land = 0;
    void Draw(DrawContext& ctx) override;
};

}  // namespace qb
