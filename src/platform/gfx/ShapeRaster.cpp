#include "platform/gfx/ShapeRaster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qb {

namespace {

float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Colour between a and b (t clamped to 0..1), rounded to nearest.
Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [t](uint8_t u, uint8_t v) { return uint8_t(float(u) + (float(v) - float(u)) * t + 0.5f); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Signed distance from p to a rounded box centred at the origin (half size b, corner radius r).
float RoundBox(Vec2 p, Vec2 b, float r) {
    const float qx = std::fabs(p.x) - b.x + r, qy = std::fabs(p.y) - b.y + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::min(std::max(qx, qy), 0.0f) + std::sqrt(ox * ox + oy * oy) - r;
}

}  // namespace

ShapeRaster::ShapeRaster(int w, int h, Vec2 origin)
    : w_(std::max(0, w)), h_(std::max(0, h)), origin_(origin), px_(size_t(w_) * size_t(h_), 0u) {}

void ShapeRaster::Put(int x, int y, Color c, float cover) {
    const float a = c.a * cover;
    if (a <= 0.0f) return;
    const uint32_t alpha = uint32_t(std::min(255.0f, a) + 0.5f);
    if (alpha == 0) return;
    px_[size_t(y) * size_t(w_) + size_t(x)] = (alpha << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

template <typename F>
void ShapeRaster::Each(F&& f) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) f(x, y, Vec2{origin_.x + x + 0.5f, origin_.y + y + 0.5f});
}

namespace {
// How far a computed value may stray from the true one, in pixels of distance: far above float
// rounding at canvas coordinates, far below a pixel.
constexpr float kSlack = 0.05f;

uint32_t Packed(Color c, float cover) {
    const float a = c.a * cover;
    if (a <= 0.0f) return 0;
    const uint32_t alpha = uint32_t(std::min(255.0f, a) + 0.5f);
    if (alpha == 0) return 0;
    return (alpha << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}
}  // namespace

template <typename V, typename S, typename E>
void ShapeRaster::Spans(float slope, float clear, float full, V&& value, S&& solid, E&& exact) {
    // A value that moves at most `slope` per pixel keeps to its side of a threshold it is d
    // away from for d / slope pixels along the row.
    const float perPixel = std::max(slope, 1e-6f);
    for (int y = 0; y < h_; ++y) {
        const float py = origin_.y + y + 0.5f;
        uint32_t* row = px_.data() + size_t(y) * size_t(w_);
        bool haveSolid = false;
        uint32_t fill = 0;
        for (int x = 0; x < w_;) {
            const float v = value(x, y, Vec2{origin_.x + x + 0.5f, py});
            if (v >= clear) {
                const float run = (v - clear) / perPixel - kSlack;
                x += 1 + (run >= 1.0f ? int(std::min(run, float(w_))) : 0);
            } else if (v <= full) {
                if (!haveSolid) {
                    fill = solid(y);
                    haveSolid = true;
                }
                const float run = (full - v) / perPixel - kSlack;
                const int end = std::min(w_, x + 1 + (run >= 1.0f ? int(std::min(run, float(w_))) : 0));
                if (fill) std::fill(row + x, row + end, fill);
                x = end;
            } else {
                exact(x, y, v);
                ++x;
            }
        }
    }
}

void ShapeRaster::RoundedRect(const RectF& r, float radius, Color top, Color bottom) {
    const Vec2 c = r.Center(), b{r.w * 0.5f, r.h * 0.5f};
    radius = std::clamp(radius, 0.0f, std::min(b.x, b.y));
    // Shapes thinner than a pixel fade by their size rather than vanish.
    const float thin = std::min(1.0f, r.w) * std::min(1.0f, r.h);
    auto rowColour = [&](int y) {
        const float py = origin_.y + y + 0.5f;
        return top == bottom ? top : Mix(top, bottom, (py - r.y) / r.h);
    };
    Spans(
        1.0f, 0.5f + kSlack, -0.5f - kSlack, [&](int, int, Vec2 p) { return RoundBox(p - c, b, radius); },
        [&](int y) { return Packed(rowColour(y), thin); },
        [&](int x, int y, float d) {
            const float cover = Cover(d) * thin;
            if (cover > 0.0f) Put(x, y, rowColour(y), cover);
        });
}

void ShapeRaster::RoundedRectStroke(const RectF& r, float radius, float width, Color col) {
    const Vec2 c = r.Center(), b{r.w * 0.5f, r.h * 0.5f};
    radius = std::clamp(radius, 0.0f, std::min(b.x, b.y));
    const float hw = std::max(width, 1.0f) * 0.5f, fade = std::min(width, 1.0f);
    Spans(
        1.0f, 0.5f + kSlack, -0.5f - kSlack,
        [&](int, int, Vec2 p) { return std::fabs(RoundBox(p - c, b, radius)) - hw; },
        [&](int) { return Packed(col, fade); },
        [&](int x, int y, float d) {
            const float cover = Cover(d) * fade;
            if (cover > 0.0f) Put(x, y, col, cover);
        });
}

namespace {

// The blurred edge's falloff over t = distance / blur in -0.5..0.5 (a Gaussian's integral,
// sigma = blur / 5), tabulated: erfc per pixel is the slow part of a shadow.
float EdgeFalloff(float t) {
    constexpr int kSteps = 256;
    static const std::vector<float> table = [] {
        auto raw = [](float u) { return 0.5f * std::erfc(u * 2.5f * std::numbers::sqrt2_v<float>); };
        const float hi = raw(-0.5f), lo = raw(0.5f);
        std::vector<float> v(kSteps + 1);
        for (int i = 0; i <= kSteps; ++i)  // stretched to run exactly from 1 to 0
            v[size_t(i)] = (raw(float(i) / kSteps - 0.5f) - lo) / (hi - lo);
        return v;
    }();
    const float x = std::clamp(t + 0.5f, 0.0f, 1.0f) * kSteps;
    const int i = std::min(int(x), kSteps - 1);
    return table[size_t(i)] + (table[size_t(i) + 1] - table[size_t(i)]) * (x - float(i));
}

}  // namespace

void ShapeRaster::Shadow(const RectF& r, float radius, float blur, Color col) {
    const Vec2 c = r.Center(), b{r.w * 0.5f, r.h * 0.5f};
    radius = std::clamp(radius, 0.0f, std::min(b.x, b.y));
    blur = std::max(blur, 1.0f);
    const float slack = kSlack / blur;
    Spans(
        1.0f / blur, 0.5f + slack, -0.5f - slack, [&](int, int, Vec2 p) { return RoundBox(p - c, b, radius) / blur; },
        [&](int) { return Packed(col, 1.0f); },
        [&](int x, int y, float t) {
            if (t >= 0.5f) return;
            const float cover = t <= -0.5f ? 1.0f : EdgeFalloff(t);
            Put(x, y, col, cover);
        });
}

void ShapeRaster::Circle(Vec2 c, float r, Color inner, Color outer) {
    const float thin = std::min(1.0f, 2.0f * r);
    const bool flat = inner == outer;
    auto paint = [&](int x, int y, float dist) {
        const float cover = Cover(dist - r) * thin;
        if (cover <= 0.0f) return;
        Put(x, y, flat ? inner : Mix(inner, outer, r > 0 ? dist / r : 1.0f), cover);
    };
    if (!flat) {
        // A gradient changes at every pixel: each row is worked out in one pass without
        // branches (the same sums as `paint`; a pixel left empty there is 0 here).
        const float ox = origin_.x, cx = c.x;
        const float ir = inner.r, ig = inner.g, ib = inner.b, ia = inner.a;
        const float dr = float(outer.r) - ir, dg = float(outer.g) - ig, db = float(outer.b) - ib,
                    da = float(outer.a) - ia;
        for (int y = 0; y < h_; ++y) {
            const float dy = origin_.y + float(y) + 0.5f - c.y;
            // Only the pixels that can be reached: the rest of the row stays empty.
            const float reach2 = (r + 1.5f) * (r + 1.5f) - dy * dy;
            if (reach2 <= 0.0f) continue;
            const float half = std::sqrt(reach2) + 1.0f;
            const int x0 = std::max(0, int(std::floor(c.x - half - origin_.x)));
            const int x1 = std::min(w_, int(std::ceil(c.x + half - origin_.x)) + 1);
            uint32_t* row = px_.data() + size_t(y) * size_t(w_);
            // Channel sums lie in 0.5..255.5, so a truncation to int is the one to 8 bits.
            for (int x = x0; x < x1; ++x) {
                const float dx = ox + float(x) + 0.5f - cx;
                const float dist = std::sqrt(dx * dx + dy * dy);
                const float cover = std::clamp(0.5f - (dist - r), 0.0f, 1.0f) * thin;
                const float t = std::clamp(r > 0 ? dist / r : 1.0f, 0.0f, 1.0f);
                const int cr = int(ir + dr * t + 0.5f), cg = int(ig + dg * t + 0.5f), cb = int(ib + db * t + 0.5f);
                const float a = float(int(ia + da * t + 0.5f)) * cover;
                const uint32_t alpha = a <= 0.0f ? 0u : uint32_t(int(std::min(255.0f, a) + 0.5f));
                row[x] = alpha == 0 ? 0u : (alpha << 24) | uint32_t((cr << 16) | (cg << 8) | cb);
            }
        }
        return;
    }
    Spans(
        1.0f, r + 0.5f + kSlack, r - 0.5f - kSlack, [&](int, int, Vec2 p) { return (p - c).Length(); },
        [&](int) { return Packed(inner, thin); }, paint);
}

void ShapeRaster::Ring(Vec2 c, float r, float width, Color col) {
    const float hw = std::max(width, 1.0f) * 0.5f, fade = std::min(width, 1.0f);
    Spans(
        1.0f, 0.5f + kSlack, -0.5f - kSlack, [&](int, int, Vec2 p) { return std::fabs((p - c).Length() - r) - hw; },
        [&](int) { return Packed(col, fade); },
        [&](int x, int y, float d) {
            const float cover = Cover(d) * fade;
            if (cover > 0.0f) Put(x, y, col, cover);
        });
}

void ShapeRaster::Pie(Vec2 c, float r, float startDeg, float sweepDeg, Color col) {
    sweepDeg = std::clamp(sweepDeg, 0.0f, 360.0f);
    const float mid = (startDeg + sweepDeg * 0.5f) * kPi / 180.0f;
    const float aperture = sweepDeg * 0.5f * kPi / 180.0f;
    const Vec2 dir{std::sin(mid), -std::cos(mid)};  // the sector's middle, in y-down pixels
    const Vec2 side{-dir.y, dir.x};
    const Vec2 cs{std::sin(aperture), std::cos(aperture)};
    Each([&](int x, int y, Vec2 p) {
        const Vec2 d = p - c;
        // In the sector's own frame (its middle along +y), mirrored onto one side.
        const Vec2 q{std::fabs(d.Dot(side)), d.Dot(dir)};
        const float l = q.Length() - r;
        const Vec2 onEdge = cs * std::clamp(q.Dot(cs), 0.0f, r);
        const float m = (q - onEdge).Length();
        const float s = cs.y * q.x - cs.x * q.y;
        const float dist = std::max(l, s > 0 ? m : -m);
        const float cover = Cover(dist);
        if (cover > 0.0f) Put(x, y, col, cover);
    });
}

void ShapeRaster::Polygon(const std::vector<Vec2>& v, Color col) {
    const size_t n = v.size();
    if (n < 3) return;
    // The signed distance to the outline, negative inside.
    auto signedDistance = [&](int, int, Vec2 p) {
        float d2 = (p - v[0]).LengthSquared();
        bool inside = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 e = v[j] - v[i], w = p - v[i];
            const float t = std::clamp(w.Dot(e) / std::max(e.Dot(e), 1e-12f), 0.0f, 1.0f);
            d2 = std::min(d2, (w - e * t).LengthSquared());
            const bool a = p.y >= v[i].y, b = p.y<v[j].y, c = e.x * w.y> e.y * w.x;
            if ((a && b && c) || (!a && !b && !c)) inside = !inside;
        }
        return inside ? -std::sqrt(d2) : std::sqrt(d2);
    };
    Spans(
        1.0f, 0.5f + kSlack, -0.5f - kSlack, signedDistance, [&](int) { return Packed(col, 1.0f); },
        [&](int x, int y, float d) {
            const float cover = Cover(d);
            if (cover > 0.0f) Put(x, y, col, cover);
        });
}

void ShapeRaster::Polyline(const std::vector<Vec2>& pts, float width, Color col, bool roundCaps) {
    const size_t n = pts.size();
    if (n == 0) return;
    const float hw = std::max(width, 1.0f) * 0.5f, fade = std::min(width, 1.0f);
    const float reach = hw + 0.5f;  // beyond this a pixel gets nothing
    struct Seg {
        Vec2 a, d;  // start, direction (unit)
        float len;
        bool buttStart, buttEnd;
    };
    std::vector<Seg> segs;
    for (size_t i = 0; i + 1 < n || (n == 1 && i == 0); ++i) {
        const Vec2 a = pts[i], b = n == 1 ? pts[0] : pts[i + 1];
        const float len = (b - a).Length();
        segs.push_back(
            {a, len > 1e-6f ? (b - a) / len : Vec2{1, 0}, len, !roundCaps && i == 0, !roundCaps && i + 2 == n});
    }
    // Distance from p to the stroke's centre line, ends squared off where the caps are butt.
    auto distance = [&](const Seg& s, Vec2 p) {
        const Vec2 w = p - s.a;
        const float t = w.Dot(s.d);
        const float perp = std::fabs(w.Cross(s.d));
        if (t < 0) return s.buttStart ? std::max(perp, hw - t) : w.Length();
        if (t > s.len) return s.buttEnd ? std::max(perp, hw + t - s.len) : (w - s.d * s.len).Length();
        return perp;
    };
    // Row by row: each segment only visits the pixels within reach of it on that row, and every
    // pixel keeps the smallest distance found.
    std::vector<float> row(size_t(w_), 1e30f);
    for (int y = 0; y < h_; ++y) {
        const float py = origin_.y + y + 0.5f;
        int lo = w_, hi = -1;
        for (const Seg& s : segs) {
            const float y0 = std::min(s.a.y, s.a.y + s.d.y * s.len), y1 = std::max(s.a.y, s.a.y + s.d.y * s.len);
            if (py < y0 - reach || py > y1 + reach) continue;
            float t0 = 0, t1 = s.len;
            if (std::fabs(s.d.y) > 1e-6f) {
                float ta = (py - reach - s.a.y) / s.d.y, tb = (py + reach - s.a.y) / s.d.y;
                if (ta > tb) std::swap(ta, tb);
                t0 = std::max(t0, ta);
                t1 = std::min(t1, tb);
            }
            const float xa = s.a.x + s.d.x * t0, xb = s.a.x + s.d.x * t1;
            const int x0 = std::max(0, int(std::floor(std::min(xa, xb) - reach - origin_.x)));
            const int x1 = std::min(w_ - 1, int(std::ceil(std::max(xa, xb) + reach - origin_.x)));
            for (int x = x0; x <= x1; ++x) {
                float& d = row[size_t(x)];
                d = std::min(d, distance(s, Vec2{origin_.x + x + 0.5f, py}));
            }
            lo = std::min(lo, x0);
            hi = std::max(hi, x1);
        }
        for (int x = lo; x <= hi; ++x) {
            float& d = row[size_t(x)];
            const float cover = Cover(d - hw) * fade;
            if (cover > 0.0f) Put(x, y, col, cover);
            d = 1e30f;
        }
    }
}

}  // namespace qb
