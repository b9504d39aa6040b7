#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/SubtractiveRandom.h"

namespace qb {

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

    static void Times(int count, const std::function<void()>& action);

    // number plus a uniform random value in [-delta, delta].
    static float Delta(float number, float delta);
    // number plus a uniform random value in [-number*percent, number*percent].
    static float DeltaPercent(float number, float percent);
};

}  // namespace qb
