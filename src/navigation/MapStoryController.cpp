/*
 * Sets a chapter marker to its closed or open look and answers clicks on it. Each enable starts
 * Refresh, which hides both papers, waits for the end of the frame, then compares the player's
 * progress with the chapter's level. Its result, canClick, decides whether ClickStoryButton opens
 * the level information or the locked dialog.
 */
#include "navigation/MapStoryController.h"

#include "navigation/LevelInfo.h"
#include "navigation/LevelMapDialogController.h"
#include "navigation/MapLevel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/GameDataController.h"
#include "ui/CExtension.h"
#include "ui/Sound.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void MapStoryController::OnEnable() { StartRoutine(Refresh()); }

Routine MapStoryController::Refresh() {
    // Reset first, so a click during the wait cannot use the answer from an earlier enable.
    canClick = false;
    if (GameObject* g = paperCloesd.get()) g->SetActive(false);
    if (GameObject* g = paperOpened.get()) g->SetActive(false);
    co_await EndOfFrame();
    GameDataController* data = GameDataController::instance.get();
    lastLevelCompletedNumber = data ? data->lastLevelCompletedNumber : 0;
    // The chapter opens as soon as its level is next to play: with level 4 completed last, a
    // chapter at level 5 opens and one at level 6 stays closed.
    if (lastLevelCompletedNumber + 1 < onlockedStoryLevelNumber) {
        if (GameObject* g = paperCloesd.get()) g->SetActive(true);
        co_return;
    }
    if (GameObject* g = paperOpened.get()) g->SetActive(true);
    canClick = true;
    co_await NextFrame();
    co_await EndOfFrame();
    StarsCount = MapLevel::StoredStars(onlockedStoryLevelNumber);
    if (Text* t = levelTxt.get()) CExtension::SetText(t, std::to_string(onlockedStoryLevelNumber));
}

// The button sound plays in both cases. Until Refresh has opened the chapter, a click leads to the
// locked dialog.
void MapStoryController::ClickStoryButton() {
    if (Sound* s = Sound::instance.get()) s->PlayButton();
    if (canClick) {
        if (LevelMapDialogController* c = LevelMapDialogController::instance.get())
            c->OpenLevelInfoDialog(onlockedStoryLevelNumber, StarsCount);
    } else if (DialogController* d = DialogController::instance.get()) {
        d->ShowDialog(locklevel, dialogShow);
    }
}

}  // namespace qb
