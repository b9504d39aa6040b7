/*
 * Spells words as wheel tile indexes, reading the letters from the loaded level.
 */
#include "PlayFixture.h"

#include "GameScripts.h"
#include "game/WordText.h"

namespace qb::test {

std::vector<int> PlayTest::Spell(const std::string& word) {
    return WheelPath(WordText::Letters(Pan::instance->gameLevel.TrimmedWord()), word);
}

}  // namespace qb::test
