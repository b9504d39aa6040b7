/*
 * Splits and counts UTF-8 text by the length each lead byte announces, and changes case for ASCII
 * letters only.
 */
#include "game/WordText.h"

namespace qb {

namespace {
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // An Arabic lead byte such as 0xD8 gives 6 here, so two bytes.
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray continuation byte stands alone
}
}  // namespace

std::vector<std::string> WordText::Letters(std::string_view utf8) {
    std::vector<std::string> out;
    out.reserve(utf8.size() / 2 + 1);
    for (size_t i = 0; i < utf8.size();) {
        size_t n = SequenceLength(static_cast<unsigned char>(utf8[i]));
        // A sequence cut off by the end of the text becomes a shorter last letter.
        if (i + n > utf8.size()) n = utf8.size() - i;
        out.emplace_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

// Agrees with Letters().size(), also for a cut-off end, which counts as one.
int WordText::Length(std::string_view utf8) {
    int n = 0;
    for (size_t i = 0; i < utf8.size(); ++n) i += SequenceLength(static_cast<unsigned char>(utf8[i]));
    return n;
}

std::string WordText::ToUpper(std::string_view utf8) {
    std::string s(utf8);
    // Bytes of multi-byte characters lie outside a-z and stay unchanged.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string WordText::ToLower(std::string_view utf8) {
    std::string s(utf8);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace qb
