#pragma once
#include <string>
#include <vector>

#include "game/GameLevel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

// Knows the level's valid words that are not answers (extra words).
class ExtraWord : public Component {
public:
    static inline Handle<ExtraWord> instance;
    std::vector<std::string> levelExtraWords;

    void Awake() override { instance = this; }
    void SetThisLevelExtraWords(const GameLevel& level);
};

}  // namespace qb
