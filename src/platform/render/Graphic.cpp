/*
 * Supplies the defaults for graphics: a hit test in local space, a hash of the shared drawing
 * state and the colour changes for high contrast. An override of HashState that leaves out these
 * values would hide a changed colour from caches that compare hashes.
 */
#include "platform/render/Graphic.h"

#include <algorithm>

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
    HashValue(h, highContrast);
}

namespace {
float Luminance(Color c) { return (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b) / 255.f; }
}  // namespace

Color Graphic::ContrastText(Color c) {
    if (!highContrast) return c;
    // A grey of 128 has luminance 0.5 and turns near-black; a grey of 200 has 0.78 and turns
    // white.
    return Luminance(c) < 0.6f ? Color{12, 10, 20, c.a} : Color{255, 255, 255, c.a};
}

Color Graphic::ContrastFill(Color c) {
    if (!highContrast) return c;
    auto push = [](std::uint8_t v) {
        // Values spread away from 128: 200 becomes 232 and 60 becomes 29.
        const float x = (static_cast<float>(v) - 128.f) * 1.45f + 128.f;
        return static_cast<std::uint8_t>(std::clamp(x, 0.f, 255.f));
    };
    return {push(c.r), push(c.g), push(c.b), c.a};
}

}  // namespace qb
