/*
 * Answers ray and point queries by gathering the enabled colliders of the loaded scenes afresh on
 * each call and testing them one by one. Nothing is kept between calls, so the cost grows with the
 * number of colliders.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/SceneManager.h"
#include "platform/physics/Collider2D.h"

namespace qb {

std::vector<Collider2D*> Physics2D::ActiveColliders(const SceneManager& scenes) {
    std::vector<Collider2D*> out;
    scenes.ForEachLoaded([&](Scene& s) {
        for (auto& r : s.roots()) r->GetComponentsInChildren<Collider2D>(out);
    });
    std::erase_if(out, [](Collider2D* c) { return !c->enabled(); });
    return out;
}

RaycastHit2D Physics2D::Raycast(const SceneManager& scenes, Vec2 origin, Vec2 direction, float distance) {
    RaycastHit2D best;
    Vec2 dir = direction.Normalized();
    for (Collider2D* c : ActiveColliders(scenes)) {
        float d = c->RayDistance(origin, dir, distance);
        // The strict comparison keeps the collider gathered first when two are equally far away.
        if (d >= 0 && (!best.collider || d < best.distance)) best = {c, origin + dir * d, d};
    }
    return best;
}

Collider2D* Physics2D::OverlapPoint(const SceneManager& scenes, Vec2 point) {
    Collider2D* hit = nullptr;
    for (Collider2D* c : ActiveColliders(scenes))
        if (c->OverlapPoint(point)) hit = c;
    return hit;
}

}  // namespace qb
