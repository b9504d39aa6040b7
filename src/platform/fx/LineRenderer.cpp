#include "platform/fx/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/fx/MeshBatch.h"
#include "platform/gfx/Painter.h"

namespace qb {

namespace {

constexpr float kFeather = MeshBatch::kFeather;

// The line in pixels with everything the outlines need, computed once per draw.
struct Path {
    std::vector<Vec2> p;
    std::vector<float> hw;  // half width, pixels
    std::vector<Color> col;
    std::vector<Vec2> dir, nrm;
    std::vector<float> len;
    std::vector<int> joinSegs;
    int capSegs = 1;
};

// One offset outline of the path: left and right sides (same length) and the two caps.
struct Outline {
    std::vector<Vec2> left, right, startCap, endCap;
    std::vector<int> leftSrc, rightSrc;
    std::vector<Vec2> Loop() const {
        std::vector<Vec2> v(startCap);
        v.insert(v.end(), left.begin(), left.end());
        v.insert(v.end(), endCap.begin(), endCap.end());
        v.insert(v.end(), right.rbegin(), right.rend());
        return v;
    }
    std::vector<int> LoopSrc(int last) const {
        std::vector<int> v(startCap.size(), 0);
        v.insert(v.end(), leftSrc.begin(), leftSrc.end());
        v.insert(v.end(), endCap.size(), last);
        v.insert(v.end(), rightSrc.rbegin(), rightSrc.rend());
        return v;
    }
};

int ArcSegments(float radius, float angle) {
    return std::max(1, int(std::ceil(std::fabs(angle) / (2 * kPi) * MeshBatch::CircleSegments(radius))));
}

void BuildOutline(const Path& path, float add, Outline& o) {
    const int n = int(path.p.size()), m = n - 1;
    auto width = [&](int i) { return std::max(0.0f, path.hw[i] + add); };
    for (int i = 0; i < n; ++i) {
        const Vec2 p = path.p[i];
        const float w = width(i);
        auto push = [&](Vec2 l, Vec2 r) {
            o.left.push_back(l);
            o.right.push_back(r);
            o.leftSrc.push_back(i);
            o.rightSrc.push_back(i);
        };
        if (i == 0 || i == n - 1) {
            const Vec2 nv = path.nrm[i == 0 ? 0 : m - 1];
            push(p + nv * w, p - nv * w);
            continue;
        }
        const Vec2 a = path.nrm[i - 1], b = path.nrm[i];
        const float cross = path.dir[i - 1].Cross(path.dir[i]);
        const float theta = std::atan2(cross, path.dir[i - 1].Dot(path.dir[i]));
        Vec2 bis = (a + b).Normalized();
        const float cosHalf = bis.Dot(a);
        if (path.joinSegs[i] == 0) {  // nearly straight: a plain miter
            const Vec2 mv = bis * (w / std::max(cosHalf, 0.5f));
            push(p + mv, p - mv);
            continue;
        }
        if (bis.LengthSquared() < 0.5f) bis = path.dir[i - 1] * -1.0f;  // full reversal
        // Inner side: the miter point, kept within reach of the shorter neighbouring segment.
        const float minLen = std::min(path.len[i - 1], path.len[i]);
        const float reach = minLen / std::max(w, 1e-3f);
        const float miter = std::min(1.0f / std::max(cosHalf, 1e-3f), std::sqrt(1.0f + reach * reach));
        const float s = cross > 0 ? -1.0f : 1.0f;  // +1: the left side is the outer side of the turn
        const Vec2 inner = p - bis * (s * w * miter);
        const int k = path.joinSegs[i];
        const float a0 = std::atan2(a.y * s, a.x * s);
        for (int j = 0; j <= k; ++j) {
            const float ang = a0 + theta * float(j) / float(k);
            const Vec2 outer = p + Vec2{std::cos(ang), std::sin(ang)} * w;
            push(s > 0 ? outer : inner, s > 0 ? inner : outer);
        }
    }
    const Vec2 p0 = path.p.front(), pn = path.p.back();
    const float w0 = width(0), wn = width(n - 1);
    for (int j = 0; j <= path.capSegs; ++j) {
        const float t = kPi * float(j) / float(path.capSegs);
        o.startCap.push_back(p0 + (path.nrm[0] * -std::cos(t) - path.dir[0] * std::sin(t)) * w0);
        o.endCap.push_back(pn + (path.nrm[m - 1] * std::cos(t) + path.dir[m - 1] * std::sin(t)) * wn);
    }
}

// Fills the outline at `coreAdd` with colour(i) and adds soft rings beyond it: each ring goes
// out to `add` pixels past the half width, ending at `alpha` times the colour.
// Without `fillBody` only the rings are drawn (for a layer entirely hidden under an opaque one).
void Stroke(MeshBatch& batch, const Path& path, float coreAdd, const std::vector<std::pair<float, float>>& rings,
            const std::function<Color(int)>& colour, bool fillBody = true) {
    const int last = int(path.p.size()) - 1;
    Outline core;
    BuildOutline(path, coreAdd, core);
    if (fillBody) {
        std::vector<Color> lc, rc;
        for (int i : core.leftSrc) lc.push_back(colour(i));
        for (int i : core.rightSrc) rc.push_back(colour(i));
        batch.Band(core.left, lc, core.right, rc, false);
        auto cap = [&](const std::vector<Vec2>& arc, Color c) {
            // Fans from the cap's first point meet the body along its exact end edge (no T-junction).
            for (size_t i = 1; i + 1 < arc.size(); ++i) batch.Triangle(arc[0], c, arc[i], c, arc[i + 1], c);
        };
        cap(core.startCap, colour(0));
        cap(core.endCap, colour(last));
    }

    std::vector<Vec2> inner = core.Loop();
    const std::vector<int> src = core.LoopSrc(last);
    float innerAlpha = 1;
    for (auto [add, alpha] : rings) {
        Outline next;
        BuildOutline(path, add, next);
        std::vector<Vec2> outer = next.Loop();
        std::vector<Color> ci, co;
        for (int i : src) {
            const Color c = colour(i);
            ci.push_back(c.Faded(innerAlpha));
            co.push_back(c.Faded(alpha));
        }
        batch.Band(inner, ci, outer, co, true);
        inner = std::move(outer);
        innerAlpha = alpha;
    }
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b, float* t) {
    const Vec2 ab = b - a;
    const float l2 = ab.LengthSquared();
    *t = l2 > 0 ? std::clamp((p - a).Dot(ab) / l2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * *t)).Length();
}

}  // namespace

