#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Graphic;

// Swims its object forward along its rotation for `distance` units at `speed` per second, fading
// in and out at the ends, then deactivates it (a pooled fish is free again).
class SwimAcross : public Component {
public:
    float AmbientRate() const override { return kSceneryRate; }
    float speed = 40;
    float distance = 200;
    float fade = 30;  // units at each end
    Handle<Graphic> graphic;

    void OnEnable() override { travelled_ = 0; }
    void Update() override;

private:
    float travelled_ = 0;
};

}  // namespace qb
