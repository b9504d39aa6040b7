/*
 * Paints soft discs and regular stars into masks of cover and shade, which the painter colours
 * when it draws them. Cone and Star first settle calls that have nothing to draw, step small radii
 * to quarter pixels and angles to whole degrees, and build a binary key from the shape's
 * parameters. They hand Painter::DrawMask that key, a box and a lambda that fills the mask. For a
 * star the lambda builds the outline, and StarField tells for each pixel where it lies between hub
 * and rim.
 */
#include "platform/fx/ParticleStamps.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/fx/MeshBatch.h"
#include "platform/gfx/Painter.h"

namespace qb {

namespace {

constexpr float kDeg = kPi / 180.0f;

uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Appends the raw bytes of v, so keys match only when the values are bit for bit the same. Suited
// to plain types without padding.
template <class T>
void Put(std::string& key, const T& v) {
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float SegmentDistance2(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float l2 = ab.LengthSquared();
    // The projection is clamped to the ends of the segment; an edge of zero length counts as the
    // point a.
    const float t = l2 > 0 ? std::clamp((p - a).Dot(ab) / l2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).LengthSquared();
}

// Cover and shade of a star around the origin, outline `v` (tips at even indices).
struct StarField {
    std::vector<Vec2> v;
    // The entries turn p into weights l1, l2 with p = l1 * a + l2 * b. For a = (2, 0), b = (0, 2)
    // they are 0.5, 0, 0, 0.5, so (1, 1) gets 0.5 + 0.5 = 1: on the edge.
    std::vector<float> inv;  // per fan triangle: the inverse of [v_i v_i+1], 4 entries
    bool fringe = true;

    explicit StarField(std::vector<Vec2> outline, bool withFringe) : v(std::move(outline)), fringe(withFringe) {
        // Read from v, because outline has already been moved from here.
        const size_t n = v.size();
        inv.resize(n * 4);
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = v[i], b = v[(i + 1) % n];
            const float det = Cross(a, b);
            const float k = std::fabs(det) > 1e-9f ? 1.0f / det : 0.0f;
            inv[i * 4 + 0] = b.y * k;
            inv[i * 4 + 1] = -b.x * k;
            inv[i * 4 + 2] = -a.y * k;
            inv[i * 4 + 3] = a.x * k;
        }
    }

    // Fan coordinate of p: 0 at the hub, 1 on the outline (beyond 1 outside). `sector` is the
    // fan triangle whose spokes hold p; the search starts from its last value (neighbouring
    // pixels mostly share one).
    float Gauge(Vec2 p, size_t& sector) const {
        if (p.LengthSquared() < 1e-12f) return 0;
        const size_t n = v.size();
        float best = -1e9f, gauge = 1e9f;
        size_t found = sector;
        // Both weights are non-negative only between a triangle's two spokes. If rounding puts p
        // just outside all of them, the triangle with the largest smaller weight is taken, so a
        // gauge is still found.
        for (size_t k = 0; k < n; ++k) {
            const size_t i = (sector + k) % n;
            const float l1 = inv[i * 4 + 0] * p.x + inv[i * 4 + 1] * p.y;
            const float l2 = inv[i * 4 + 2] * p.x + inv[i * 4 + 3] * p.y;
            if (std::min(l1, l2) > best) {
                best = std::min(l1, l2);
                gauge = l1 + l2;
                found = i;
            }
            if (best >= 0) break;  // on a spoke, either triangle
        }
        sector = found;
        return gauge;
    }

    // Distance from p (in `sector`, outside) to the outline, pixels: within a fringe's width of
    // it the nearest edge is the sector's own or a neighbour's.
    float Distance(Vec2 p, size_t sector) const {
        const size_t n = v.size();
        float e = 1e18f;
        // Adding n before taking 1 away keeps the unsigned index from wrapping below zero in
        // sector 0.
        for (size_t i : {sector + n - 1, sector, sector + 1})
            e = std::min(e, SegmentDistance2(p, v[i % n], v[(i + 1) % n]));
        return std::sqrt(e);
    }
};

void PaintStar(Painter::Mask& m, Vec2 centre, const StarField& star) {
    size_t sector = 0;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            const Vec2 p = m.PixelCentre(x, y) - centre;
            const float t = star.Gauge(p, sector);
            const size_t i = size_t(y) * size_t(m.w) + size_t(x);
            if (t <= 1.0f) {
                m.cover[i] = 255;
                m.shade[i] = Byte(t);
            } else if (star.fringe) {
                // Cover falls linearly from full at the outline to none kFeather pixels away, and
                // Byte clamps the negative values beyond. Shade stays at 255, so the fringe has
                // the rim colour.
                m.cover[i] = Byte(1.0f - star.Distance(p, sector) / MeshBatch::kFeather);
                m.shade[i] = 255;
            }
        }
}

// Writes cover only: Cone passes one colour for both hub and rim, so shade makes no difference. r
// must be above zero, which QuantizedRadius ensures.
void PaintCone(Painter::Mask& m, Vec2 centre, float r) {
    const float inv = 1.0f / r;
    if (r >= 3.0f) {
        for (int y = 0; y < m.h; ++y) {
            const float dy = m.origin.y + float(y) + 0.5f - centre.y;
            uint8_t* row = m.cover.data() + size_t(y) * size_t(m.w);
            for (int x = 0; x < m.w; ++x) {
                const float dx = m.origin.x + float(x) + 0.5f - centre.x;
                const float c = 1.0f - std::sqrt(dx * dx + dy * dy) * inv;
                row[x] = c > 0 ? uint8_t(c * 255.0f + 0.5f) : 0;
            }
        }
        return;
    }
    // Small cones are sampled 4 x 4 per pixel, so a dot smaller than a pixel still shows.
    constexpr int ss = 4;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            // A cone of radius 0.25 centred on a pixel is hit by four samples at distance 0.177,
            // worth 0.29 each; 1.17 / 16 gives a cover of 19.
            float sum = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const Vec2 q{m.origin.x + float(x) + (float(sx) + 0.5f) / float(ss),
                                 m.origin.y + float(y) + (float(sy) + 0.5f) / float(ss)};
                    sum += std::max(0.0f, 1.0f - (q - centre).Length() * inv);
                }
            m.cover[size_t(y) * size_t(m.w) + size_t(x)] = Byte(sum / float(ss * ss));
        }
}

}  // namespace

