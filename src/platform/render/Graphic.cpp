#include "platform/render/Graphic.h"

#include "platform/core/GameObject.h"

namespace qb {

bool Graphic::HitTest(Vec2 world) const {
    const Transform& t = gameObject()->transform;
    Vec2 local = t.WorldMatrix().Inverse().Apply(world);
    return t.rect().Contains(local);
}

}  // namespace qb
