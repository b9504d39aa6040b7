/*
 * Small value types for positions, rectangles and 2D transforms, with functions to interpolate and
 * clamp. TRS builds an Affine from a translation, an angle and a scale, the product chains
 * transforms, Apply maps a point through the result, and Inverse leads back.
 */
#pragma once
// Vector, colour and 2D affine helpers shared by the engine. Reference canvas units: origin at
// the centre of the screen, y up, 1080x1920 for a portrait phone.
#include <algorithm>
#include <cmath>

#include "platform/gfx/GfxTypes.h"

namespace qb {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use: a Vec2 can stand wherever a Vec3 is taken, at z = 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vec3 Normalized() const {
        float m = Magnitude();
        // A length of 1e-6 or less gives the zero vector instead of a division by almost nothing,
        // so the result is not always of length 1.
        return m > 1e-6f ? *this / m : Vec3{};
    }
    // t is not clamped: t = 1.5 goes half the distance past b.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// `current` moved by at most `maxStep` towards `target`, never past it.
inline float MoveTowards(float current, float target, float maxStep) {
    // From 2 towards 5 by 4 gives min(5, 6) = 5. A negative maxStep would move away from the
    // target.
    return current < target ? std::min(target, current + maxStep) : std::max(target, current - maxStep);
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Axis-aligned rectangle in y-up units: (x, y) is the lower-left corner.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + w, y + h}; }
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    // Edges count as inside, so a point on the border of two touching rectangles lies in both.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// 2D affine transform: [a c tx; b d ty].
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine TRS(Vec2 t, float rotDeg, Vec2 s) {
        float r = rotDeg * 3.14159265358979f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        // Scale applies first, then rotation, then translation. With 90 degrees and scale (2, 1),
        // the point (1, 0) lands on (0, 2) before t is added.
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // The right operand acts first: (A * B).Apply(p) equals A.Apply(B.Apply(p)), up to rounding.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine Inverse() const {
        float det = a * d - b * c;
        // A transform squashed flat, such as one with a zero scale, has no inverse; the identity
        // is returned instead.
        if (std::fabs(det) < 1e-12f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // This is the length of the transformed x axis, so the sign is lost: a scale of -2 reads as 2.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    float RotationDeg() const { return std::atan2(b, a) * 180.f / 3.14159265358979f; }
};

}  // namespace qb
