#pragma once
#include "platform/core/Component.h"
#include "platform/input/Input.h"

namespace qb {

// A button (on the same object) that switches scenes after its click sound; also by key.
class ButtonGotoScene : public Component {
public:
    int sceneIndex = 0;
    bool useScreenFader = true;
    bool useKeyCode = false;
    Key keyCode = Key::Escape;

    void Awake() override;
    void Update() override;
    void OnButtonClick();
};

}  // namespace qb
