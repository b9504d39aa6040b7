#pragma once
// A small CPU canvas that draws single shapes with exact anti-aliasing: every pixel's cover is
// taken from the shape's signed distance at the pixel centre. Used by Painter to make the
// sprites it blits on the software renderer. Pixels are straight-alpha 0xAARRGGBB.
#include <cstdint>
#include <vector>

#include "platform/gfx/GfxTypes.h"

namespace qb {

class ShapeRaster {
public:
    // A w x h canvas whose top-left pixel corner sits at `origin` in output coordinates;
    // shapes are given in output coordinates. Starts transparent.
    ShapeRaster(int w, int h, Vec2 origin);

    int Width() const { return w_; }
    int Height() const { return h_; }
    const std::vector<uint32_t>& Pixels() const { return px_; }
    // Hands the pixels over, leaving the canvas empty.
    std::vector<uint32_t> TakePixels() { return std::move(px_); }

    void RoundedRect(const RectF& r, float radius, Color top, Color bottom);  // vertical gradient
    void RoundedRectStroke(const RectF& r, float radius, float width, Color c);
    // Blurred edge over `blur` pixels centred on the rect's edge (Gaussian falloff).
    void Shadow(const RectF& r, float radius, float blur, Color c);
    void Circle(Vec2 c, float r, Color inner, Color outer);  // radial gradient
    void Ring(Vec2 c, float r, float width, Color color);
    // Sector from startDeg (0 = up, clockwise) sweeping sweepDeg clockwise (0..360).
    void Pie(Vec2 c, float r, float startDeg, float sweepDeg, Color color);
    // Any simple polygon (even-odd inside test).
    void Polygon(const std::vector<Vec2>& pts, Color color);
    // Thick line through the points: round joins, round or butt caps; overlaps are covered once.
    void Polyline(const std::vector<Vec2>& pts, float width, Color color, bool roundCaps);

private:
    // Calls f(x, y, centre) for every pixel; f returns the pixel or 0 to leave it.
    template <typename F>
    void Each(F&& f);
    void Put(int x, int y, Color c, float cover);
    // Row by row, the pixels where `value(x, y, centre)` (a function that changes by at most
    // `slope` per pixel of distance) may leave the ranges where the pixel no longer depends on
    // it: at or above `clear` the pixel stays empty, at or below `full` it is `solid(y)`. Those
    // runs are skipped or filled whole, and `exact(x, y, value)` paints the rest as before.
    template <typename V, typename S, typename E>
    void Spans(float slope, float clear, float full, V&& value, S&& solid, E&& exact);

    int w_, h_;
    Vec2 origin_;
    std::vector<uint32_t> px_;
};

}  // namespace qb
