/*
 * Converts between UTF-8 and code points, and cleans, checks and counts Arabic letters for the
 * level tool. The functions keep no state and build on one another: isWord and countLetters rely
 * on isLetter, and formable compares two results of countLetters. Raw text is meant to go through
 * decode and normalise first, since countLetters throws on a mark or variant that normalise would
 * have removed or replaced.
 */
#include "ArabicText.h"

#include <stdexcept>

namespace qb {

std::u32string ArabicText::decode(std::string_view s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        std::size_t len = 0;
        // The lead byte's high bits give the sequence length, and the mask keeps its payload bits.
        if (b < 0x80) {
            cp = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            len = 4;
        } else {
            throw std::runtime_error("invalid UTF-8 lead byte");
        }
        // Checked before the continuation bytes are read, so the loop below cannot run past the
        // end of the input.
        if (i + len > s.size()) throw std::runtime_error("truncated UTF-8 sequence");
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) throw std::runtime_error("invalid UTF-8 continuation byte");
            // Each continuation byte adds six bits: for D8 A8 the lead gives 0x18, shifted to
            // 0x600, and 0x28 makes it U+0628.
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string ArabicText::encode(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::u32string ArabicText::normalise(std::u32string_view text) {
    std::u32string out;
    for (char32_t c : text) {
        // Marks and tatweel are skipped before trimming, so white space hidden behind a trailing
        // mark is trimmed too.
        if ((c >= U'\u064B' && c <= U'\u065F') || c == U'\u0670' || c == U'\u0640') continue;
        if (c == U'\u06CC') c = U'\u064A';
        if (c == U'\u06A9') c = U'\u0643';
        out.push_back(c);
    }
    const auto isSpace = [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n'; };
    std::size_t b = 0, e = out.size();
    while (b < e && isSpace(out[b])) ++b;
    while (e > b && isSpace(out[e - 1])) --e;
    // For text that is all white space b meets e, and the result is empty.
    return out.substr(b, e - b);
}

bool ArabicText::isLetter(char32_t c) {
    // Two ranges, because U+063B to U+0640 lies between them and is refused; that gap includes
    // tatweel.
    return (c >= U'\u0621' && c <= U'\u063A') || (c >= U'\u0641' && c <= U'\u064A');
}

bool ArabicText::isWord(std::u32string_view word) {
    if (word.empty()) return false;
    for (char32_t c : word)
        if (!isLetter(c)) return false;
    return true;
}

ArabicText::LetterCounts ArabicText::countLetters(std::u32string_view word) {
    LetterCounts counts{};
    for (char32_t c : word) {
        // This check also keeps the index below within the 42 slots, as isLetter accepts nothing
        // outside U+0621 to U+064A.
        if (!isLetter(c)) throw std::runtime_error("not an Arabic letter in " + encode(word));
        ++counts[c - kFirstLetter];
    }
    return counts;
}

// Compares slot by slot, so repeats count: a word with two lams needs a wheel with at least two.
bool ArabicText::formable(const LetterCounts& word, const LetterCounts& wheel) {
    for (std::size_t i = 0; i < kLetterSlots; ++i)
        if (word[i] > wheel[i]) return false;
    return true;
}

std::u32string ArabicText::foldForMatching(std::u32string_view word) {
    std::u32string out(word);
    // Replaces one character by one, so the length and letter positions stay the same.
    for (char32_t& c : out) {
        if (c == U'\u0623' || c == U'\u0625' || c == U'\u0622')
            c = U'\u0627';
        else if (c == U'\u0629')
            c = U'\u0647';
        else if (c == U'\u0649')
            c = U'\u064A';
    }
    return out;
}

}  // namespace qb
