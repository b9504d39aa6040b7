#pragma once
#include <cstdint>

#include <string>
#include <string_view>

namespace qb {

// Turns logical-order Arabic (UTF-8) into what a left-to-right label can draw:
// letters joined into their presentation forms (lam-alef as one ligature),
// every line put into display order (right-to-left base, Latin/number runs keep
// their own order, brackets mirrored), optional diacritics, optional
// Arabic-Indic digits. Lines are split at LF, CR or CRLF and shaped one by one;
// the line breaks are kept as they were.
//
// A line that is already shaped (it holds presentation forms and no Arabic
// letter in its base form) is taken to be in display order already and only has
// its digits converted, so shaping twice gives the same text as shaping once.
//
// Built on FriBidi. Zero-width fillers and bidi control characters, which fonts
// do not draw, are removed from the output. Invalid UTF-8 becomes U+FFFD.
class ArabicShaper {
public:
    static std::string Shape(std::string_view text, bool showTashkeel = true, bool useHinduNumbers = true);

    // A missing text is an error: throws std::invalid_argument for nullptr.
    static std::string Shape(const char* text, bool showTashkeel = true, bool useHinduNumbers = true);

    static std::u32string Shape(std::u32string_view text, bool showTashkeel = true, bool useHinduNumbers = true);

    // UTF-8 <-> UTF-32 helpers (invalid input bytes become U+FFFD).
    // How many texts this thread has shaped (for measuring that unchanged labels cost nothing).
    static std::uint64_t ShapeCalls();
    static std::u32string ToUtf32(std::string_view utf8);
    static std::string ToUtf8(std::u32string_view utf32);
    static void AppendUtf8(std::string& out, char32_t c);
};

}  // namespace qb
