#pragma once
#include "platform/gfx/OffscreenPicture.h"
#include "platform/render/Graphic.h"

#include <cstdint>

namespace qb {

class Painter;

// What stays still around the turning face: the shadowed golden rim (the lights sit on it), the hub
// and the pointer at 12 o'clock that marks the prize.
class WheelRim : public Graphic {
public:
    float rimWidth = 64;  // reference units
    Color rim{255, 200, 60, 255};
    Color rimDeep{206, 128, 22, 255};
    Color pointer{230, 56, 76, 255};

    void Draw(DrawContext& ctx) override;
    bool StaticContent() const override { return true; }
    void HashState(std::uint64_t& h) const override;

    // Painted once per size, then copied.
    OffscreenPicture picture;

private:
    void Paint(Painter& p, Vec2 c, float R, float w);
};

}  // namespace qb
