#include "game/GameButtons.h"

#include "game/MainController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/CUtils.h"

namespace qb {

void ButtonPause::Awake() {
    if (auto* b = gameObject()->GetComponent<Button>()) b->AddListener([this] { OnButtonClick(); });
}

void ButtonPause::OnButtonClick() {
    if (MainController::openPauseDialog) MainController::openPauseDialog();
}

void ButtonReplay::Awake() {
    if (auto* b = gameObject()->GetComponent<Button>()) b->AddListener([this] { OnButtonClick(); });
}

void ButtonReplay::OnButtonClick() {
    if (!showConfirmDialog || !confirmReplay) {
        Replay();
        return;
    }
    confirmReplay("Do you want to replay the game ?", [this] { Replay(); });
}

void ButtonReplay::Replay() { CUtils::ReloadScene(useScreenFader); }

}  // namespace qb
