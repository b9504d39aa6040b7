#pragma once
#include <vector>

#include "game/GameLevel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Text;

// The letter wheel: lays the level's letters out on a disc, in the level's stored order.
class Pan : public Component {
public:
    static inline Handle<Pan> instance;
    float radius = 250;      // distance of the tiles' centres from the wheel's centre
    float tileSize = 190;
    std::vector<Handle<GameObject>> letters;

    void Awake() override { instance = this; }
    void Load(const GameLevel& level);
};

}  // namespace qb
