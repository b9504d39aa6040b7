#pragma once
#include "platform/core/Component.h"

namespace qb {

// The game screen's pause button: opens the pause dialog in place of any open dialog.
class ButtonPause : public Component {
public:
    void Awake() override;
    void OnButtonClick();
};

// The replay button: reloads the game scene, after a yes/no question when `showConfirmDialog`.
class ButtonReplay : public Component {
public:
    bool showConfirmDialog = true;
    bool useScreenFader = true;
    void Awake() override;
    void OnButtonClick();
    void Replay();
};

}  // namespace qb