float ParticleStamps::QuantizedRadius(float r) {
    // Quarter pixels for small shapes, about 3% of the radius for large ones.
    const float step = std::max(0.25f, r / 32.0f);
    // 1.4 is 5.6 quarter steps, rounded to 6, giving 1.5. The lower bound keeps tiny radii from
    // rounding to zero.
    return std::max(0.25f, std::round(r / step) * step);
}

float ParticleStamps::QuantizedAngle(float deg, float period) {
    float a = std::fmod(deg, period);
    // fmod keeps the sign of deg: with a period of 72, -10 becomes 62.
    if (a < 0) a += period;
    a = std::round(a);
    // Rounding can reach the period, which is the same pose as 0: 71.7 of 72 rounds to 72 and
    // returns 0.
    return a >= period - 0.5f ? 0.0f : a;
}

bool ParticleStamps::Cone(Painter& painter, Vec2 centre, float r, Color color, bool additive) {
    if (!painter.CanDrawMasks()) return false;
    // True also means there was nothing to see, so the caller does not fall back to triangles.
    if (r <= 0.05f || color.a == 0) return true;
    const float q = QuantizedRadius(r);
    std::string key("pc");
    Put(key, q);
    return painter.DrawMask(
        key, centre, RectF::FromCenter(centre, {2 * q + 2, 2 * q + 2}),
        [&](Painter::Mask& m) { PaintCone(m, centre, q); }, color, color, additive);
}

bool ParticleStamps::Star(Painter& painter, Vec2 centre, float r, float tipDeg, int points, float inner, Color hub,
                          Color rim, bool fringe, bool additive) {
    if (!painter.CanDrawMasks()) return false;
    if (points < 2 || r <= 0.05f || (hub.a == 0 && rim.a == 0)) return true;
    const float q = QuantizedRadius(r);
    // A star looks the same after a turn of 360 / points, so a five-pointed one with its tip at 90
    // shares the mask for 18.
    const float angle = QuantizedAngle(tipDeg, 360.0f / float(points));
    std::string key("ps");
    // Colours stay out of the key, since the mask holds only cover and shade.
    Put(key, points);
    Put(key, inner);
    Put(key, q);
    Put(key, angle);
    Put(key, fringe);
    // Leaves room for the fringe outside the tips and a pixel to spare.
    const float reach = q + MeshBatch::kFeather + 1;
    return painter.DrawMask(
        key, centre, RectF::FromCenter(centre, {2 * reach, 2 * reach}),
        [&](Painter::Mask& m) {
            const Vec2 u{std::cos(angle * kDeg), std::sin(angle * kDeg)}, w{-u.y, u.x};
            std::vector<Vec2> outline;
            for (int i = 0; i < points * 2; ++i) {
                // Corners are 180 / points degrees apart, 36 for five points; even ones are tips,
                // odd ones inner corners.
                const float a = kPi * float(i) / float(points);
                const float rr = (i % 2 == 0 ? 1.0f : inner) * q;
                outline.push_back((u * std::cos(a) + w * std::sin(a)) * rr);
            }
            PaintStar(m, centre, StarField(std::move(outline), fringe));
        },
        hub, rim, additive);
}

}  // namespace qb
