#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/SubtractiveRandom.h"

namespace qb {

class Graphic;
class Transform;

// Small helpers used all over the game: the text conversion every label goes
// through, the seeded shuffle behind level letter orders, and transform/number
// conveniences.
class PluginExtension {
public:
    // Shapes Arabic into display form (joined letters, display order, Arabic-Indic
    // digits), then turns any Western digit still left into an extended
    // Arabic-Indic digit (U+06F0..U+06F9).
    static std::string ConvertArabicNumerals(std::string_view source);
    // A missing text is an error: throws std::invalid_argument for nullptr.
    static std::string ConvertArabicNumerals(const char* source);
    // The conversion's second step: Western digits become the extended Arabic-Indic digits
    // U+06F0..U+06F9, nothing else changes. Labels get their digits from the shaper instead.
    static std::string IndicDigits(std::string text);

    // Replaces every Persian yeh "ی" by the Arabic yeh "ي" (done before shaping
    // texts that may have been typed or stored with the Persian letter).
    static std::string ToArabicYeh(std::string_view text);

    // Shuffles in place. With a seed the order is fixed for that seed on every
    // device; without one it varies from run to run.
    template <class T>
    static void Shuffle(std::vector<T>& list, std::optional<int> seed = std::nullopt) {
        SubtractiveRandom random = seed ? SubtractiveRandom(*seed) : SubtractiveRandom();
        auto n = static_cast<int32_t>(list.size());
        while (n > 1) {
            const int32_t k = random.Next(n);
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    // World position, one coordinate at a time.
    static void SetX(Transform& t, float x);
    static void SetY(Transform& t, float y);
    static void SetZ(Transform& t, float z);
    // World position becomes (target.x, target.y, current z).
    static void SetPosition2D(Transform& t, Vec2 target);
    static void SetLocalX(Transform& t, float x);
    static void SetLocalY(Transform& t, float y);
    static void SetLocalZ(Transform& t, float z);
    static void MoveLocalX(Transform& t, float dx);
    static void MoveLocalY(Transform& t, float dy);
    static void MoveLocalZ(Transform& t, float dz);
    static void MoveLocalXYZ(Transform& t, float dx, float dy, float dz);
    static void SetLocalScaleX(Transform& t, float x);
    static void SetLocalScaleY(Transform& t, float y);
    static void SetLocalScaleZ(Transform& t, float z);
    // Keeps the colour, sets alpha (0..1).
    static void SetColorAlpha(Graphic& g, float a);
    // Turns about z only so that the object faces target, offset by `angle` degrees:
    // world rotation = atan2(d.y, d.x) * 57.29578 + angle - 90, d = target - position.
    static void LookAt2D(Transform& t, Vec3 target, float angle = 0);
    static void LookAt2D(Transform& t, const Transform& target, float angle = 0);

    static void Times(int count, const std::function<void()>& action);

    // number plus a uniform random value in [-delta, delta].
    static float Delta(float number, float delta);
    // number plus a uniform random value in [-number*percent, number*percent].
    static float DeltaPercent(float number, float percent);
};

}  // namespace qb
