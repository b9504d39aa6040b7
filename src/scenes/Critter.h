#pragma once
#include "platform/render/Graphic.h"

namespace qb {

// A small living decoration: a fish, a bird or a butterfly (wings beating with the clock), or a
// drifting cloud. It faces the way it last moved.
class Critter : public Graphic {
public:
    // Drawn after the clock: scenery.
    float AmbientRate() const override { return kSceneryRate; }
    enum class Kind { Fish, Bird, Butterfly, Cloud };
    Kind kind = Kind::Bird;
    Color accent{255, 255, 255, 255};

    void LateUpdate() override;
    void Draw(DrawContext& ctx) override;
    bool HitTest(Vec2) const override { return false; }

private:
    float lastX_ = 0;
    bool seen_ = false;
    bool facingLeft_ = false;
};

}  // namespace qb
