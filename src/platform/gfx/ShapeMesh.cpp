/*
 * Turns shapes into triangles in a shared vertex and index list and sends them to the SDL
 * renderer. Most shapes add a solid core first, call MarkCore, then add a band that fades to
 * transparent around it; Submit draws both parts and empties the lists for the next shape. That
 * order matters, because the core is known only as the leading part of the index list. Outlines
 * joined by a band must have equal point counts, so paired paths are built with the same number of
 * segments. pathA_, pathB_ and pathC_ are scratch storage reused between calls.
 */
#include "platform/gfx/ShapeMesh.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gfx/ShapePaths.h"

namespace qb {

using namespace shape_paths;

ShapeMesh::ShapeMesh(SDL_Renderer* renderer, float snapBias) : renderer_(renderer), snapBias_(snapBias) {
    verts_.reserve(1024);
    indices_.reserve(3072);
}

int ShapeMesh::AddVertex(Vec2 p, Color c, Vec2 uv) {
    SDL_Vertex v;
    v.position = {p.x, p.y};
    v.color = {c.r, c.g, c.b, c.a};
    v.tex_coord = {uv.x, uv.y};
    verts_.push_back(v);
    return int(verts_.size()) - 1;
}

// Draws the triangles of indices [from, to), a range that must start and end on a triangle
// boundary. The mode is set on the renderer only for untextured triangles; textured ones blend by
// the texture's own mode.
void ShapeMesh::Draw(SDL_Texture* tex, size_t from, size_t to, int blendMode) {
    const auto mode = SDL_BlendMode(blendMode);
    if (from >= to) return;
    if (!tex) SDL_SetRenderDrawBlendMode(renderer_, mode);
    // Sent as a plain triangle list: SDL 2.26's software path drops pixels along some shared
    // edges of indexed geometry (visible as cracks), and the flat list costs little.
    flat_.clear();
    flat_.reserve(to - from);
    for (size_t k = from; k < to; ++k) {
        flat_.push_back(verts_[size_t(indices_[k])]);
        // The software rasteriser truncates positions to whole pixels; the bias makes that rounding.
        flat_.back().position.x += snapBias_;
        flat_.back().position.y += snapBias_;
        if (snapBias_ != 0.0f && (k - from) % 3 == 2) {
            // SDL's software path takes two consecutive triangles that make an upright one-colour
            // rectangle and fills that rectangle instead, blending forced on and rounded its own way.
            // An empty triangle between every pair keeps our triangles as they are.
            const SDL_Vertex none{{-1.0f, -1.0f}, {0, 0, 0, 0}, {0.0f, 0.0f}};
            flat_.insert(flat_.end(), {none, none, none});
        }
    }
    // A refusal is logged once per mesh, since it could otherwise repeat with each shape of each
    // frame.
    if (SDL_RenderGeometry(renderer_, tex, flat_.data(), int(flat_.size()), nullptr, 0) != 0 && !warned_) {
        warned_ = true;
        SDL_Log("Painter: geometry refused: %s", SDL_GetError());
    }
}

void ShapeMesh::Submit(SDL_Texture* tex) {
    size_t opaque = 0;
    if (!tex && coreCount_ > 0) {
        // An opaque core can be written without blending, which the software renderer does
        // several times faster; the fringe around it is always blended.
        opaque = coreCount_;
        // One translucent vertex is enough to send the whole core through blending. Without a
        // marked core, as for a shadow, `opaque` stays 0 and the first Draw below returns at once.
        for (size_t k = 0; k < coreCount_; ++k)
            if (verts_[size_t(indices_[k])].color.a != 255) {
                opaque = 0;
                break;
            }
    }
    Draw(tex, 0, opaque, SDL_BLENDMODE_NONE);
    Draw(tex, opaque, indices_.size(), SDL_BLENDMODE_BLEND);
    // The indices refer to positions in verts_, so both lists and the core mark are reset
    // together.
    verts_.clear();
    indices_.clear();
    coreCount_ = 0;
}

void ShapeMesh::MarkCore() { coreCount_ = indices_.size(); }

// Joins two closed loops, point i of one to point i of the other, with two triangles per step.
// Each colour list holds either one colour for its whole loop or one per point. Loops of different
// lengths draw nothing.
void ShapeMesh::BandColors(const std::vector<Vec2>& a, const std::vector<Color>& ca, const std::vector<Vec2>& b,
                           const std::vector<Color>& cb) {
    const int n = int(a.size());
    if (n < 2 || int(b.size()) != n) return;
    const int base = int(verts_.size());
    for (int i = 0; i < n; ++i) AddVertex(a[i], ca[ca.size() == 1 ? 0 : i]);
    for (int i = 0; i < n; ++i) AddVertex(b[i], cb[cb.size() == 1 ? 0 : i]);
    for (int i = 0; i < n; ++i) {
        // The last step wraps to the first point. With n = 4 and base = 10, i = 3 uses vertices 13
        // and 10 of the first loop and 17 and 14 of the second.
        const int j = (i + 1) % n;
        const int a0 = base + i, a1 = base + j, b0 = base + n + i, b1 = base + n + j;
        indices_.insert(indices_.end(), {a0, b0, b1, a0, b1, a1});
    }
}

void ShapeMesh::Band(const std::vector<Vec2>& a, Color ca, const std::vector<Vec2>& b, Color cb) {
    BandColors(a, {ca}, b, {cb});
}

// Fills the outline as a fan pulled in by the feather and surrounds it with a fading band pushed
// out by the same amount. `outline` must not be pathB_ or pathC_, which are overwritten while it
// is read.
void ShapeMesh::FanAA(Vec2 hub, Color hubColor, const std::vector<Vec2>& outline, const std::vector<Color>& colors) {
    // Used both with an explicit hub and, for shapes that are star-shaped around their first point,
    // with hub == outline[0] (the caller passes that point).
    const int n = int(outline.size());
    if (n < 3) return;
    // The sign of the summed cross products tells the winding, and multiplying the normals by it
    // makes them point outwards for either direction.
    double area = 0;
    for (int i = 0; i < n; ++i) area += outline[i].Cross(outline[(i + 1) % n]);
    const float sign = area >= 0 ? 1.0f : -1.0f;
    std::vector<Vec2>& inner = pathB_;
    std::vector<Vec2>& outer = pathC_;
    inner.resize(n);
    outer.resize(n);
    for (int i = 0; i < n; ++i) {
        const Vec2 p = outline[i];
        const Vec2 e0 = (p - outline[(i + n - 1) % n]).Normalized();
        const Vec2 e1 = (outline[(i + 1) % n] - p).Normalized();
        const Vec2 n0 = Vec2{e0.y, -e0.x} * sign;
        const Vec2 n1 = Vec2{e1.y, -e1.x} * sign;
        Vec2 m = (n0 + n1) * 0.5f;
        const float d2 = m.LengthSquared();
        // Dividing by the squared length stretches the averaged normal so that both edges move by
        // the full feather. At a right angle, normals (0, -1) and (-1, 0) average to (-0.5, -0.5),
        // whose squared length 0.5 gives (-1, -1). Where the normals cancel, on a path that
        // doubles back, the division is skipped.
        if (d2 > 1e-6f) m = m * (1.0f / d2);
        const float len = m.Length();
        // Sharp tips would throw the offset point far away, so the stretch stops at four feathers.
        if (len > 4.0f) m = m * (4.0f / len);
        inner[i] = p - m * kFeather;
        outer[i] = p + m * kFeather;
    }
    // When the hub is an outline point, the fan starts from its pulled-in copy and needs n - 2
    // triangles, and hubColor is not used. A separate hub needs n triangles, the last one closing
    // the loop.
    const bool hubIsFirst = hub == outline[0];
    const int hubIndex = hubIsFirst ? -1 : AddVertex(hub, hubColor);
    const int first = int(verts_.size());
    for (int i = 0; i < n; ++i) AddVertex(inner[i], colors[colors.size() == 1 ? 0 : i]);
    if (hubIsFirst) {
        for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {first, first + i, first + i + 1});
    } else {
        for (int i = 0; i < n; ++i) indices_.insert(indices_.end(), {hubIndex, first + i, first + (i + 1) % n});
    }
    MarkCore();
    std::vector<Color> outerColors(colors.size());
    for (size_t i = 0; i < colors.size(); ++i) outerColors[i] = Transparent(colors[i]);
    // Copy: BandColors appends vertices and reads the paths.
    const std::vector<Vec2> innerCopy = inner, outerCopy = outer;
    BandColors(innerCopy, colors, outerCopy, outerColors);
}

