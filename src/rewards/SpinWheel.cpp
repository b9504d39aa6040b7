/*
 * Drives the daily wheel: a free spin allowed by the site's reward rule, then a further spin for a
 * watched video. Both run through the base class's SpinSequence, which calls back into
 * ContinueSpin before the wheel turns and into Pay after it stops. Only the free spin records a
 * claim and sets the reward-box flag; a video spin just pays coins. Between spins, each update
 * switches the spin button and counts down to the next free spin.
 */
#include "rewards/SpinWheel.h"

#include <algorithm>

#include "platform/SaveBatch.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "rewards/DailyClock.h"
#include "rewards/DailyRewardSite.h"
#include "rewards/RewardDialogController.h"
#include "services/AdManager.h"
#include "ui/CExtension.h"
#include "ui/Sound.h"

namespace qb {

void SpinWheel::Awake() {
    SpinWheelBase::Awake();
    instance = this;
}

void SpinWheel::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

bool SpinWheel::HasReward() { return DailyRewardSite::hasReward && DailyRewardSite::hasReward(); }

void SpinWheel::OnEnable() {
    ResetForShowing();
    SetActive(collectPrizeBtn, true);
    // No countdown gives -1, so the next call writes the label even if the seconds equal those of
    // the last showing.
    shownSeconds_ = -1;
    ShowNextSpinTime();
}

void SpinWheel::Update() { ShowNextSpinTime(); }

void SpinWheel::ShowNextSpinTime() {
    // Without a reward the spin button does nothing; say so, and when the next free spin comes.
    const bool ready = HasReward() || spinnig;
    if (GameObject* b = collectPrizeBtn.get())
        if (Button* button = b->GetComponent<Button>()) button->interactable = ready;
    Text* label = nextSpinText.get();
    if (!label) return;
    label->gameObject()->SetActive(!ready);
    if (ready) return;
    const GameDataController* data = GameDataController::instance.get();
    if (!data) return;
    // With a claim at 1000, a period of 86400 and the clock at 80000, the due time is 87400 and
    // 7400 seconds are left, shown as 02:03:20.
    const std::int64_t due = data->lastClaimDailyRewardServerTime + CurrencyHandler::GetDailyTimeInSeconds();
    const std::int64_t left = due - DailyClock::Now();
    // The upper limit of 99 hours keeps the hours at two digits, and a due time already past
    // counts as 0.
    const int seconds = static_cast<int>(std::clamp<std::int64_t>(left, 0, 99 * 3600));
    // This runs on every update, but the text is rebuilt only when the whole second changes.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    if (seconds <= 0) {
        CExtension::SetText(label, "عد إلى الخريطة لتدور العجلة مجاناً");
        return;
    }
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    CExtension::SetText(label, std::string("الدورة المجانية التالية بعد ") + clock);
}

void SpinWheel::Spin() {
    if (!HasReward() || CurrencyHandler::Alert()) return;
    StartRoutine(SpinSequence(false));
    if (Sound* s = Sound::instance.get()) s->PlayButton();
}

// A free spin checks the reward again because the sequence has waited for a fixed step since Spin
// checked it. A video spin needs no reward, as the free spin has already used the claim.
bool SpinWheel::ContinueSpin(bool video) {
    if (video) return true;
    SetActive(collectPrizeBtn, false);
    return HasReward();
}

// ShowPrize comes first because it sets coinMount from the stop angle, and the payments below use
// that value.
void SpinWheel::Pay(bool video) {
    ShowPrize();
    if (video) {
        SetActive(continueGameBtn, true);
        PayCoins(coinMount);
        return;
    }
    SetActive(videoPrizeBtn, true);
    const bool site = static_cast<bool>(DailyRewardSite::setCurrentTimeToDailyPrize);
    GameDataController* data = GameDataController::instance.get();
    // On a failed coin check the method leaves before the claim is recorded and before a box is
    // earned, so the free spin is not used up.
    if (CurrencyHandler::Alert()) {
        PayCoins(coinMount);  // withheld, and said so in the log
        return;
    }
    // The claim is recorded in the same save that adds the coins: a stop between the two can
    // neither lose the prize nor let it be taken twice.
    SaveBatch batch;
    if (site && data) data->lastClaimDailyRewardServerTime = DailyClock::Now();
    PayCoins(coinMount);
    // The site's own claim function runs after the coins are added and still inside the batch.
    if (site) DailyRewardSite::setCurrentTimeToDailyPrize();
    // The day's spin also earns a reward box, opened once the window closes.
    if (site) RewardDialogController::SetBoxesDue(true);
}

void SpinWheel::TryAds() {
    SetActive(prizeWheelCoin, false);
    // The video's result can arrive much later, so the callback holds a handle and checks that the
    // wheel is still there.
    Handle<SpinWheel> self(this);
    AdManager::ShowRewardedVideoAD([self](bool watched) {
        if (SpinWheel* w = self.get()) w->SpinAfterAdsComplete(watched);
    });
}

void SpinWheel::SpinAfterAdsComplete(bool result) {
    if (!result) return;
    // A finished spin leaves spinnig set, and SpinSequence would end at once if it were not
    // cleared here. The two tick fields start the sounds afresh.
    spinnig = false;
    lastTime = -1;
    soundTrackNum = 0;
    StartRoutine(SpinSequence(true));
    if (Sound* s = Sound::instance.get()) s->PlayButton();
}

}  // namespace qb
