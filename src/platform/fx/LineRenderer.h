#pragma once
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/fx/ColorGradient.h"
#include "platform/render/Graphic.h"

namespace qb {

// A thick line through a list of points, with round (or bevelled) joins and round (or butt)
// caps, a width that can change from start to end, a colour gradient along its length, and an
// optional outline and soft glow underneath.
//
// Points are in units of the layer the object is drawn in: with `useWorldSpace` (the default)
// they are world units for a world object and canvas units (1080x1920 reference, origin at the
// centre, y up) for an object under a screen canvas, so a drag on a canvas can hand its canvas
// points over as they are. Without `useWorldSpace` they are in the object's own local space and
// follow its transform. Widths are in the same units as the points (scaled with the object when
// local). Everything is tinted by `color`.
class LineRenderer : public Graphic {
public:
    bool useWorldSpace = true;
    float startWidth = 16;
    float endWidth = 16;
    // Optional multiplier over the line's length (0 at the start, 1 at the end).
    AnimationCurve widthCurve;
    Color startColor{255, 255, 255, 255};
    Color endColor{255, 255, 255, 255};
    // When set, used along the length instead of startColor -> endColor.
    ColorGradient colorGradient;
    bool roundCaps = true;
    bool roundJoins = true;
    // Solid border around the line (units, each side); 0 = none.
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 160};
    // Soft light around the line (units beyond its edge); 0 = none.
    float glowWidth = 0;
    Color glowColor{255, 255, 255, 110};

    int positionCount() const { return int(points_.size()); }
    void SetPositionCount(int n);
    void SetPosition(int index, Vec2 p);
    void SetPosition(int index, Vec3 p) { SetPosition(index, p.xy()); }
    Vec2 GetPosition(int index) const;
    void SetPositions(std::vector<Vec2> points) { points_ = std::move(points); }
    void SetPositions(const std::vector<Vec3>& points);
    const std::vector<Vec2>& positions() const { return points_; }
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColors(Color start, Color end) {
        startColor = start;
        endColor = end;
    }

    // Width (units) and colour at fraction s (0..1) of the length, before the tint.
    float WidthAt(float s) const;
    Color ColorAt(float s) const;

    void Draw(DrawContext& ctx) override;
    // Lines that stay put (a road) may go into a cached layer; a drag line changes every frame.
    bool cacheable = false;
    bool StaticContent() const override {
        return points_.empty() || (cacheable && colorGradient.empty() && widthCurve.empty());
    }
    void HashState(std::uint64_t& h) const override;
    // The hash holds everything but the gradient and the width curve.
    bool AnimatesByItself() const override {
        return !points_.empty() && (!colorGradient.empty() || !widthCurve.empty());
    }
    // True within half the width of the line (world/canvas units).
    bool HitTest(Vec2 world) const override;

private:
    Affine PointsToWorld() const;
    std::vector<Vec2> points_;
};

}  // namespace qb