// `path` must be four corner arcs of segs + 1 points each, clockwise from the top left, as the
// index arithmetic relies on it. With segs = 3 the corners start at first + 0, 4, 8 and 12, and
// the top band joins first + 3 to first + 4.
void ShapeMesh::RoundedCore(const RectF& r, float radius, int segs, const std::vector<Vec2>& path,
                            const std::function<Color(float)>& colourAt) {
    // Four corner fans around the corner centres plus a cross of three quads: every triangle
    // stays compact, so the rasteriser walks little more than the shape's own area.
    Vec2 centres[4];
    RoundedCentres(r, radius, centres);
    const int k = segs + 1;
    const int first = int(verts_.size());
    for (const Vec2& p : path) AddVertex(p, colourAt(p.y));
    const int c0 = int(verts_.size());
    for (const Vec2& c : centres) AddVertex(c, colourAt(c.y));
    auto quad = [&](int a, int b, int c, int d) { indices_.insert(indices_.end(), {a, b, c, a, c, d}); };
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < segs; ++i)
            indices_.insert(indices_.end(), {c0 + c, first + c * k + i, first + c * k + i + 1});
    quad(c0 + 0, c0 + 1, c0 + 2, c0 + 3);                       // centre
    quad(first + 0 * k + segs, first + 1 * k, c0 + 1, c0 + 0);  // top band
    quad(first + 2 * k + segs, first + 3 * k, c0 + 3, c0 + 2);  // bottom band
    quad(first + 1 * k + segs, first + 2 * k, c0 + 2, c0 + 1);  // right band
    quad(first + 3 * k + segs, first + 0 * k, c0 + 0, c0 + 3);  // left band
}

