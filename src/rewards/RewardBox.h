#pragma once
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Image;

// A box of the reward pop-up: closed until tapped, then open. Only one box of a pop-up opens (the
// pop-up's shared flag); which prize follows is the pop-up's business.
class RewardBox : public Component {
public:
    Handle<Image> RewardBoxIcon;
    std::array<std::string, 2> boxSpriteStatus;  // 0 closed, 1 opened
    bool opened = false;

    void Start() override;
    void OnBoxClick();
};

}  // namespace qb
