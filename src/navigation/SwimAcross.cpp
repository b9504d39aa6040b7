/*
 * Moves the object along its rotation at a speed independent of frame rate, and deactivates it
 * once the distance is covered.
 */
#include "navigation/SwimAcross.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Graphic.h"

namespace qb {

void SwimAcross::Update() {
    const float step = speed * Engine::Get().time().deltaTime;
    travelled_ += step;
    const float a = transform().localRotation * 3.14159265f / 180;
    Vec3 p = transform().position();
    transform().SetPosition({p.x + step * std::cos(a), p.y + step * std::sin(a), p.z});
    if (Graphic* g = graphic.get()) {
        // Distance to the nearer end: with 200 and 30, both 15 and 185 travelled give 15, so alpha
        // is 127. Overshoot goes negative and clamps to 0.
        const float edge = std::min(travelled_, distance - travelled_);
        g->color.a = static_cast<std::uint8_t>(255 * std::clamp(fade > 0 ? edge / fade : 1.f, 0.f, 1.f));
    }
    if (travelled_ >= distance) gameObject()->SetActive(false);
}

}  // namespace qb