void ShapeMesh::RoundedRect(const RectF& r, float radius, Color top, Color bottom) {
    // One segment count serves both outlines so that their points pair up in the band. A square
    // corner needs no arc, and its outer outline stays square too.
    const int segs = radius > 0 ? ArcSegments(radius + kFeather, kPi / 2) : 1;
    RoundedRectPath(Offset(r, -kFeather), radius - kFeather, segs, pathA_);
    RoundedRectPath(Offset(r, kFeather), radius > 0 ? radius + kFeather : 0.0f, segs, pathB_);
    // The gradient runs over the rect itself, not over the inset or outset paths, so the core and
    // its fringe agree on the colour at any height. The height must not be zero.
    auto colourAt = [&](float y) { return Color::Lerp(top, bottom, (y - r.y) / r.h); };
    const int n = int(pathA_.size());
    RoundedCore(Offset(r, -kFeather), radius - kFeather, segs, pathA_, colourAt);
    MarkCore();
    colorsA_.resize(n);
    for (int i = 0; i < n; ++i) colorsA_[i] = colourAt(pathA_[i].y);
    std::vector<Color> outer(n);
    for (int i = 0; i < n; ++i) outer[i] = Transparent(colourAt(pathB_[i].y));
    BandColors(pathA_, colorsA_, pathB_, outer);
    Submit();
}

void ShapeMesh::RoundedRectStroke(const RectF& r, float radius, float width, Color c) {
    float hw = width * 0.5f;
    if (width < 2 * kFeather) {  // hairline: keep a one-pixel band and fade it instead
        c = c.Faded(width / (2 * kFeather));
        hw = kFeather;
    }
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    // Four outlines bound the fade in, the solid band and the fade out. With a feather of 0.5 and
    // a width of 6 they lie at -3.5, -2.5, 2.5 and 3.5; for a hairline the two middle ones
    // coincide and only the fades remain.
    const float offsets[4] = {-hw - kFeather, -hw + kFeather, hw - kFeather, hw + kFeather};
    const int segs = ArcSegments(radius + hw + kFeather, kPi / 2);
    std::vector<Vec2> paths[4];
    for (int k = 0; k < 4; ++k) {
        const float o = offsets[k];
        RoundedRectPath(Offset(r, o), radius > 0 || o < 0 ? radius + o : 0.0f, segs, paths[k]);
    }
    // The solid band comes first so that MarkCore covers it alone.
    Band(paths[1], c, paths[2], c);
    MarkCore();
    Band(paths[0], Transparent(c), paths[1], c);
    Band(paths[2], c, paths[3], Transparent(c));
    Submit();
}

