#pragma once
#include "platform/Math.h"
#include "platform/core/Component.h"

namespace qb {

// A 2D collider in its object's space (offset from the pivot), tested after the object's transform.
class Collider2D : public Component {
public:
    Vec2 offset{0, 0};
    bool isTrigger = false;
    // Whether a world point lies inside.
    virtual bool OverlapPoint(Vec2 world) const = 0;
    // Distance along a world ray to the collider's boundary (or 0 when starting inside), or -1.
    virtual float RayDistance(Vec2 origin, Vec2 dir, float maxDistance) const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{100, 100};
    bool OverlapPoint(Vec2 world) const override;
    float RayDistance(Vec2 origin, Vec2 dir, float maxDistance) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 50;
    bool OverlapPoint(Vec2 world) const override;
    float RayDistance(Vec2 origin, Vec2 dir, float maxDistance) const override;
};

}  // namespace qb
