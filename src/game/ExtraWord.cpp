#include "game/ExtraWord.h"

#include <algorithm>

namespace qb {

void ExtraWord::SetThisLevelExtraWords(const GameLevel& level) {
    auto answers = level.AnswerList();
    levelExtraWords.clear();
    for (auto& w : level.ValidWordList())
        if (std::find(answers.begin(), answers.end(), w) == answers.end()) levelExtraWords.push_back(w);
}

}  // namespace qb
