#pragma once
// Outlines the triangulated shapes are built from: arcs, rounded rects and circles as point
// lists in output pixels, and the width of the alpha fringe laid around every edge.
#include <vector>

#include "platform/gfx/GfxTypes.h"

namespace qb::shape_paths {

// Half the width of the alpha fringe laid around every edge.
inline constexpr float kFeather = 0.5f;

// Number of segments so that a chord of an arc of radius r strays at most ~0.2 px from it.
int ArcSegments(float r, float angle);
// Rect grown by d on every side; shrinking stops at a zero-size rect around the centre.
RectF Offset(const RectF& r, float d);
// Closed rounded-rect outline, clockwise on screen from the top-left corner; always
// 4 * (segs + 1) points so outlines at different offsets pair up point for point.
void RoundedRectPath(const RectF& r, float radius, int segs, std::vector<Vec2>& out);
// The corner centres RoundedRectPath uses for the same rect and radius.
void RoundedCentres(const RectF& r, float radius, Vec2 out[4]);
void CirclePath(Vec2 c, float r, int segs, std::vector<Vec2>& out);
// Drops points that repeat the one before (and, closed, the last ones that repeat the first).
void Dedupe(std::vector<Vec2>& pts, bool closed);
inline Color Transparent(Color c) { return c.WithAlpha(0); }

}  // namespace qb::shape_paths
