#pragma once
#include <vector>

#include "game/GameLevel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

// The answer grid: one row of empty cells per answer, right to left.
class WordRegion : public Component {
public:
    static inline Handle<WordRegion> instance;
    std::vector<Handle<GameObject>> rows;

    void Awake() override { instance = this; }
    void Load(const GameLevel& level);
};

}  // namespace qb
