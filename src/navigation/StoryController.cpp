/*
 * Runs a story chapter on its own clock, which stands still while a dialog is showing. Each Update
 * matches the narration to the pause, advances the clock and the bar, and then handles the back
 * key and touches. When the clock reaches the clip's length the play button appears, and pressing
 * it loads scene 1.
 */
#include "navigation/StoryController.h"

#include <algorithm>

#include "navigation/BackKey.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "ui/CUtils.h"
#include "ui/Sound.h"
#include "ui/Timer.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void StoryController::Start() {
    if (GameObject* b = playBtn.get()) b->SetActive(false);
    if (GameObject* b = backBtn.get()) b->SetActive(false);
    time = 0;
    playShown_ = false;
    TimeLine();
}

bool StoryController::Paused() const {
    DialogController* d = DialogController::instance.get();
    return d && d->IsDialogShowing();
}

void StoryController::TimeLine() {
    float len = storyAnim.Length();
    // At 4 of 10 seconds the bar is 0.4 full. The clamp holds it at 1 as time runs on, and an
    // empty clip shows full.
    if (Image* img = timeLineImg.get()) img->fillAmount = len > 0 ? std::clamp(time / len, 0.0f, 1.0f) : 1.0f;
}

void StoryController::Update() {
    Engine& engine = Engine::Get();
    const bool paused = Paused();
    for (auto& h : narration)
        if (Animator* a = h.get()) a->speed = paused ? 0.0f : 1.0f;
    if (!paused) time += engine.time().deltaTime;
    TimeLine();
    // The flag makes this happen once, not on each frame after the end.
    if (!playShown_ && time >= storyAnim.Length()) ShowPlayBtn();
    const bool backPressed = engine.input().GetKeyDown(Key::Escape);
    // Held stands first so that it is called every frame, not only on a press; it is handed
    // dialogWasShowing_, which no other code here touches.
    if (!BackKey::Held(dialogWasShowing_) && backPressed) {
        BackButton();
        return;
    }
    if (paused) return;
    GameObject* play = playBtn.get();
    GameObject* back = backBtn.get();
    bool anyShown = (play && play->activeSelf()) || (back && back->activeSelf());
    // Needs both buttons hidden, so a held touch doesn't start a new hide timer each frame.
    if (engine.input().GetMouseButton() && !anyShown && back) {
        back->SetActive(true);
        Timer::Schedule(this, hideButtonTime, [this] { HideBackBtn(); });
    }
}

void StoryController::ShowPlayBtn() {
    playShown_ = true;
    if (GameObject* b = playBtn.get()) b->SetActive(true);
    if (GameObject* b = backBtn.get()) b->SetActive(false);
}

void StoryController::HideBackBtn() {
    if (GameObject* b = backBtn.get()) b->SetActive(false);
}

void StoryController::BackButton() {
    if (Sound* s = Sound::instance.get()) s->PlayButton();
    if (DialogController* d = DialogController::instance.get()) d->ShowDialog(dialogType, dialogShow);
}

void StoryController::PlayButton() {
    if (Sound* s = Sound::instance.get()) s->PlayButton();
    CUtils::LoadScene(1, true);
}

}  // namespace qb
