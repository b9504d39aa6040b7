/*
 * Holds stateless helpers for label text, transforms, colours and random variation. Text goes
 * through the shaper and then through IndicDigits, which catches the digits left over. The
 * world-position setters read the whole position and write it back, while the local ones change a
 * single field in place. Delta and DeltaPercent draw from the shared random engine through
 * Uniform.
 */
#include "ui/PluginExtension.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

#include "platform/ArabicShaper.h"
#include "platform/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/Graphic.h"

namespace qb {

namespace {

std::mt19937& DeltaRandom() { return Random::Engine(); }

// The distribution needs ordered bounds, and DeltaPercent passes them reversed for a negative
// number: -10 with 0.2 asks for 2 to -2.
float Uniform(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    if (lo == hi) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(DeltaRandom());
}

}  // namespace

std::string PluginExtension::ConvertArabicNumerals(std::string_view source) {
    // Second digit step: any Western digit the shaper left becomes Arabic-Indic.
    return IndicDigits(ArabicShaper::Shape(source, true, true));
}

std::string PluginExtension::IndicDigits(std::string text) {
    // U+06F0 + d (UTF-8 DB B0 .. DB B9).
    size_t digits = 0;
    // Each digit grows from one byte to two, so the count gives the exact final size, and text
    // without digits returns unchanged.
    for (char c : text) digits += (c >= '0' && c <= '9');
    if (digits == 0) return text;
    std::string out;
    out.reserve(text.size() + digits);
    for (char c : text) {
        // Testing single bytes works in UTF-8, since the bytes of a multi-byte character are all
        // 0x80 or higher.
        if (c >= '0' && c <= '9') {
            out.push_back(static_cast<char>(0xDB));
            // For '7' the second byte is B0 + 7 = B7, giving U+06F7.
            out.push_back(static_cast<char>(0xB0 + (c - '0')));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string PluginExtension::ConvertArabicNumerals(const char* source) {
    // Building a string_view from a null pointer is undefined, so the check has to come first.
    if (source == nullptr) throw std::invalid_argument("ConvertArabicNumerals: text is null");
    return ConvertArabicNumerals(std::string_view(source));
}

std::string PluginExtension::ToArabicYeh(std::string_view text) {
    // "ی" U+06CC is DB 8C in UTF-8 and "ي" U+064A is D9 8A: same length, so
    // the replacement is done byte-wise in place.
    std::string out(text);
    // Stopping one byte early keeps the read of the pair inside the string.
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        if (static_cast<unsigned char>(out[i]) == 0xDB && static_cast<unsigned char>(out[i + 1]) == 0x8C) {
            out[i] = static_cast<char>(0xD9);
            out[i + 1] = static_cast<char>(0x8A);
            // Together with the loop's own step this moves past both replaced bytes.
            ++i;
        }
    }
    return out;
}

void PluginExtension::SetX(Transform& t, float x) {
    Vec3 p = t.position();
    p.x = x;
    t.SetPosition(p);
}
void PluginExtension::SetY(Transform& t, float y) {
    Vec3 p = t.position();
    p.y = y;
    t.SetPosition(p);
}
void PluginExtension::SetZ(Transform& t, float z) {
    Vec3 p = t.position();
    p.z = z;
    t.SetPosition(p);
}
// Keeps the current world z, so depth is unaffected by a 2D move.
void PluginExtension::SetPosition2D(Transform& t, Vec2 target) { t.SetPosition({target.x, target.y, t.position().z}); }
void PluginExtension::SetLocalX(Transform& t, float x) { t.localPosition.x = x; }
void PluginExtension::SetLocalY(Transform& t, float y) { t.localPosition.y = y; }
void PluginExtension::SetLocalZ(Transform& t, float z) { t.localPosition.z = z; }
void PluginExtension::MoveLocalX(Transform& t, float dx) { t.localPosition.x += dx; }
void PluginExtension::MoveLocalY(Transform& t, float dy) { t.localPosition.y += dy; }
void PluginExtension::MoveLocalZ(Transform& t, float dz) { t.localPosition.z += dz; }
void PluginExtension::MoveLocalXYZ(Transform& t, float dx, float dy, float dz) { t.localPosition += Vec3{dx, dy, dz}; }
void PluginExtension::SetLocalScaleX(Transform& t, float x) { t.localScale.x = x; }
void PluginExtension::SetLocalScaleY(Transform& t, float y) { t.localScale.y = y; }
void PluginExtension::SetLocalScaleZ(Transform& t, float z) { t.localScale.z = z; }

void PluginExtension::SetColorAlpha(Graphic& g, float a) {
    // Clamping before the cast keeps values above 1 from wrapping around in eight bits: 1.2 gives
    // 255. Rounding turns 0.5 into 128.
    g.color.a = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
}

void PluginExtension::LookAt2D(Transform& t, Vec3 target, float angle) {
    const Vec3 d = target - t.position();
    // 57.29578 converts radians to degrees. With angle 0, a target straight above gives 90 - 90 =
    // 0 and one straight to the right gives -90.
    const float world = std::atan2(d.y, d.x) * 57.29578f + angle - 90.0f;
    const Transform* parent = t.parent();
    const float parentRotation = parent ? parent->WorldMatrix().RotationDeg() : 0.0f;
    // The stored rotation is relative to the parent, so the parent's share is taken off: a world
    // angle of 0 under a parent turned by 30 becomes -30.
    t.localRotation = world - parentRotation;
}

void PluginExtension::LookAt2D(Transform& t, const Transform& target, float angle) {
    LookAt2D(t, target.position(), angle);
}

// A count of zero or less runs nothing.
void PluginExtension::Times(int count, const std::function<void()>& action) {
    for (int i = 0; i < count; ++i) action();
}

float PluginExtension::Delta(float number, float delta) { return number + Uniform(-delta, delta); }

// 200 with 0.1 gives a value from about 180 to 220.
float PluginExtension::DeltaPercent(float number, float percent) {
    return number + Uniform(-number * percent, number * percent);
}

}  // namespace qb
