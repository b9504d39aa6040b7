#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qb {

// Letter-level helpers for undiacritised Arabic words as the levels store them.
class ArabicText {
public:
    // One slot per letter from hamza (U+0621) to yeh (U+064A).
    static constexpr char32_t kFirstLetter = U'\u0621';
    static constexpr std::size_t kLetterSlots = 0x064A - 0x0621 + 1;
    using LetterCounts = std::array<std::uint8_t, kLetterSlots>;

    static std::u32string decode(std::string_view utf8);
    static std::string encode(std::u32string_view text);

    // Drops diacritics and tatweel, maps the Persian yeh and keheh to the Arabic
    // letters and trims white space. Hamza forms, teh marbuta and alef maqsura are kept
    // as they are: folding them would merge distinct words.
    static std::u32string normalise(std::u32string_view text);

    static bool isLetter(char32_t c);
    // True when the word is not empty and every character is an Arabic letter.
    static bool isWord(std::u32string_view word);

    static LetterCounts countLetters(std::u32string_view word);
    // True when `word` can be spelled from `wheel` using each tile at most once.
    static bool formable(const LetterCounts& word, const LetterCounts& wheel);

    // Folds the letter variants that spelling on the web mixes up (أ إ آ → ا, ة → ه,
    // ى → ي). Used only to match the blocklist, never to store words.
    static std::u32string foldForMatching(std::u32string_view word);
};

}  // namespace qb
