/*
 * Adds speed times frame time to an angle and places the object on the circle at z 0; a negative
 * speed reverses the direction.
 */
#include "navigation/MoveOnCircle.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace qb {

Vec3 MoveOnCircle::PositionAt() const {
    return {center.x + radius * std::cos(currentAngle), center.y + radius * std::sin(currentAngle), 0};
}

void MoveOnCircle::Update() {
    currentAngle += Engine::Get().time().deltaTime * speed;
    transform().SetPosition(PositionAt());
}

}  // namespace qb
