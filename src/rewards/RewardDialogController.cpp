/*
 * Runs the reward pop-up in its two forms. Show displays an amount that is already paid, while
 * OfferBoxes displays a choice of boxes when the stored due flag is set. A tapped box calls back
 * into OnBoxOpened, which pays, clears the flag and goes on to the same amount display, removed by
 * a timer. Putting the choice off destroys the pop-up but leaves the flag set. The static instance
 * and prizeBtnPressed tie together the pop-up, its boxes and the back key.
 */
#include "rewards/RewardDialogController.h"

#include "platform/Log.h"
#include "platform/ProtectedPrefs.h"
#include "platform/SaveBatch.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "progress/CurrencyController.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "rewards/RewardBox.h"
#include "ui/CExtension.h"
#include "ui/Sound.h"
#include "ui/Timer.h"

namespace qb {

void RewardDialogController::Awake() {
    if (!instance) instance = this;
    if (GameObject* m = rewardMountObj.get()) m->SetActive(false);
}

void RewardDialogController::OnEnable() { prizeBtnPressed = false; }

// True only while the choice is still open: once a tap sets prizeBtnPressed, the back key can no
// longer put the boxes off.
bool RewardDialogController::Offering() const {
    const GameObject* b = boxesObj.get();
    return b && b->activeSelf() && !prizeBtnPressed;
}

void RewardDialogController::Update() {
    if (!Offering() || !Engine::Get().input().GetKeyDown(Key::Escape)) return;
    // The frame is noted before Later destroys the pop-up, so code that asks TakesBackKey
    // afterwards in this frame still gets true and does not act on the same key press.
    backTakenFrame_ = Engine::Get().time().frameCount;
    Later();
}

bool RewardDialogController::TakesBackKey() {
    if (Engine::Exists() && backTakenFrame_ == Engine::Get().time().frameCount) return true;
    const RewardDialogController* p = instance.get();
    return p && p->Offering();
}

void RewardDialogController::OnDestroy() {
    // OfferBoxes may already have pointed instance at a newer pop-up, which must stay registered
    // when an older one goes.
    if (instance.get() == this) instance = nullptr;
}

// Only displays: the coins must already have been paid by the caller, and the amount is not
// checked here.
void RewardDialogController::ShowPrize(int rewardMount) {
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::ExtraMatch);
    if (GameObject* m = rewardMountObj.get()) m->SetActive(true);
    if (Text* t = rewardText.get()) CExtension::SetText(t, "+" + std::to_string(rewardMount));
    Timer::Schedule(this, kShowSeconds, [this] { HideDailyReward(); });
}

void RewardDialogController::HideDailyReward() {
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::close);
    Engine::Get().Destroy(gameObject());
}

namespace {

RewardDialogController* MakePopup(bool withBoxes) {
    if (!RewardDialogController::popupTemplate || !Engine::Exists()) return nullptr;
    GameObject* root = Engine::Get().Instantiate(RewardDialogController::popupTemplate, nullptr);
    if (!root) return nullptr;
    RewardDialogController* popup = root->GetComponent<RewardDialogController>();
    // The boxes part is switched on or off before the root is activated below, so the pop-up does
    // not come up in the wrong form.
    if (popup)
        if (GameObject* b = popup->boxesObj.get()) b->SetActive(withBoxes);
    root->SetActive(true);
    return popup;
}

}  // namespace

RewardDialogController* RewardDialogController::Show(int amount) {
    RewardDialogController* popup = MakePopup(false);
    if (popup) popup->ShowPrize(amount);
    return popup;
}

bool RewardDialogController::BoxesDue() { return ProtectedPrefs::GetInt(kBoxDueKey, 0) != 0; }

void RewardDialogController::SetBoxesDue(bool due) { ProtectedPrefs::SetInt(kBoxDueKey, due ? 1 : 0); }

RewardDialogController* RewardDialogController::OfferBoxes() {
    if (!BoxesDue()) return nullptr;
    // A pop-up whose box has paid has a non-zero boxPrize and does not count as an offer, even if
    // its boxes are still active.
    if (RewardDialogController* showing = instance.get();
        showing && showing->boxesObj.get() && showing->boxesObj->activeSelf() && !showing->boxPrize)
        return nullptr;  // already offered
    RewardDialogController* popup = MakePopup(true);
    if (!popup) return nullptr;
    // Awake keeps an instance that is already set, so the new offer has to be registered here for
    // Offering and TakesBackKey to look at the right pop-up.
    instance = popup;
    if (GameObject* m = popup->rewardMountObj.get()) m->transform.anchoredPosition = popup->amountUnderBoxes;
    // The callbacks keep a handle and not a raw pointer, and check it at the moment of the tap.
    Handle<RewardDialogController> self(popup);
    for (Handle<RewardBox>& h : popup->boxes)
        if (RewardBox* box = h.get())
            box->onOpened = [self](RewardBox& opened) {
                if (RewardDialogController* p = self.get()) p->OnBoxOpened(opened);
            };
    return popup;
}

int RewardDialogController::BoxPrize(std::int64_t claimTime, int index) {
    // splitmix64 over the claim and the box: the same day and box always hold the same prize.
    std::uint64_t z = static_cast<std::uint64_t>(claimTime) * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(index);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The remainder by 4 is 0 to 3, which is a valid place in the table: a remainder of 2 gives 30
    // coins. Changing the table's size or order changes what an unopened box holds.
    return kBoxPrizes[z % kBoxPrizes.size()];
}

void RewardDialogController::OnBoxOpened(RewardBox& box) {
    // The other boxes and the "later" button are shut off before any payment, so the choice can no
    // longer be changed or put off.
    for (Handle<RewardBox>& h : boxes)
        if (RewardBox* b = h.get())
            if (Button* button = b->gameObject()->GetComponent<Button>()) button->interactable = false;
    if (GameObject* later = laterButton.get()) later->SetActive(false);
    GameObject* opened = box.gameObject();
    opened->transform.localScale = {1.25f, 1.25f, 1};
    // The box jumps to 1.25 times its size and settles back to 1; OutBack runs a little past its
    // end value, so it dips just below 1 first.
    Engine::Get().tweens().ScaleTo(opened, Vec3::One(), 0.4f).SetEase(Ease::OutBack);
    GameDataController* data = GameDataController::instance.get();
    if (!data || !BoxesDue()) return;
    if (CurrencyHandler::Alert()) {
        // Tried again at the next visit, once the balance is sound again.
        Log::Warning("Reward box prize withheld: the coin balance does not match its seal");
        Timer::Schedule(this, 1.5f, [this] { HideDailyReward(); });
        return;
    }
    // The prize follows from the recorded claim time and the box's index, so both must be the same
    // on a repeated try for the same coins to come out.
    const int prize = BoxPrize(data->lastClaimDailyRewardServerTime, box.index);
    {
        // The coins and the end of the offer land in one commit: a stop between the two can
        // neither lose the prize nor let a box be opened twice.
        SaveBatch batch;
        CurrencyController::CurrencyCoinManageIncrease(prize);
        SetBoxesDue(false);
        data->Save();
    }
    // Besides keeping the amount, a non-zero value tells OfferBoxes that this pop-up is no longer
    // offering.
    boxPrize = prize;
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::prizeCoin);
    ShowPrize(prize);
}

void RewardDialogController::Later() {
    if (Sound* s = Sound::instance.get()) s->PlayButton();
    Engine::Get().Destroy(gameObject());
}

}  // namespace qb
