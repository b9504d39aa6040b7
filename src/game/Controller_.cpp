/*
 * Offers a hint in return for watching a rewarded video. A routine started in Start polls LoadAd,
 * which shows the video button only while the game is online, rewards are left and a video is
 * ready. Pressing it leads through VideoAdHint to the accept panel or the error panel, and ShowAd
 * then plays the video. A watched video reaches OnVideoWatched, which asks WordRegion for the
 * hint, lowers the count and saves it.
 */
#include "game/Controller_.h"

#include <string>

#include "game/WordRegion.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "progress/GameDataController.h"
#include "services/AdManager.h"
#include "ui/CExtension.h"
#include "ui/Sound.h"

namespace qb {

namespace {
void SetShown(const Handle<GameObject>& h, bool on) {
    // SetActive is called only on a real change, so repeated polling does not toggle an object
    // that is already right.
    if (GameObject* g = h.get(); g && g->activeSelf() != on) g->SetActive(on);
}
bool Shown(const Handle<GameObject>& h) {
    GameObject* g = h.get();
    return g && g->activeSelf();
}
// With no reachability check installed, the game counts as online.
bool Online() { return !AdManager::networkReachable || AdManager::networkReachable(); }
}  // namespace

int Controller_::Left() {
    GameDataController* data = GameDataController::instance.get();
    // Without the data controller no rewards are left, which keeps the button hidden.
    return data ? data->allowedVideoRewardNum : 0;
}

void Controller_::Awake() { instance = this; }

void Controller_::Start() {
    IsShowBtnPressed = false;
    SetShown(videoBtn, false);
    SetShown(videoErrorPanel, false);
    SetShown(videoAcceptPanel, false);
    RefreshCount();
    StartRoutine(PreLoad());
}

Routine Controller_::PreLoad() {
    // The first check waits kFirstLoad seconds; later ones follow every kLoadEvery seconds.
    co_await WaitForSeconds(kFirstLoad);
    while (true) {
        LoadAd();
        co_await WaitForSeconds(kLoadEvery);
    }
}

void Controller_::RefreshCount() {
    if (Text* t = allowedVideoRewardNumText.get()) CExtension::SetText(t, std::to_string(std::max(0, Left())));
}

void Controller_::LoadAd() {
    const bool can = Online() && Left() > 0 && AdManager::IsRewardedVideoReady();
    if (!can) {
        SetShown(videoBtn, false);
        return;
    }
    // The button is made clickable only as it goes from hidden to shown. While it stays shown, a
    // poll during a video does not undo the disabling done in ShowAd.
    if (!Shown(videoBtn)) {
        SetShown(videoBtn, true);
        if (GameObject* b = videoBtn.get())
            if (Button* btn = b->GetComponent<Button>()) btn->interactable = true;
    }
}

void Controller_::VideoAdHint() {
    IsShowBtnPressed = true;
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::Button, 1.0f);
    // Checked again on the press, because the count or the video's readiness may have changed
    // since the last poll.
    if (Left() <= 0 || !AdManager::IsRewardedVideoReady()) {
        SetShown(videoErrorPanel, true);
        SetShown(videoBtn, false);
        IsShowBtnPressed = false;
        return;
    }
    SetShown(videoAcceptPanel, true);
    IsShowBtnPressed = false;
}

void Controller_::ShowAd() {
    SetShown(videoAcceptPanel, false);
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::Button, 1.0f);
    if (GameObject* b = videoBtn.get())
        if (Button* btn = b->GetComponent<Button>()) btn->interactable = false;
    // The handle covers the case that the screen is gone by the time the video ends; the result is
    // then dropped.
    AdManager::ShowRewardedVideoAD([self = Handle<Controller_>(this)](bool watched) {
        Controller_* c = self.get();
        if (!c) return;
        if (GameObject* b = c->videoBtn.get())
            if (Button* btn = b->GetComponent<Button>()) btn->interactable = true;
        // The reward is booked before LoadAd, so using the last one brings the count from 1 to 0
        // and hides the button at once.
        if (watched) c->OnVideoWatched();
        c->LoadAd();
    });
}

void Controller_::OnVideoWatched() {
    GameDataController* data = GameDataController::instance.get();
    // Checked once more before paying out, so the count cannot drop below zero here.
    if (!data || data->allowedVideoRewardNum <= 0) return;
    if (WordRegion* w = WordRegion::instance.get()) w->HintClickRewardedAds();
    data->allowedVideoRewardNum -= 1;
    data->Save();
    RefreshCount();
}

void Controller_::CloseVideoAcceptPanel() {
    SetShown(videoAcceptPanel, false);
    if (Sound* s = Sound::instance.get()) s->PlayButton();
}

void Controller_::ClosevideoErrorPanel() {
    SetShown(videoErrorPanel, false);
    if (Sound* s = Sound::instance.get()) s->PlayButton();
}

}  // namespace qb
