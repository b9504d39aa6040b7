#include "PlayFixture.h"

#include "game/WordText.h"

namespace qb::test {

std::vector<int> PlayTest::Spell(const std::string& word) {
    auto wheel = WordText::Letters(Pan::instance->gameLevel.TrimmedWord());
    std::vector<bool> used(wheel.size(), false);
    std::vector<int> out;
    for (auto& l : WordText::Letters(word))
        for (size_t i = 0; i < wheel.size(); ++i)
            if (!used[i] && wheel[i] == l) {
                used[i] = true;
                out.push_back(static_cast<int>(i));
                break;
            }
    return out;
}

}  // namespace qb::test
