#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {
class Text;
class Button;
}  // namespace qb

namespace qb::wordstack {

// A numbered level button of a pack's level grid: locked levels show a lock and do not answer;
// the next level to play carries the current-level mark.
class LevelBtn : public Component {
public:
    Handle<Text> levelTxt;
    Handle<Button> levelBtn;
    Handle<GameObject> lockedIcon;
    Handle<GameObject> CurrentLevelIcon;
    int levelNumber = 0;

    void SetUp(int btnNumber);
};

}  // namespace qb::wordstack
