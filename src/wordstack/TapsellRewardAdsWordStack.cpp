/*
 * Runs the panel that offers a rewarded video. HintAdsButton opens it, CloseVideoAcceptPanel and
 * ResetAdsPanel close it, and CheshmakShowAds starts the video through the game manager. The
 * outcome comes back through VideoAdsPrize, which passes it on to the game manager.
 */
#include "wordstack/TapsellRewardAdsWordStack.h"

#include "platform/core/GameObject.h"
#include "ui/Sound.h"
#include "wordstack/GameManager_.h"

namespace qb::wordstack {

namespace {
void SetShown(const Handle<GameObject>& h, bool on) {
    if (GameObject* g = h.get()) g->SetActive(on);
}
void PlaySound(Sound::Others s) {
    if (Sound* snd = Sound::instance.get()) snd->Play(s, 1.0f);
}
}  // namespace

void TapsellRewardAdsWordStack::Awake() { instance = this; }

void TapsellRewardAdsWordStack::OnDestroy() {
    // Awake lets the newest component take over `instance`, so an older one must not clear it on
    // leaving.
    if (instance.get() == this) instance = nullptr;
}

void TapsellRewardAdsWordStack::ResetAdsPanel() { SetShown(videoAcceptPanel, false); }

void TapsellRewardAdsWordStack::HintAdsButton() {
    SetShown(videoAcceptPanel, true);
    PlaySound(Sound::Others::Button);
}

void TapsellRewardAdsWordStack::CloseVideoAcceptPanel() {
    PlaySound(Sound::Others::close);
    SetShown(videoAcceptPanel, false);
}

// Hides the offer and its button with a click sound; it starts no video itself.
void TapsellRewardAdsWordStack::ShowAdsBtn() {
    SetShown(videoHintButton, false);
    SetShown(videoAcceptPanel, false);
    PlaySound(Sound::Others::Button);
}

void TapsellRewardAdsWordStack::CheshmakShowAds() {
    // Both are hidden before the checks, so they stay hidden even when no video can be shown.
    SetShown(videoAcceptPanel, false);
    SetShown(videoHintButton, false);
    GameManager_* m = GameManager_::instance.get();
    if (!m) return;
    if (!m->showRewardedVideo) {
        m->WatchVideoForCoins();  // says there is no video
        return;
    }
    // The video may outlast this component; the handle then comes back empty and the result is
    // dropped.
    Handle<TapsellRewardAdsWordStack> self(this);
    m->showRewardedVideo([self](bool success) {
        if (TapsellRewardAdsWordStack* t = self.get()) t->VideoAdsPrize(success);
    });
}

void TapsellRewardAdsWordStack::VideoAdsPrize(bool success) {
    if (GameManager_* m = GameManager_::instance.get()) m->VideoAdsPrize(success);
}

}  // namespace qb::wordstack
