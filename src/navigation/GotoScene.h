#pragma once
#include "platform/core/Component.h"
#include "platform/input/Input.h"

namespace qb {

// Switches to a scene by build index, from code or when its key goes down (and no dialog is open).
class GotoScene : public Component {
public:
    int sceneIndex = 0;
    bool useScreenFader = true;
    bool useKeyCode = false;
    Key keyCode = Key::Escape;

    void Update() override;
    virtual void LoadScene();
    // Whether `key` went down this frame while no dialog is open.
    static bool KeyPressedWithoutDialog(bool useKeyCode, Key key);
};

}  // namespace qb
