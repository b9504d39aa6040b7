#include "navigation/StoryController.h"

#include <algorithm>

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
    TimeLine();
    StartRoutine(Begin());
}

Routine StoryController::Begin() {
    co_await EndOfFrame();
    Timer::Schedule(this, storyAnim.Length(), [this] { ShowPlayBtn(); });
}

void StoryController::TimeLine() {
    float len = storyAnim.Length();
    if (Image* img = timeLineImg.get()) img->fillAmount = len > 0 ? std::clamp(time / len, 0.0f, 1.0f) : 1.0f;
}

void StoryController::Update() {
    time += Engine::Get().time().deltaTime;
    TimeLine();
    GameObject* play = playBtn.get();
    GameObject* back = backBtn.get();
    bool anyShown = (play && play->activeSelf()) || (back && back->activeSelf());
    if (Engine::Get().input().GetMouseButton() && !anyShown && back) {
        back->SetActive(true);
        Timer::Schedule(this, hideButtonTime, [this] { HideBackBtn(); });
    }
}

void StoryController::ShowPlayBtn() {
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