void LineRenderer::SetPositionCount(int n) { points_.resize(std::max(0, n)); }

void LineRenderer::SetPosition(int index, Vec2 p) {
    if (index >= 0 && index < positionCount()) points_[index] = p;
}

Vec2 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[index] : Vec2{};
}

void LineRenderer::SetPositions(const std::vector<Vec3>& points) {
    points_.clear();
    for (const Vec3& p : points) points_.push_back(p.xy());
}

float LineRenderer::WidthAt(float s) const {
    const float w = startWidth + (endWidth - startWidth) * Clamp01(s);
    return widthCurve.empty() ? w : w * widthCurve.Evaluate(s);
}

Color LineRenderer::ColorAt(float s) const {
    if (!colorGradient.empty()) return colorGradient.Evaluate(s);
    return Color::Lerp(startColor, endColor, s);
}

Affine LineRenderer::PointsToWorld() const { return useWorldSpace ? Affine{} : transform().WorldMatrix(); }

void LineRenderer::Draw(DrawContext& ctx) {
    if (points_.empty()) return;
    const Affine m = ctx.toScreen * PointsToWorld();
    const float unitPx = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));

    // Pixel positions and their fraction of the length; keys of the gradient and the width curve
    // get points of their own so the strip's linear blending hits them exactly.
    std::vector<Vec2> px;
    std::vector<float> dist;
    for (const Vec2& p : points_) {
        const Vec2 q = m.Apply(p);
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
        if (!px.empty() && (q - px.back()).LengthSquared() < 1e-4f) continue;
        dist.push_back(px.empty() ? 0 : dist.back() + (q - px.back()).Length());
        px.push_back(q);
    }
    if (px.empty()) return;
    // A plain line (one colour, one width, round ends, nothing around it) is the painter's own
    // polyline, which the software renderer keeps as a sprite while the line only moves.
    // Long lines go in pieces of a few points, each small enough to stay a sprite; pieces overlap
    // at their round ends, which only an opaque line can afford.
    const Color plain = Multiply(startColor, color);
    if (colorGradient.empty() && widthCurve.empty() && startWidth == endWidth && startColor == endColor &&
        glowWidth <= 0 && outlineWidth <= 0 && roundCaps && roundJoins && startWidth * unitPx >= 2 * kFeather &&
        plain.a == 255 && ctx.painter.GlobalAlpha() >= 1.0f) {
        constexpr size_t kPiece = 12;
        for (size_t from = 0; from + 1 < px.size() || from == 0; from += kPiece) {
            const size_t to = std::min(px.size(), from + kPiece + 1);
            ctx.painter.Polyline(std::vector<Vec2>(px.begin() + long(from), px.begin() + long(to)), startWidth * unitPx,
                                 plain, true);
            if (to == px.size()) break;
        }
        return;
    }
    const float total = dist.back();
    std::vector<float> cuts;
    for (auto& k : colorGradient.keys()) cuts.push_back(k.time);
    for (auto& k : widthCurve.keys()) cuts.push_back(k.time);
    std::sort(cuts.begin(), cuts.end());
    if (total > 0 && !cuts.empty()) {
        std::vector<Vec2> p2{px[0]};
        std::vector<float> d2{0};
        size_t c = 0;
        for (size_t i = 1; i < px.size(); ++i) {
            while (c < cuts.size() && cuts[c] * total <= d2.back() + 0.5f) ++c;
            while (c < cuts.size() && cuts[c] * total < dist[i] - 0.5f) {
                const float u = (cuts[c] * total - dist[i - 1]) / (dist[i] - dist[i - 1]);
                p2.push_back(Lerp(px[i - 1], px[i], u));
                d2.push_back(cuts[c] * total);
                ++c;
            }
            p2.push_back(px[i]);
            d2.push_back(dist[i]);
        }
        px = std::move(p2);
        dist = std::move(d2);
    }

    Path path;
    path.p = px;
    float maxHw = 0;
    for (size_t i = 0; i < px.size(); ++i) {
        const float s = total > 0 ? dist[i] / total : 0;
        float hw = WidthAt(s) * unitPx * 0.5f;
        Color c = Multiply(ColorAt(s), color);
        if (hw < kFeather * 0.5f) {  // thinner than the fringe: keep coverage, lose the width
            c = c.Faded(std::max(0.0f, hw) / (kFeather * 0.5f));
            hw = kFeather * 0.5f;
        }
        path.hw.push_back(hw);
        path.col.push_back(c);
        maxHw = std::max(maxHw, hw);
    }
    const float glowPx = std::max(0.0f, glowWidth * unitPx);
    const float outlinePx = std::max(0.0f, outlineWidth * unitPx);
    const float maxR = maxHw + glowPx + outlinePx + kFeather;
    const Color glow = Multiply(glowColor, color);
    const Color border = Multiply(outlineColor, color);

    MeshBatch batch;
    if (px.size() == 1) {  // a dot
        const Vec2 c = px[0];
        const float r = path.hw[0];
        if (glowPx > 0) batch.RadialDisc(c, r + glowPx, glow, glow.WithAlpha(0));
        if (outlinePx > 0) batch.Disc(c, r + outlinePx, border);
        if (roundCaps) batch.Disc(c, r, path.col[0]);
        batch.Flush(ctx.painter);
        return;
    }

    const int n = int(px.size());
    for (int i = 0; i + 1 < n; ++i) {
        const Vec2 d = px[i + 1] - px[i];
        path.len.push_back(d.Length());
        path.dir.push_back(d / path.len.back());
        path.nrm.push_back(path.dir.back().Perp());
    }
    path.joinSegs.assign(n, 0);
    for (int i = 1; i + 1 < n; ++i) {
        const float theta = std::atan2(path.dir[i - 1].Cross(path.dir[i]), path.dir[i - 1].Dot(path.dir[i]));
        if (std::fabs(theta) >= 0.02f) path.joinSegs[i] = roundJoins ? ArcSegments(maxR, theta) : 1;
    }
    path.capSegs = roundCaps ? std::max(2, MeshBatch::CircleSegments(maxR) / 2) : 1;

    // A glow below an opaque layer only needs its rings.
    const bool opaqueLine = std::all_of(path.col.begin(), path.col.end(), [](Color c) { return c.a == 255; });
    if (glowPx > 0) {
        const bool hidden = outlinePx > 0 ? border.a == 255 : opaqueLine;
        // A hidden body starts the rings under the fringe of the layer above, leaving no seam.
        const float base = outlinePx - (hidden ? kFeather * 0.5f : 0.0f);
        Stroke(
            batch, path, base, {{outlinePx + glowPx * 0.4f, 0.4f}, {outlinePx + glowPx, 0.0f}},
            [&](int) { return glow; }, !hidden);
    }
    if (outlinePx > 0)
        Stroke(batch, path, outlinePx - kFeather * 0.5f, {{outlinePx + kFeather * 0.5f, 0.0f}},
               [&](int) { return border; });
    Stroke(batch, path, -kFeather * 0.5f, {{kFeather * 0.5f, 0.0f}}, [&](int i) { return path.col[i]; });
    batch.Flush(ctx.painter);
}

