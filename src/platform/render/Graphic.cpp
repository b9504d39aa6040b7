#include "platform/render/Graphic.h"

#include "platform/core/GameObject.h"

namespace qb {

bool Graphic::HitTest(Vec2 world) const {
    const Transform& t = gameObject()->transform;
    Vec2 local = t.WorldMatrix().Inverse().Apply(world);
    return t.rect().Contains(local);
}

void Graphic::HashState(std::uint64_t& h) const {
    HashValue(h, color);
    HashValue(h, raycastTarget);
}

}  // namespace qb
