#include "platform/ArabicShaper.h"

#include <fribidi.h>

#include <bitset>
#include <stdexcept>
#include <vector>

namespace qb {

namespace {
thread_local std::uint64_t tShapeCalls = 0;
}  // namespace

std::uint64_t ArabicShaper::ShapeCalls() { return tShapeCalls; }

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Working arrays reused between calls, so shaping a label allocates nothing
// once the arrays have grown to the longest line seen.
struct Scratch {
    std::vector<FriBidiChar> str;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    std::vector<FriBidiArabicProp> joining;

    void Reserve(size_t n) {
        if (types.size() < n) {
            types.resize(n);
            brackets.resize(n);
            levels.resize(n);
            joining.resize(n);
        }
    }
};

thread_local Scratch tScratch;

bool IsPresentationForm(char32_t c) { return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC); }

// Which characters of the Arabic block FriBidi replaces by a presentation form
// (found once by asking it), so that a line still holding one is not yet shaped.
std::bitset<256> ShapeableArabic() {
    std::bitset<256> set;
    for (char32_t c = 0x0600; c <= 0x06FF; ++c) {
        FriBidiChar str[3] = {0x0628, c, 0x0628};
        FriBidiCharType types[3];
        FriBidiLevel levels[3] = {1, 1, 1};
        FriBidiArabicProp props[3];
        fribidi_get_bidi_types(str, 3, types);
        fribidi_get_joining_types(str, 3, props);
        fribidi_join_arabic(types, 3, levels, props);
        fribidi_shape_arabic(FRIBIDI_FLAGS_ARABIC, levels, 3, props, str);
        if (str[1] != c) set.set(c - 0x0600);
    }
    return set;
}

bool IsBaseArabicLetter(char32_t c) {
    static const std::bitset<256> shapeable = ShapeableArabic();
    return c >= 0x0600 && c <= 0x06FF && shapeable.test(c - 0x0600);
}

bool IsTashkeel(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

// Characters that carry no glyph of their own: the filler FriBidi leaves where a
// lam-alef pair became one ligature, and bidi controls (already applied).
bool IsDropped(char32_t c) {
    return c == 0xFEFF || c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// Decodes UTF-8 [p, end) into out, which has room for end - p characters;
// returns the number written. Malformed sequences, overlong forms, surrogates
// and values above U+10FFFF each become one U+FFFD.
size_t DecodeUtf8(const unsigned char* p, const unsigned char* end, FriBidiChar* out) {
    FriBidiChar* o = out;
    while (p < end) {
        unsigned char b = *p;
        if (b < 0x80) {
            *o++ = b;
            ++p;
            continue;
        }
        int extra;
        char32_t c;
        char32_t min;
        if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, min = 0x10000;
        } else {
            *o++ = kReplacement;
            ++p;
            continue;
        }
        const unsigned char* q = p + 1;
        int got = 0;
        while (got < extra && q < end && (*q & 0xC0) == 0x80) {
            c = (c << 6) | (*q & 0x3F);
            ++q;
            ++got;
        }
        if (got < extra || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            *o++ = kReplacement;
            p = q;  // skip the lead byte and the continuation bytes it owned
            continue;
        }
        *o++ = c;
        p = q;
    }
    return static_cast<size_t>(o - out);
}

// Writes c as UTF-8 at o (room for 4 bytes); returns the end.
char* EncodeUtf8(char* o, char32_t c) {
    if (c < 0x80) {
        *o++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *o++ = static_cast<char>(0xC0 | (c >> 6));
        *o++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF) c = kReplacement;
        *o++ = static_cast<char>(0xE0 | (c >> 12));
        *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *o++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        *o++ = static_cast<char>(0xF0 | (c >> 18));
        *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *o++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        o = EncodeUtf8(o, kReplacement);
    }
    return o;
}

