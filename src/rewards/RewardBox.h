#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Image;

// A box of the reward pop-up: closed until tapped, then open. Only one box of a pop-up opens (the
// pop-up's shared flag); which prize follows is the pop-up's business (`onOpened`).
class RewardBox : public Component {
public:
    Handle<Image> RewardBoxIcon;
    std::array<std::string, 2> boxSpriteStatus;  // 0 closed, 1 opened
    bool opened = false;
    int index = 0;  // the box's place in its pop-up
    // Called once, when this box is the one that opens.
    std::function<void(RewardBox&)> onOpened;

    void Start() override;
    void OnBoxClick();
};

}  // namespace qb
