#pragma once
// Collects coloured triangles in pixel space and sends them to the renderer in one call. Used by
// effects that need per-vertex colours or many small shapes (particles, gradient lines), where
// one Painter call per shape would be slow or not expressive enough.
#include <vector>

#include "platform/gfx/GfxTypes.h"

struct SDL_Vertex;

namespace qb {

class Painter;

class MeshBatch {
public:
    MeshBatch();
    ~MeshBatch();
    MeshBatch(const MeshBatch&) = delete;
    MeshBatch& operator=(const MeshBatch&) = delete;

    // Anti-aliasing width in pixels of the fringes added by the shape helpers.
    static constexpr float kFeather = 1.0f;

    void Triangle(Vec2 a, Color ca, Vec2 b, Color cb, Vec2 c, Color cc);
    void Quad(Vec2 a, Color ca, Vec2 b, Color cb, Vec2 c, Color cc, Vec2 d, Color cd);
    // Band between two outlines with the same point count (closed when `closed`).
    void Band(const std::vector<Vec2>& a, const std::vector<Color>& ca, const std::vector<Vec2>& b,
              const std::vector<Color>& cb, bool closed);
    // Filled shape that is star-shaped around `hub`, with an outward anti-aliased fringe.
    void Fan(Vec2 hub, Color hubColor, const std::vector<Vec2>& outline, Color rimColor, bool fringe = true);
    // Disc fading from `inner` at the centre to `outer` at the rim (a soft dot when outer is clear).
    void RadialDisc(Vec2 c, float r, Color inner, Color outer);
    // Solid disc with an anti-aliased rim.
    void Disc(Vec2 c, float r, Color color);

    bool empty() const;
    // Draws everything collected (modulated by the painter's global alpha) and empties the batch.
    // With `additive` the colours add up to light (glows, sparkles).
    void Flush(Painter& painter, bool additive = false);

    static int CircleSegments(float radiusPx);

private:
    std::vector<SDL_Vertex> verts_;
    std::vector<Vec2> scratch_;
};

}  // namespace qb
