#pragma once
#include "platform/Math.h"
#include "platform/core/Component.h"

namespace qb {

// Moves its object around a centre at a constant angular speed (radians per second).
class MoveOnCircle : public Component {
public:
    float AmbientRate() const override { return kSceneryRate; }
    Vec3 center;
    float radius = 1;
    float speed = 1;
    float currentAngle = 0;

    void Update() override;
    // Position at the current angle.
    Vec3 PositionAt() const;
};

}  // namespace qb
