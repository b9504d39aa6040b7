/*
 * Turns the pause menu's buttons into closing, scene loading, sharing or opening another window
 * through the dialog manager.
 */
#include "ui/dialogs/PauseDialog.h"

#include "platform/core/Engine.h"
#include "progress/GameState.h"
#include "progress/SceneStatus.h"
#include "ui/CUtils.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void PauseDialog::OnEnable() {
    Scene* scene = Engine::Get().scenes().activeScene();
    if (scene && scene->name() == "Main" && refreshStarBar) refreshStarBar();
}

void PauseDialog::OnContinueClick() { Close(); }

void PauseDialog::OnQuitClick() { Engine::Get().Quit(); }

void PauseDialog::OnMenuClick() {
    SceneStatus::isGameLoadAfterPause = true;
    // Set before the map scene is loaded; a `currentLevel` of 4 is stored as 5.
    SceneStatus::curLevelNum = GameState::currentLevel + 1;
    CUtils::LoadScene(kMapScene, useScreenFader);
    PlayButton();
    Close();
}

void PauseDialog::OnShareClick() {
    PlayButton();
    Close();
    if (share) share();
}

void PauseDialog::OnHowToPlayClick() {
    PlayButton();
    // REPLACE_CURRENT matters while this window is the current one: the default mode would destroy
    // the new window instead of showing it.
    if (DialogController* dc = DialogController::instance.get())
        dc->ShowDialog(DialogType::HowtoPlay, DialogShow::REPLACE_CURRENT);
}

void PauseDialog::OnExitGameClick() {
    PlayButton();
    if (DialogController* dc = DialogController::instance.get())
        dc->ShowDialog(DialogType::PromoteQuit, DialogShow::REPLACE_CURRENT);
}

}  // namespace qb