// Shapes one line held in s[0..len) in place; returns its new length.
size_t ShapeLine(FriBidiChar* s, size_t len, bool showTashkeel, bool useHinduNumbers) {
    if (!showTashkeel) {
        size_t w = 0;
        for (size_t i = 0; i < len; ++i)
            if (!IsTashkeel(s[i])) s[w++] = s[i];
        len = w;
    }

    bool hasPresentation = false;
    bool hasBase = false;
    bool hasOther = false;  // anything but ASCII letters, digits and spaces
    bool hasSpace = false;
    bool hasDigit = false;
    for (size_t i = 0; i < len; ++i) {
        const char32_t c = s[i];
        if (c >= 0x80) {
            hasPresentation |= IsPresentationForm(c);
            hasBase |= IsBaseArabicLetter(c);
            hasOther = true;
        } else if (c == ' ') {
            hasSpace = true;
        } else if (c >= '0' && c <= '9') {
            hasDigit = true;
        } else if (!((c | 0x20) >= 'a' && (c | 0x20) <= 'z')) {
            hasOther = true;  // punctuation may mirror or move
        }
    }
    const bool alreadyShaped = hasPresentation && !hasBase;

    // ASCII words keep their order in a right-to-left line, and so does a run of
    // letters and digits without spaces. Spaces next to a number, or at either end
    // of the line, take the line's direction, so those lines go through FriBidi.
    bool needsBidi = hasOther || (hasSpace && hasDigit);
    if (!needsBidi && len > 0 && (s[0] == ' ' || s[len - 1] == ' ')) needsBidi = true;

    if (needsBidi && !alreadyShaped && len > 0) {
        Scratch& sc = tScratch;
        sc.Reserve(len);
        const auto n = static_cast<FriBidiStrIndex>(len);
        FriBidiCharType* types = sc.types.data();
        FriBidiBracketType* brackets = sc.brackets.data();
        FriBidiLevel* levels = sc.levels.data();
        FriBidiArabicProp* joining = sc.joining.data();

        fribidi_get_bidi_types(s, n, types);
        fribidi_get_bracket_types(s, n, types, brackets);
        FriBidiParType base = FRIBIDI_PAR_RTL;
        if (fribidi_get_par_embedding_levels_ex(types, brackets, n, &base, levels) != 0) {
            const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
            fribidi_get_joining_types(s, n, joining);
            fribidi_join_arabic(types, n, levels, joining);
            fribidi_shape(flags, levels, n, joining, s);
            if (fribidi_reorder_line(flags, types, n, 0, base, levels, s, nullptr) == 0) {
                // Out of memory inside FriBidi: leave the line in logical order.
            }
        }
    }

    size_t w = 0;
    for (size_t i = 0; i < len; ++i) {
        char32_t c = s[i];
        if (c >= 0x80 && IsDropped(c)) continue;
        if (useHinduNumbers && c >= '0' && c <= '9') c = 0x0660 + (c - '0');
        s[w++] = c;
    }
    return w;
}

}  // namespace

void ArabicShaper::AppendUtf8(std::string& out, char32_t c) {
    char buf[4];
    out.append(buf, static_cast<size_t>(EncodeUtf8(buf, c) - buf));
}

std::u32string ArabicShaper::ToUtf32(std::string_view utf8) {
    std::vector<FriBidiChar> buf(utf8.size());
    auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = DecodeUtf8(p, p + utf8.size(), buf.data());
    return std::u32string(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(n));
}

std::string ArabicShaper::ToUtf8(std::u32string_view utf32) {
    std::string out;
    out.reserve(utf32.size() * 2);
    for (char32_t c : utf32) AppendUtf8(out, c);
    return out;
}

std::string ArabicShaper::Shape(std::string_view text, bool showTashkeel, bool useHinduNumbers) {
    tShapeCalls++;
    std::vector<FriBidiChar>& line = tScratch.str;
    if (line.size() < text.size()) line.resize(text.size());
    // Every character grows by at most a factor of three in bytes (one ASCII
    // byte can become a three-byte digit or U+FFFD; two-byte letters become
    // three-byte presentation forms).
    std::string out(text.size() * 3, '\0');
    char* o = out.data();
    auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (true) {
        const unsigned char* brk = p;
        while (brk < end && *brk != '\n' && *brk != '\r') ++brk;
        const size_t decoded = DecodeUtf8(p, brk, line.data());
        const size_t n = ShapeLine(line.data(), decoded, showTashkeel, useHinduNumbers);
        for (size_t i = 0; i < n; ++i) o = EncodeUtf8(o, line[i]);
        if (brk == end) break;
        // Keep the break exactly as written: LF, CR or CRLF.
        *o++ = static_cast<char>(*brk);
        if (*brk == '\r' && brk + 1 < end && brk[1] == '\n') {
            *o++ = '\n';
            ++brk;
        }
        p = brk + 1;
    }
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

std::string ArabicShaper::Shape(const char* text, bool showTashkeel, bool useHinduNumbers) {
    if (text == nullptr) throw std::invalid_argument("ArabicShaper::Shape: text is null");
    return Shape(std::string_view(text), showTashkeel, useHinduNumbers);
}

std::u32string ArabicShaper::Shape(std::u32string_view text, bool showTashkeel, bool useHinduNumbers) {
    tShapeCalls++;
    std::u32string out;
    out.reserve(text.size());
    std::vector<FriBidiChar> line;
    size_t pos = 0;
    while (true) {
        size_t brk = pos;
        while (brk < text.size() && text[brk] != U'\n' && text[brk] != U'\r') ++brk;
        line.assign(text.begin() + static_cast<std::ptrdiff_t>(pos), text.begin() + static_cast<std::ptrdiff_t>(brk));
        const size_t n = ShapeLine(line.data(), line.size(), showTashkeel, useHinduNumbers);
        out.append(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(n));
        if (brk == text.size()) break;
        out.push_back(text[brk]);
        if (text[brk] == U'\r' && brk + 1 < text.size() && text[brk + 1] == U'\n') {
            out.push_back(U'\n');
            ++brk;
        }
        pos = brk + 1;
    }
    return out;
}

}  // namespace qb
