#pragma once
// Shapes as triangles sent with SDL_RenderGeometry, every edge given a one-pixel alpha fringe
// (anti-aliasing with sub-pixel precision). Colours come with the global alpha already applied.
// On the software renderer vertices are biased by half a pixel, so that its truncation to whole
// pixels rounds, and triangle pairs are kept from being refilled as blended rects.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/gfx/GfxTypes.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace qb {

class ShapeMesh {
public:
    ShapeMesh(SDL_Renderer* renderer, float snapBias);
    ShapeMesh(const ShapeMesh&) = delete;
    ShapeMesh& operator=(const ShapeMesh&) = delete;

    // Vertical gradient; the colours already faded by the rect's coverage.
    void RoundedRect(const RectF& r, float radius, Color top, Color bottom);
    void RoundedRectStroke(const RectF& r, float radius, float width, Color c);
    void Circle(Vec2 c, float r, Color inner, Color outer);
    void CircleStroke(Vec2 c, float r, float width, Color color);
    // Sector from startDeg (0 = up, clockwise) sweeping fillAmount (0..1) of the turn.
    void Pie(Vec2 c, float r, float startDeg, float fillAmount, Color color);
    void Shadow(const RectF& r, float radius, float blur, Color color);
    // Points already freed of repeats, at least two.
    void Polyline(const std::vector<Vec2>& pts, float width, Color color, bool roundCaps);
    // Filled fan around `hub`; with hub == outline[0] a fan from that point.
    void Fan(Vec2 hub, Color color, const std::vector<Vec2>& outline);
    // Part of `tex` over dst revealed by fillAmount (0 < fillAmount < 1), as FillMethod says.
    void TextureFill(SDL_Texture* tex, const RectF& dst, Color tint, FillMethod method, float fillAmount);
    // A raw triangle list, alpha multiplied by `alpha`, blended or added.
    void Triangles(const SDL_Vertex* vertices, int count, SDL_Texture* tex, bool additive, float alpha);

private:
    int AddVertex(Vec2 p, Color c, Vec2 uv = {});
    // Triangles queued so far form the shape's core (the rest is its fringe).
    void MarkCore();
    // Sends what is queued: the opaque core unblended, the rest blended.
    void Submit(SDL_Texture* tex = nullptr);
    void Draw(SDL_Texture* tex, std::size_t from, std::size_t to, int blendMode);
    // Appends an anti-aliased filled fan (hub plus closed outline) with per-point colours.
    void FanAA(Vec2 hub, Color hubColor, const std::vector<Vec2>& outline, const std::vector<Color>& colors);
    // Appends a ring between two outlines with the same point count.
    void Band(const std::vector<Vec2>& a, Color ca, const std::vector<Vec2>& b, Color cb);
    void BandColors(const std::vector<Vec2>& a, const std::vector<Color>& ca, const std::vector<Vec2>& b,
                    const std::vector<Color>& cb);
    // Fills a rounded-rect outline made by RoundedRectPath(r, radius, segs) with compact triangles.
    void RoundedCore(const RectF& r, float radius, int segs, const std::vector<Vec2>& path,
                     const std::function<Color(float)>& colourAt);

    SDL_Renderer* renderer_;
    float snapBias_;
    bool warned_ = false;
    std::size_t coreCount_ = 0;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> flat_;
    std::vector<Vec2> pathA_, pathB_, pathC_;
    std::vector<Color> colorsA_;
};

}  // namespace qb
