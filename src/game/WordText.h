#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// Letter-level helpers for the puzzle's words: a "letter" is one Unicode character of the UTF-8
// text, which is what one wheel tile or one grid cell shows.
class WordText {
public:
    static std::vector<std::string> Letters(std::string_view utf8);
    static int Length(std::string_view utf8);
    // Upper case for Latin letters; Arabic has no case and passes unchanged.
    static std::string ToUpper(std::string_view utf8);
    static std::string ToLower(std::string_view utf8);
};

}  // namespace qb
