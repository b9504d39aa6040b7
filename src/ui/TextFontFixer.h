#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Component.h"

namespace qb {

// Nudges a letter's label to a per-letter local position (some letters sit
// off-centre in the font). Both lists come from scene data.
class TextFontFixer : public Component {
public:
    std::u32string arabicLeter;
    std::vector<Vec3> Pos;

    // Moves to Pos[i] for the first i where arabicLeter[i] == letter; otherwise nothing.
    void FixTextFont(char32_t letter);
    // The first character of a UTF-8 text.
    void FixTextFont(std::string_view letter);
};

}  // namespace qb
