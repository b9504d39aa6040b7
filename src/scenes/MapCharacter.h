#pragma once
#include "platform/render/Graphic.h"

namespace qb {

// The player's little scribe on the map: a round figure in a teal robe holding a big quill,
// bobbing gently where it stands (its object's position is a metre above the level).
class MapCharacter : public Graphic {
public:
    // Drawn after the clock: scenery.
    float AmbientRate() const override { return kSceneryRate; }
    float size = 1;
    void Draw(DrawContext& ctx) override;
    bool HitTest(Vec2) const override { return false; }
    // Draws the figure with its feet at `feet` (pixels), `s` pixels per unit, `t` seconds.
    static void Paint(class Painter& p, Vec2 feet, float s, float t, bool walking = false);
};

}  // namespace qb
