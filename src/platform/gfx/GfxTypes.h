#pragma once
// Small value types shared by the drawing layer. Pixel coordinates: origin top-left, y down.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace qb {

inline constexpr float kPi = std::numbers::pi_v<float>;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    constexpr float Cross(Vec2 o) const { return x * o.y - y * o.x; }
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float LengthSquared() const { return x * x + y * y; }
    Vec2 Normalized() const {
        const float len = Length();
        return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{0.0f, 0.0f};
    }
    // Rotated 90 degrees: in y-down pixel space this points to the right of the direction of travel.
    constexpr Vec2 Perp() const { return {-y, x}; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr float Left() const { return x; }
    constexpr float Top() const { return y; }
    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr Vec2 Size() const { return {w, h}; }
    constexpr bool Empty() const { return w <= 0.0f || h <= 0.0f; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    // Grows (positive) or shrinks (negative) every side by d.
    constexpr RectF Expanded(float d) const { return {x - d, y - d, w + 2 * d, h + 2 * d}; }
    constexpr RectF Translated(Vec2 d) const { return {x + d.x, y + d.y, w, h}; }
    constexpr RectF Intersect(const RectF& o) const {
        const float l = std::max(x, o.x), t = std::max(y, o.y);
        const float r = std::min(x + w, o.x + o.w), b = std::min(y + h, o.y + o.h);
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
    }
    static constexpr RectF FromCenter(Vec2 c, Vec2 size) {
        return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    }
    constexpr bool operator==(const RectF&) const = default;
};

// 8-bit straight (not premultiplied) RGBA.
struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    // 0xRRGGBB or, with alpha, 0xRRGGBBAA via FromRGBA.
    static constexpr Color FromRGB(uint32_t rgb, uint8_t alpha = 255) {
        return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
    }
    static constexpr Color FromRGBA(uint32_t rgba) {
        return {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
    }
    // Float channels 0..1, clamped.
    static Color FromFloat(float r, float g, float b, float a = 1.0f) {
        auto c = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        return {c(r), c(g), c(b), c(a)};
    }
    constexpr Color WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    // Alpha multiplied by f (0..1).
    Color Faded(float f) const { return {r, g, b, uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * a))}; }
    // Towards white (t > 0) or black (t < 0), t in -1..1.
    Color Shaded(float t) const {
        auto ch = [t](uint8_t v) {
            const float f = t >= 0 ? v + (255.0f - v) * t : v * (1.0f + t);
            return uint8_t(std::lround(std::clamp(f, 0.0f, 255.0f)));
        };
        return {ch(r), ch(g), ch(b), a};
    }
    static Color Lerp(Color p, Color q, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        auto m = [t](uint8_t u, uint8_t v) { return uint8_t(std::lround(u + (float(v) - float(u)) * t)); };
        return {m(p.r, q.r), m(p.g, q.g), m(p.b, q.b), m(p.a, q.a)};
    }
    constexpr bool operator==(const Color&) const = default;
};

// Channel-wise product (tinting).
constexpr Color Multiply(Color a, Color b) {
    auto m = [](uint8_t x, uint8_t y) { return uint8_t((int(x) * int(y) + 127) / 255); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// How Painter::DrawTextureFill reveals an image (numbering as in common engines' image fill).
enum class FillMethod : int {
    Horizontal = 0,  // from the left edge
    Vertical = 1,    // from the bottom edge
    Radial90 = 2,    // around the bottom-left corner, from the top edge clockwise
    Radial180 = 3,   // around the bottom centre, from the left clockwise over the top
    Radial360 = 4,   // around the centre, from 12 o'clock clockwise
};

}  // namespace qb
