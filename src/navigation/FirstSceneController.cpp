#include "navigation/FirstSceneController.h"

#include "navigation/BackKey.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "progress/CPlayerPrefs.h"
#include "ui/CUtils.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void FirstSceneController::Awake() {
    instance = this;
    targetFrameRate = 60;
    CPlayerPrefs::_useRijndael = true;
    CUtils::SetAndroidVersion("1.0.0");
    CUtils::SetIOSVersion("1.0");
    CUtils::SetWindowsPhoneVersion("1.0.0.0");
}

void FirstSceneController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void FirstSceneController::Update() {
    Engine& engine = Engine::Get();
    const bool pressed = engine.input().GetKeyDown(Key::Escape);
    DialogController* dialogs = DialogController::instance.get();
    // A window takes the key first, also in the frame it closes.
    const bool held = BackKey::Held(dialogWasShowing_);
    if (!pressed || held) return;
    // Leaving the game always asks first (the promotion, when one is cached, shows on the same window).
    if (dialogs)
        dialogs->ShowDialog(DialogType::PromoteQuit, DialogShow::REPLACE_CURRENT);
    else
        engine.Quit();
}

}  // namespace qb
