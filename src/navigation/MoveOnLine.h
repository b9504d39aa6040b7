#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/tween/Ease.h"

namespace qb {

// Moves its object to point A, then back and forth between A and B without end.
class MoveOnLine : public Component {
public:
    float AmbientRate() const override { return kSceneryRate; }
    Handle<GameObject> pointA, pointB;
    float speed = 0.7f;
    Ease easetype = Ease::Linear;

    void Start() override;

private:
    void SecondPhase();
};

}  // namespace qb
