/*
 * Loads the configured scene when its button is clicked or GotoScene's key check passes.
 */
#include "navigation/ButtonGotoScene.h"

#include "navigation/GotoScene.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/CUtils.h"

namespace qb {

void ButtonGotoScene::Awake() {
    if (Button* b = gameObject()->GetComponent<Button>()) {
        // The listener holds a handle, not this, so a click after the component is gone does
        // nothing.
        Handle<ButtonGotoScene> h(this);
        b->AddListener([h] {
            if (auto* t = h.get()) t->OnButtonClick();
        });
    }
}

void ButtonGotoScene::Update() {
    if (GotoScene::KeyPressedWithoutDialog(useKeyCode, keyCode)) OnButtonClick();
}

void ButtonGotoScene::OnButtonClick() { CUtils::LoadScene(sceneIndex, useScreenFader); }

}  // namespace qb
