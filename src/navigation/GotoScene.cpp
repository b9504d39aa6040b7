/*
 * Polls the key each frame and goes through the virtual LoadScene, so a derived class can change
 * what the key press does.
 */
#include "navigation/GotoScene.h"

#include "platform/core/Engine.h"
#include "ui/CUtils.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

bool GotoScene::KeyPressedWithoutDialog(bool useKeyCode, Key key) {
    if (!useKeyCode || !Engine::Get().input().GetKeyDown(key)) return false;
    DialogController* d = DialogController::instance.get();
    // A missing dialog controller counts as no dialog open.
    return !(d && d->IsDialogShowing());
}

void GotoScene::Update() {
    if (KeyPressedWithoutDialog(useKeyCode, keyCode)) LoadScene();
}

void GotoScene::LoadScene() { CUtils::LoadScene(sceneIndex, useScreenFader); }

}  // namespace qb
