/*
 * Moves its object to the position stored at a letter's index, taking a string's first character;
 * a letter without one leaves it in place.
 */
#include "ui/TextFontFixer.h"

#include "platform/ArabicShaper.h"
#include "platform/core/Transform.h"

namespace qb {

void TextFontFixer::FixTextFont(char32_t letter) {
    const size_t i = arabicLeter.find(letter);
    if (i == std::u32string::npos || i >= Pos.size()) return;
    transform().localPosition = Pos[i];
}

void TextFontFixer::FixTextFont(std::string_view letter) {
    const std::u32string chars = ArabicShaper::ToUtf32(letter);
    if (!chars.empty()) FixTextFont(chars[0]);
}

}  // namespace qb
