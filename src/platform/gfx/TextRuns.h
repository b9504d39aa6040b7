#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// One piece of a line handed to the font: text in logical order, the direction the font lays
// it out in and the OpenType script tag it shapes with.
struct TextRun {
    std::string text;
    bool rtl = false;
    std::string script;  // "Arab", "Latn" or "Zyyy"

    bool operator==(const TextRun&) const = default;
};

// Labels hold display text: Arabic joined into presentation forms and the line already in
// visual order (see ArabicShaper). Fonts draw Arabic best from plain letters, right to left,
// with the Arabic script, where their own contextual forms and ligatures apply. Split turns a
// display line back into that: the runs of the line from left to right, Arabic runs back in
// logical order with their letters restored (lam-alef ligatures become lam + alef) and brackets
// un-mirrored (the font mirrors them again). Where the given forms join differently from how
// the plain letters would, a zero-width joiner or non-joiner keeps the given joining. Number
// and Latin runs stay left to right. A line still holding unshaped Arabic letters is shaped
// first, so logical text draws right as well.
class TextRuns {
public:
    static std::vector<TextRun> Split(std::string_view displayLine);
};

}  // namespace qb
