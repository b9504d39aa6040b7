#pragma once
#include <optional>
#include <string>

#include "platform/render/Graphic.h"

namespace qb {

// A UI image filling its rect: a picture from assets (or a generated texture), or a drawn shape
// (rectangle, rounded card, circle) with optional gradient, outline and soft shadow. Colour tints
// it; fill amount cuts it horizontally, vertically or radially (timers, progress bars).
class Image : public Graphic {
public:
    enum class Shape { Rect, RoundedRect, Circle, None };
    enum class Type { Simple, Filled };

    std::string sprite;         // asset path ("ui/coin.png") or "gen:<name>"
    Shape shape = Shape::Rect;  // used when there is no sprite
    float cornerRadius = 24;    // units, rounded rect
    std::optional<Color> gradientBottom;
    float outlineWidth = 0;
    Color outlineColor{255, 255, 255, 255};
    float shadowBlur = 0;  // units; 0 = no shadow
    Vec2 shadowOffset{0, -8};
    Color shadowColor{0, 0, 0, 70};
    bool preserveAspect = false;

    Type type = Type::Simple;
    int fillMethod = 0;  // FillMethod of the painter
    float fillAmount = 1;
    bool fillFromEnd = false;  // a horizontal fill grows from the right edge (right-to-left screens)

    Image() { raycastTarget = true; }
    void Draw(DrawContext& ctx) override;
    bool StaticContent() const override { return true; }
    void HashState(std::uint64_t& h) const override;
    bool HitTest(Vec2 world) const override;
};

}  // namespace qb
