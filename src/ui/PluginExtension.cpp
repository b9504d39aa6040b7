#include "ui/PluginExtension.h"

#include <random>
#include <stdexcept>

#include "platform/ArabicShaper.h"

namespace qb {

namespace {

std::mt19937& DeltaRandom() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

float Uniform(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    if (lo == hi) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(DeltaRandom());
}

}  // namespace

std::string PluginExtension::ConvertArabicNumerals(std::string_view source) {
    std::string shaped = ArabicShaper::Shape(source, true, true);
    // Second digit step: any Western digit the shaper left becomes U+06F0 + d
    // (UTF-8 DB B0 .. DB B9).
    size_t digits = 0;
    for (char c : shaped) digits += (c >= '0' && c <= '9');
    if (digits == 0) return shaped;
    std::string out;
    out.reserve(shaped.size() + digits);
    for (char c : shaped) {
        if (c >= '0' && c <= '9') {
            out.push_back(static_cast<char>(0xDB));
            out.push_back(static_cast<char>(0xB0 + (c - '0')));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string PluginExtension::ConvertArabicNumerals(const char* source) {
    if (source == nullptr) throw std::invalid_argument("ConvertArabicNumerals: text is null");
    return ConvertArabicNumerals(std::string_view(source));
}

std::string PluginExtension::ToArabicYeh(std::string_view text) {
    // "ی" U+06CC is DB 8C in UTF-8 and "ي" U+064A is D9 8A: same length, so
    // the replacement is done byte-wise in place.
    std::string out(text);
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        if (static_cast<unsigned char>(out[i]) == 0xDB && static_cast<unsigned char>(out[i + 1]) == 0x8C) {
            out[i] = static_cast<char>(0xD9);
            out[i + 1] = static_cast<char>(0x8A);
            ++i;
        }
    }
    return out;
}

void PluginExtension::Times(int count, const std::function<void()>& action) {
    for (int i = 0; i < count; ++i) action();
}

float PluginExtension::Delta(float number, float delta) { return number + Uniform(-delta, delta); }

float PluginExtension::DeltaPercent(float number, float percent) {
    return number + Uniform(-number * percent, number * percent);
}

}  // namespace qb
