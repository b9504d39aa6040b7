#pragma once
#include <limits>
#include <vector>

#include "platform/Math.h"

namespace qb {

class Collider2D;
class SceneManager;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

// Queries over the active colliders of the loaded scenes.
class Physics2D {
public:
    static RaycastHit2D Raycast(const SceneManager& scenes, Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity());
    // The topmost (last in hierarchy order) collider containing the point, or null.
    static Collider2D* OverlapPoint(const SceneManager& scenes, Vec2 point);
    static std::vector<Collider2D*> ActiveColliders(const SceneManager& scenes);
};

}  // namespace qb
