/*
 * Turns a level record's raw strings into word lists and a tile count.
 */
#include "game/GameLevel.h"

#include "platform/Utf8.h"
#include "ui/CUtils.h"

namespace qb {

std::vector<std::string> GameLevel::SplitList(std::string_view list) {
    return CUtils::BuildListFromString<std::string>(list, '|');
}

std::string GameLevel::TrimmedWord() const {
    const char* ws = " \t\r\n\v\f";
    size_t b = word.find_first_not_of(ws);
    // A blank word gives an empty string and so no tiles.
    if (b == std::string::npos) return "";
    size_t e = word.find_last_not_of(ws);
    return word.substr(b, e - b + 1);
}

// Counts characters, not bytes: an Arabic letter takes two bytes in UTF-8.
int GameLevel::LetterCount() const { return Utf8Length(TrimmedWord()); }

}  // namespace qb
