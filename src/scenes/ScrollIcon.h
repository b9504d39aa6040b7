#pragma once
#include "platform/render/Graphic.h"

namespace qb {

// A paper scroll drawn in its rect: rolled up and tied (a chapter not yet reached) or open with
// a few lines of writing.
class ScrollIcon : public Graphic {
public:
    bool opened = false;
    void Draw(DrawContext& ctx) override;
    bool AnimatesByItself() const override { return false; }
    void HashState(std::uint64_t& h) const override {
        Graphic::HashState(h);
        HashValue(h, opened);
    }
};

}  // namespace qb