bool LineRenderer::HitTest(Vec2 world) const {
    if (points_.empty()) return false;
    const Vec2 p = PointsToWorld().Inverse().Apply(world);
    if (points_.size() == 1) return (p - points_[0]).Length() <= WidthAt(0) * 0.5f;
    float total = 0;
    for (size_t i = 1; i < points_.size(); ++i) total += (points_[i] - points_[i - 1]).Length();
    float along = 0;
    for (size_t i = 1; i < points_.size(); ++i) {
        float t;
        const float seg = (points_[i] - points_[i - 1]).Length();
        const float d = SegmentDistance(p, points_[i - 1], points_[i], &t);
        const float s = total > 0 ? (along + seg * t) / total : 0;
        if (d <= WidthAt(s) * 0.5f) return true;
        along += seg;
    }
    return false;
}

void LineRenderer::HashState(std::uint64_t& h) const {
    Graphic::HashState(h);
    HashValue(h, points_.size());
    if (!points_.empty()) HashBytes(h, points_.data(), points_.size() * sizeof(Vec2));
    HashValue(h, startWidth);
    HashValue(h, endWidth);
    HashValue(h, startColor);
    HashValue(h, endColor);
    HashValue(h, roundCaps);
    HashValue(h, roundJoins);
    HashValue(h, useWorldSpace);
    HashValue(h, outlineWidth);
    HashValue(h, outlineColor);
    HashValue(h, glowWidth);
    HashValue(h, glowColor);
}

}  // namespace qb
