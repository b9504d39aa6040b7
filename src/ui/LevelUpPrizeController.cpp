/*
 * Fills the level-up panel whenever it is enabled, pays the waiting coins on claim and hides the
 * panel on continue. OnEnable works out the amount and keeps it in coinMount, which ClaimPrize
 * later pays, so the panel has to be enabled before a claim. ClaimPrize also starts Explode, which
 * reveals the coins, the fireworks and last the continue button.
 */
#include "ui/LevelUpPrizeController.h"

#include <algorithm>

#include "platform/SaveBatch.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/CurrencyController.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "ui/CExtension.h"
#include "ui/Music.h"
#include "ui/Sound.h"
#include "ui/UserLevelProgress.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

namespace {
void Show(const Handle<GameObject>& h, bool on) {
    if (GameObject* g = h.get()) g->SetActive(on);
}
void PlaySound(Sound::Others o) {
    if (Sound* s = Sound::instance.get()) s->Play(o, 1.0f);
}
}  // namespace

std::vector<std::string> LevelUpPrizeController::DefaultNicknames() {
    return {"مبتدئ", "متعلم", "محب الكلمات", "مجتهد",         "ماهر",
            "متمكن", "خبير",  "حكيم الحروف", "أستاذ الكلمات", "سيد المعاني"};
}

// Levels below 1 take the first title. A list shorter than ten gives its last title to the levels
// beyond it: with 4 titles, level 7 gives index 6, which is then cut to 3.
std::string LevelUpPrizeController::RankTitle(const std::vector<std::string>& titles, int L) {
    if (titles.empty()) return {};
    int i = std::clamp(L - 1, 0, 9);
    return titles[static_cast<size_t>(std::min<int>(i, static_cast<int>(titles.size()) - 1))];
}

void LevelUpPrizeController::OnEnable() {
    GameDataController* d = GameDataController::instance.get();
    userCurrentLevel = d ? d->currentLevel : 1;
    if (Text* t = userNickname.get()) CExtension::SetText(t, RankTitle(Nicknames, userCurrentLevel));
    Show(prizeCoinObj, false);
    // The amount is fixed here from the level just read, so the text shown and the sum paid by
    // ClaimPrize are the same number.
    coinMount = UserLevelProgress::Prize(userCurrentLevel, CurrencyHandler::GetFirstLevelStepPrize());
    if (Text* t = prizeCoinTxt.get()) CExtension::SetText(t, "+ " + std::to_string(coinMount));
    Show(claimPrizeBtn, true);
    Show(continueBtn, false);
    Show(fireWorksObj, false);
}

void LevelUpPrizeController::ClaimPrize() {
    // Declared first so that it lives until the function returns and spans both the cleared flag
    // and the coin increase.
    SaveBatch batch;
    GameDataController* d = GameDataController::instance.get();
    // The claim button stays visible until Explode hides it, so it can be pressed again; the
    // cleared flag makes that second call end here.
    if (!d || !d->hasLevelUpReward) return;
    // Leaving at this point keeps the flag set, so the reward can still be claimed later.
    if (CurrencyHandler::Alert()) return;
    PlaySound(Sound::Others::Button);
    PlaySound(Sound::Others::prizeCoin);
    if (Animator* a = treasureBox.get()) a->SetTrigger("Boom");
    StartRoutine(Explode());
    // The prize is paid in the same save that clears the waiting flag, so stopping the game
    // during the animation loses nothing and pays nothing twice.
    d->hasLevelUpReward = false;
    CurrencyController::CurrencyCoinManageIncrease(coinMount);
}

Routine LevelUpPrizeController::Explode() {
    // The waits add up from here. Without a clip the length counts as 1 second, so the coins show
    // at 0.9 s, the fireworks at 2.4 s and the continue button at 3.4 s.
    float clip = treasureExplossion ? treasureExplossion->length : 1.0f;
    co_await WaitForSeconds(0.9 * clip);
    Show(prizeCoinObj, true);
    Show(claimPrizeBtn, false);
    co_await WaitForSeconds(1.5);
    Show(fireWorksObj, true);
    PlaySound(Sound::Others::fireBall);
    co_await WaitForSeconds(1.0);
    PlaySound(Sound::Others::tashviq);
    Show(continueBtn, true);
}

void LevelUpPrizeController::ContinueBtn() {
    // Music::StartVolume may have started the map track at 0.2 because of the waiting reward; this
    // brings it back to full.
    if (Music* m = Music::instance.get()) m->SetMusicVolume(1.0f);
    PlaySound(Sound::Others::Button);
    Show(prizeCoinObj, false);
    Show(claimPrizeBtn, true);
    Show(continueBtn, false);
    Show(fireWorksObj, false);
    gameObject()->SetActive(false);
    GameDataController* d = GameDataController::instance.get();
    if (d && d->currentLevel == 20000)
        if (DialogController* dc = DialogController::instance.get()) dc->ShowDialog(rateGame, dialogShow);
}

}  // namespace qb
