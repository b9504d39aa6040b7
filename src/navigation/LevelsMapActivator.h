#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class MapLevel;

// Turns on the level buttons of its list that are unlocked but were left switched off.
class LevelsMapActivator : public Component {
public:
    std::vector<Handle<MapLevel>> levels;
    void OnEnable() override { ActiveMapLevels(); }
    void ActiveMapLevels();
};

}  // namespace qb