void ShapeMesh::Circle(Vec2 c, float r, Color inner, Color outer) {
    // A circle with a radius under half a pixel is drawn fainter instead of smaller: 0.25 gives
    // half the alpha.
    const float coverage = std::min(1.0f, r * 2.0f);
    inner = inner.Faded(coverage);
    outer = outer.Faded(coverage);
    const int segs = std::max(8, ArcSegments(r + kFeather, 2 * kPi));
    const float ri = std::max(0.0f, r - kFeather);
    CirclePath(c, ri, segs, pathA_);
    CirclePath(c, r + kFeather, segs, pathB_);
    // Colour at the inner edge of the fringe, so the gradient reaches `outer` right at the rim.
    const Color rim = Color::Lerp(inner, outer, r > 0 ? ri / r : 1.0f);
    const int hub = AddVertex(c, inner);
    const int first = int(verts_.size());
    for (int i = 0; i < segs; ++i) AddVertex(pathA_[i], rim);
    for (int i = 0; i < segs; ++i) indices_.insert(indices_.end(), {hub, first + i, first + (i + 1) % segs});
    MarkCore();
    Band(pathA_, rim, pathB_, Transparent(outer));
    Submit();
}

// Works like RoundedRectStroke with circles: four radii around r, the middle pair solid, the outer
// pairs fading.
void ShapeMesh::CircleStroke(Vec2 c, float r, float width, Color color) {
    float hw = width * 0.5f;
    if (width < 2 * kFeather) {
        color = color.Faded(width / (2 * kFeather));
        hw = kFeather;
    }
    const int segs = std::max(8, ArcSegments(r + hw + kFeather, 2 * kPi));
    const float radii[4] = {r - hw - kFeather, r - hw + kFeather, r + hw - kFeather, r + hw + kFeather};
    std::vector<Vec2> paths[4];
    for (int k = 0; k < 4; ++k) CirclePath(c, radii[k], segs, paths[k]);
    Band(paths[1], color, paths[2], color);
    MarkCore();
    Band(paths[0], Transparent(color), paths[1], color);
    Band(paths[2], color, paths[3], Transparent(color));
    Submit();
}

