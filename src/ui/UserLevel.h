#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Image;
class Text;

// A read-only display of the player level and its bar (map and profile screens).
class UserLevel : public Component {
public:
    Handle<Text> levelTxt;
    Handle<Image> levelValue;
    float nextLevelRequireScore = 0;

    void OnEnable() override { UserLevelShow(); }
    void UserLevelShow();
};

}  // namespace qb
