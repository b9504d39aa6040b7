/*
 * Tests points and rays against boxes and circles by moving the query into the collider's local
 * space with the inverse world matrix, so a rotated or scaled object needs no code of its own. Ray
 * hits are found as local distances and turned back into world units before they are compared with
 * maxDistance.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace qb {

namespace {
// Ray against a shape given in local space: transform the ray, march analytically.
struct LocalRay {
    Vec2 o, d;
    float scale;  // world length per local length along the ray
};
LocalRay ToLocal(const Transform& t, Vec2 origin, Vec2 dir) {
    Affine inv = t.WorldMatrix().Inverse();
    Vec2 o = inv.Apply(origin), d = inv.ApplyVector(dir);
    // On an object scaled by 2, a unit world direction has local length 0.5, so scale is 2 and a
    // hit 30 local units away lies 60 world units away.
    float len = d.Length();
    return {o, len > 0 ? d / len : d, len > 0 ? 1 / len : 0};
}
}  // namespace

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 p = gameObject()->transform.WorldMatrix().Inverse().Apply(world) - offset;
    return std::fabs(p.x) <= size.x / 2 && std::fabs(p.y) <= size.y / 2;
}

float BoxCollider2D::RayDistance(Vec2 origin, Vec2 dir, float maxDistance) const {
    LocalRay r = ToLocal(gameObject()->transform, origin, dir.Normalized());
    Vec2 o = r.o - offset;
    // Starting tmin at 0 gives distance 0 for a start inside the box, and leaves tmin above tmax
    // for a box behind the ray.
    float tmin = 0, tmax = std::numeric_limits<float>::infinity();
    const float half[2] = {size.x / 2, size.y / 2};
    const float oo[2] = {o.x, o.y}, dd[2] = {r.d.x, r.d.y};
    for (int i = 0; i < 2; ++i) {
        // The ray runs parallel to these two sides: it misses unless it starts between them, and
        // the division below is avoided.
        if (std::fabs(dd[i]) < 1e-9f) {
            if (std::fabs(oo[i]) > half[i]) return -1;
            continue;
        }
        float t1 = (-half[i] - oo[i]) / dd[i], t2 = (half[i] - oo[i]) / dd[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1;
    }
    float world = tmin * r.scale;
    return world <= maxDistance ? world : -1;
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 p = gameObject()->transform.WorldMatrix().Inverse().Apply(world) - offset;
    return p.LengthSquared() <= radius * radius;
}

float CircleCollider2D::RayDistance(Vec2 origin, Vec2 dir, float maxDistance) const {
    LocalRay r = ToLocal(gameObject()->transform, origin, dir.Normalized());
    Vec2 o = r.o - offset;
    // Starting 100 from the centre and heading for it with radius 50, b is -100, c is 7500 and
    // disc is 2500, so t is 50. A positive b means the centre lies behind.
    float b = o.Dot(r.d), c = o.LengthSquared() - radius * radius;
    if (c <= 0) return 0;
    float disc = b * b - c;
    if (disc < 0 || b > 0) return -1;
    float t = -b - std::sqrt(disc);
    float world = t * r.scale;
    return world <= maxDistance ? world : -1;
}

}  // namespace qb