void ShapeMesh::Pie(Vec2 c, float r, float startDeg, float fillAmount, Color col) {
    const float sweep = fillAmount * 2 * kPi;
    // With y pointing down, growing angles turn clockwise. A quarter starting at 0 degrees runs
    // from -90 degrees, straight above the centre, to 0, straight right of it.
    const float a0 = (startDeg - 90.0f) * kPi / 180.0f;  // 0 degrees = up
    const int segs = std::max(2, ArcSegments(r, sweep));
    std::vector<Vec2> outline;
    outline.reserve(segs + 2);
    outline.push_back(c);
    for (int i = 0; i <= segs; ++i) {
        const float a = a0 + sweep * float(i) / float(segs);
        outline.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    // Passing the centre as both hub and first outline point makes FanAA soften the two straight
    // sides as well as the arc.
    FanAA(outline[0], col, outline, {col});
    Submit();
}

void ShapeMesh::Shadow(const RectF& r, float radius, float blur, Color color) {
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    // The falloff of a blurred edge (Gaussian, sigma ~ blur/5) sampled at a few offsets across
    // [-blur/2, +blur/2] around the edge; vertex colours interpolate linearly in between.
    const int rings = std::clamp(int(blur / 3.0f), 3, 8);
    const int segs = ArcSegments(radius + blur * 0.5f, kPi / 2);
    std::vector<std::vector<Vec2>> paths(rings + 1);
    std::vector<Color> cols(rings + 1);
    for (int k = 0; k <= rings; ++k) {
        const float t = float(k) / float(rings) - 0.5f;  // -0.5 .. 0.5
        const float o = t * blur;
        RoundedRectPath(Offset(r, o), radius + o, segs, paths[k]);
        // Half the alpha falls on the rect's edge; in the example of five outlines the one at
        // offset 3 gets about 0.11. The curve does not quite reach 1 and 0 at its ends, so these
        // are set outright, or a faint rim would show where the shadow stops.
        float a = 0.5f * std::erfc(t * 2.5f * std::numbers::sqrt2_v<float>);
        if (k == 0) a = 1.0f;
        if (k == rings) a = 0.0f;
        cols[k] = color.Faded(a);
    }
    // Inner plate.
    RoundedCore(Offset(r, -blur * 0.5f), radius - blur * 0.5f, segs, paths[0], [&](float) { return cols[0]; });
    // No core is marked, so plate and rings are blended together even if the colour is opaque.
    for (int k = 0; k < rings; ++k) Band(paths[k], cols[k], paths[k + 1], cols[k + 1]);
    Submit();
}

// Needs at least two points, with no two neighbours equal, because each direction is divided by
// its segment's length. Two outlines are built around the line, one for the solid body and one for
// the end of the fade, and a band joins them.
void ShapeMesh::Polyline(const std::vector<Vec2>& pts, float width, Color color, bool roundCaps) {
    float hw = width * 0.5f;
    if (width < 2 * kFeather) {
        color = color.Faded(width / (2 * kFeather));
        hw = kFeather;
    }
    const int n = int(pts.size());
    const int m = n - 1;
    std::vector<Vec2> dir(m), nrm(m);
    std::vector<float> len(m);
    for (int i = 0; i < m; ++i) {
        const Vec2 d = pts[i + 1] - pts[i];
        len[i] = d.Length();
        dir[i] = d / len[i];
        nrm[i] = dir[i].Perp();
    }
    const float outerW = hw + kFeather;
    const int capSegs = roundCaps ? std::max(2, ArcSegments(outerW, kPi)) : 1;

    // Builds the left/right boundaries (same length) and the two caps at half-width w.
    struct Outline {
        std::vector<Vec2> left, right, startCap, endCap;
    };
    // Called once per half-width, and both results must have the same number of points for Band to
    // accept them. That is why the choices here depend on the turn angle and segment counts on
    // outerW, not on w.
    auto build = [&](float w, Outline& o) {
        const float capShift = roundCaps ? 0.0f : w - hw;  // butt ends: fringe straddles the end
        for (int i = 0; i < n; ++i) {
            Vec2 p = pts[i];
            if (i == 0 || i == n - 1) {
                const int s = i == 0 ? 0 : m - 1;
                p = p + dir[s] * (i == 0 ? -capShift : capShift);
                o.left.push_back(p + nrm[s] * w);
                o.right.push_back(p - nrm[s] * w);
                continue;
            }
            const Vec2 a = nrm[i - 1], b = nrm[i];
            const float cross = dir[i - 1].Cross(dir[i]);
            const float dot = dir[i - 1].Dot(dir[i]);
            const float theta = std::atan2(cross, dot);
            Vec2 bis = (a + b).Normalized();
            const float cosHalf = bis.Dot(a);
            // Below about 1.1 degrees of turn an arc would add nothing visible, so one pair of
            // points on the bisector does.
            if (std::fabs(theta) < 0.02f) {  // nearly straight
                const Vec2 mv = bis * (w / std::max(cosHalf, 0.5f));
                o.left.push_back(p + mv);
                o.right.push_back(p - mv);
                continue;
            }
            if (bis.LengthSquared() < 0.5f) bis = dir[i - 1] * -1.0f;  // full reversal
            // Inner side: the miter point, kept within reach of the shorter neighbouring segment.
            const float minLen = std::min(len[i - 1], len[i]);
            float miter = 1.0f / std::max(cosHalf, 1e-3f);
            // A right-angle turn needs a miter of 1.41. With w = 5 and a shorter segment of 20 the
            // limit is 4.12 and does not bite; with a segment of 2 it is 1.08 and holds the inner
            // point back.
            miter = std::min(miter, std::sqrt(1.0f + (minLen / std::max(w, 1e-3f)) * (minLen / std::max(w, 1e-3f))));
            const float s = cross > 0 ? -1.0f : 1.0f;  // +1: left side is the outer side of the turn
            const Vec2 innerPt = p - bis * (s * w * miter);
            const int k = ArcSegments(outerW, theta);
            // The arc starts at the previous segment's normal on the outer side and turns by theta
            // to the next one's. The inner point is repeated for each step to keep left and right
            // equally long.
            const float a0 = std::atan2(a.y * s, a.x * s);
            for (int j = 0; j <= k; ++j) {
                const float ang = a0 + theta * float(j) / float(k);
                const Vec2 outerPt = p + Vec2{std::cos(ang), std::sin(ang)} * w;
                o.left.push_back(s > 0 ? outerPt : innerPt);
                o.right.push_back(s > 0 ? innerPt : outerPt);
            }
        }
        const Vec2 p0 = o.left.front() * 0.5f + o.right.front() * 0.5f;
        const Vec2 pn = o.left.back() * 0.5f + o.right.back() * 0.5f;
        for (int j = 0; j <= capSegs; ++j) {
            const float t = kPi * float(j) / float(capSegs);
            if (roundCaps || j == 0 || j == capSegs) {
                // The start cap runs from the right side around the back to the left, the end cap
                // from left to right. Butt caps keep just the two corner points.
                o.startCap.push_back(p0 + (nrm[0] * -std::cos(t) - dir[0] * std::sin(t)) * w);
                o.endCap.push_back(pn + (nrm[m - 1] * std::cos(t) + dir[m - 1] * std::sin(t)) * w);
            }
        }
    };
    Outline core, outer;
    // At hairline width the core's half-width is 0, so the visible line comes from the fringe
    // alone.
    build(std::max(0.0f, hw - kFeather), core);
    build(outerW, outer);

    // Body: a quad strip between the two boundaries.
    const int L = int(core.left.size());
    const int base = int(verts_.size());
    for (int i = 0; i < L; ++i) AddVertex(core.left[i], color);
    for (int i = 0; i < L; ++i) AddVertex(core.right[i], color);
    for (int i = 0; i + 1 < L; ++i) {
        const int l0 = base + i, l1 = base + i + 1, r0 = base + L + i, r1 = base + L + i + 1;
        indices_.insert(indices_.end(), {l0, r0, r1, l0, r1, l1});
    }
    // Caps: fans from the cap's first point, so the cap meets the body along the exact edge
    // between the last boundary pair (a hub in the middle of that edge would leave a T-junction,
    // which shows as cracks once a software rasteriser snaps vertices to the pixel grid).
    if (roundCaps) {
        auto cap = [&](const std::vector<Vec2>& arc) {
            const int first = int(verts_.size());
            for (const Vec2& p : arc) AddVertex(p, color);
            for (int i = 1; i + 1 < int(arc.size()); ++i)
                indices_.insert(indices_.end(), {first, first + i, first + i + 1});
        };
        cap(core.startCap);
        cap(core.endCap);
    }
    MarkCore();
    // Fringe: ring between the core outline and the outer outline, walked as one closed loop.
    auto loop = [](const Outline& o) {
        std::vector<Vec2> v;
        v.insert(v.end(), o.startCap.begin(), o.startCap.end());
        v.insert(v.end(), o.left.begin(), o.left.end());
        v.insert(v.end(), o.endCap.begin(), o.endCap.end());
        // The right side is walked backwards: start cap, left side, end cap and reversed right
        // side then meet end to end.
        v.insert(v.end(), o.right.rbegin(), o.right.rend());
        return v;
    };
    Band(loop(core), color, loop(outer), Transparent(color));
    Submit();
}

// The hub is either the outline's first point or a point from which the whole outline can be seen.
void ShapeMesh::Fan(Vec2 hub, Color color, const std::vector<Vec2>& outline) {
    FanAA(hub, color, outline, {color});
    Submit();
}

void ShapeMesh::TextureFill(SDL_Texture* tex, const RectF& dst, Color tint, FillMethod method, float fillAmount) {
    // The tint travels in the vertex colours, and the texture is left with neutral modulation
    // afterwards.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    // SDL refuses the whole call if any coordinate strays outside 0..1 by rounding.
    auto uv = [&](Vec2 p) {
        return Vec2{std::clamp((p.x - dst.x) / dst.w, 0.0f, 1.0f), std::clamp((p.y - dst.y) / dst.h, 0.0f, 1.0f)};
    };
    // Horizontal grows from the left, vertical from the bottom: 0.3 of a 100-high rect at y = 0
    // shows y 70 to 100. Texture coordinates come from the full rect, so the image is uncovered,
    // not squeezed.
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        RectF part = dst;
        if (method == FillMethod::Horizontal) {
            part.w = dst.w * fillAmount;
        } else {
            part.h = dst.h * fillAmount;
            part.y = dst.Bottom() - part.h;
        }
        const Vec2 q[4] = {
            {part.x, part.y}, {part.Right(), part.y}, {part.Right(), part.Bottom()}, {part.x, part.Bottom()}};
        const int base = int(verts_.size());
        for (const Vec2& p : q) AddVertex(p, tint, uv(p));
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        Submit(tex);
        return;
    }
    // Radial: a fan from the pivot to the rect's border.
    Vec2 pivot = dst.Center();
    float startDeg = -90.0f, sweepDeg = 360.0f;  // screen angles, y down, clockwise positive
    // A quarter fill turns about the bottom left corner from up to right, a half fill about the
    // middle of the bottom edge from left over the top to right. Other methods start at the top
    // and go all the way round.
    if (method == FillMethod::Radial90) {
        pivot = {dst.x, dst.Bottom()};
        sweepDeg = 90.0f;
    } else if (method == FillMethod::Radial180) {
        pivot = {dst.Center().x, dst.Bottom()};
        startDeg = 180.0f;
        sweepDeg = 180.0f;
    }
    const float a0 = startDeg * kPi / 180.0f;
    const float sweep = sweepDeg * fillAmount * kPi / 180.0f;
    // Rect corners inside the sweep become fan points too, or a triangle would cut straight across
    // them. On a square filled to 0.25 around its centre the angles are -90, -45 and 0 degrees.
    std::vector<float> angles{a0, a0 + sweep};
    const Vec2 corners[4] = {{dst.x, dst.y}, {dst.Right(), dst.y}, {dst.Right(), dst.Bottom()}, {dst.x, dst.Bottom()}};
    for (const Vec2& k : corners) {
        const Vec2 d = k - pivot;
        // A corner that is the pivot itself has no direction.
        if (d.LengthSquared() < 1e-6f) continue;
        // atan2 gives -180 to 180 degrees, so the angle is moved into the full turn that starts at
        // a0: for a half fill starting at 180, a corner at -45 becomes 315.
        float a = std::atan2(d.y, d.x);
        while (a < a0) a += 2 * kPi;
        while (a >= a0 + 2 * kPi) a -= 2 * kPi;
        if (a > a0 && a < a0 + sweep) angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    // Finds where a ray from the pivot leaves the rect by taking the nearest side it heads for.
    // Near-zero components are ignored to avoid dividing by them, and the distance is kept from
    // going negative when the pivot lies on the border.
    auto border = [&](float a) {
        const Vec2 d{std::cos(a), std::sin(a)};
        float t = 1e9f;
        if (d.x > 1e-6f) t = std::min(t, (dst.Right() - pivot.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (dst.x - pivot.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (dst.Bottom() - pivot.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (dst.y - pivot.y) / d.y);
        return pivot + d * std::max(0.0f, t);
    };
    const int hub = AddVertex(pivot, tint, uv(pivot));
    const int first = int(verts_.size());
    for (float a : angles) {
        const Vec2 p = border(a);
        AddVertex(p, tint, uv(p));
    }
    for (int i = 0; i + 1 < int(angles.size()); ++i) indices_.insert(indices_.end(), {hub, first + i, first + i + 1});
    Submit(tex);
}

// Uses Draw directly because Submit has no additive mode. One or two vertices left over after the
// last full triangle are dropped: a count of 8 draws two triangles.
void ShapeMesh::Triangles(const SDL_Vertex* vertices, int count, SDL_Texture* tex, bool additive, float alpha) {
    for (int i = 0; i + 2 < count; i += 3)
        for (int k = 0; k < 3; ++k) {
            SDL_Vertex v = vertices[i + k];
            if (alpha < 1.0f) v.color.a = uint8_t(std::lround(v.color.a * alpha));
            verts_.push_back(v);
            indices_.push_back(int(verts_.size()) - 1);
        }
    const SDL_BlendMode mode = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_BlendMode previous = SDL_BLENDMODE_BLEND;
    if (tex) {
        // The caller's texture is borrowed, so its blend mode is noted here and put back after
        // drawing.
        SDL_GetTextureBlendMode(tex, &previous);
        SDL_SetTextureBlendMode(tex, mode);
    }
    Draw(tex, 0, indices_.size(), mode);
    if (tex) SDL_SetTextureBlendMode(tex, previous);
    // Keeps additive blending from staying set on the renderer for later untextured drawing.
    if (additive && !tex) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    verts_.clear();
    indices_.clear();
    coreCount_ = 0;
}

}  // namespace qb
