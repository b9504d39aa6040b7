#include "platform/gfx/ShapePaths.h"

#include <algorithm>
#include <cmath>

namespace qb::shape_paths {

// Number of segments so that a chord of an arc of radius r strays at most ~0.2 px from it.
int ArcSegments(float r, float angle) {
    angle = std::fabs(angle);
    if (r <= 1.0f) return std::max(1, int(std::ceil(angle / (kPi / 4))));
    const float step = 2.0f * std::acos(std::max(0.0f, 1.0f - 0.2f / r));
    return std::clamp(int(std::ceil(angle / step)), 1, 256);
}

// Rect grown by d on every side; shrinking stops at a zero-size rect around the centre.
RectF Offset(const RectF& r, float d) {
    RectF o = r.Expanded(d);
    if (o.w < 0) {
        o.x = r.x + r.w * 0.5f;
        o.w = 0;
    }
    if (o.h < 0) {
        o.y = r.y + r.h * 0.5f;
        o.h = 0;
    }
    return o;
}

// Closed rounded-rect outline, clockwise on screen from the top-left corner; always
// 4 * (segs + 1) points so outlines at different offsets pair up point for point.
void RoundedRectPath(const RectF& r, float radius, int segs, std::vector<Vec2>& out) {
    out.clear();
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    const Vec2 centres[4] = {{r.x + radius, r.y + radius},
                             {r.Right() - radius, r.y + radius},
                             {r.Right() - radius, r.Bottom() - radius},
                             {r.x + radius, r.Bottom() - radius}};
    for (int c = 0; c < 4; ++c) {
        const float a0 = kPi + c * (kPi / 2);
        for (int i = 0; i <= segs; ++i) {
            const float a = a0 + (kPi / 2) * float(i) / float(segs);
            out.push_back({centres[c].x + std::cos(a) * radius, centres[c].y + std::sin(a) * radius});
        }
    }
}

// The corner centres RoundedRectPath uses for the same rect and radius.
void RoundedCentres(const RectF& r, float radius, Vec2 out[4]) {
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    out[0] = {r.x + radius, r.y + radius};
    out[1] = {r.Right() - radius, r.y + radius};
    out[2] = {r.Right() - radius, r.Bottom() - radius};
    out[3] = {r.x + radius, r.Bottom() - radius};
}

void CirclePath(Vec2 c, float r, int segs, std::vector<Vec2>& out) {
    out.clear();
    r = std::max(0.0f, r);
    for (int i = 0; i < segs; ++i) {
        const float a = 2.0f * kPi * float(i) / float(segs);
        out.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
}

void Dedupe(std::vector<Vec2>& pts, bool closed) {
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (const Vec2& p : pts)
        if (out.empty() || (p - out.back()).LengthSquared() > 1e-4f) out.push_back(p);
    if (closed) {
        while (out.size() > 1 && (out.front() - out.back()).LengthSquared() <= 1e-4f) out.pop_back();
    }
    pts.swap(out);
}

}  // namespace qb::shape_paths
