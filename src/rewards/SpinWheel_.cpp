/*
 * Ties a spin to a rewarded video. TryAds requests the video, and its outcome comes back to
 * SpinAfterAdsComplete, which starts the spin sequence only when the video was watched. Pay then
 * shows the prize, offers the continue button and credits coinMount.
 */
#include "rewards/SpinWheel_.h"

#include "platform/core/GameObject.h"
#include "services/AdManager.h"
#include "ui/Sound.h"

namespace qb {

void SpinWheel_::OnEnable() {
    ResetForShowing();
    SetActive(videoPrizeBtn, true);
}

void SpinWheel_::TryAds() {
    SetActive(prizeWheelCoin, false);
    // The callback holds a handle, so an answer arriving after the wheel is gone is dropped.
    Handle<SpinWheel_> self(this);
    AdManager::ShowRewardedVideoAD([self](bool watched) {
        if (SpinWheel_* w = self.get()) w->SpinAfterAdsComplete(watched);
    });
}

void SpinWheel_::SpinAfterAdsComplete(bool result) {
    SetActive(videoPrizeBtn, false);
    if (!result) return;
    spinnig = false;
    lastTime = -1;
    soundTrackNum = 0;
    StartRoutine(SpinSequence(true));
    if (Sound* s = Sound::instance.get()) s->PlayButton();
}

bool SpinWheel_::ContinueSpin(bool) { return true; }

void SpinWheel_::Pay(bool) {
    ShowPrize();
    SetActive(continueGameBtn, true);
    PayCoins(coinMount);
}

}  // namespace qb
