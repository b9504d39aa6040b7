#include "navigation/FirstSceneController.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "progress/CPlayerPrefs.h"
#include "ui/CUtils.h"
#include "ui/dialogs/DialogController.h"
#include "ui/dialogs/PromoteController.h"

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
    if (!engine.input().GetKeyDown(Key::Escape)) return;
    DialogController* dialogs = DialogController::instance.get();
    if (dialogs && dialogs->IsDialogShowing()) return;
    if (dialogs && PromoteController::GetPromote("QuitDialog"))
        dialogs->ShowDialog(DialogType::PromoteQuit, DialogShow::REPLACE_CURRENT);
    else
        engine.Quit();
}

}  // namespace qb
