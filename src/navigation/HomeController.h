#pragma once
#include "platform/core/Component.h"

namespace qb {

// A screen of numbered buttons: 0 plays (straight into the game screen), 1 is the social link.
class HomeController : public Component {
public:
    static constexpr int PLAY = 0;
    static constexpr int FACEBOOK = 1;
    void OnClick(int index);
};

}  // namespace qb
