/*
 * Lets the player trade extra-word progress for coins. Start() loads the goal and the saved
 * progress into the ExtraProgress bar, and from then on Refresh() and Claim() read both from the
 * bar. Claim() writes the reduced progress back to the game data, so the two have to be kept in
 * step.
 */
#include "game/ExtraWordDialog.h"

#include "game/ExtraProgress.h"
#include "game/ExtraWord.h"
#include "game/MonoUtils.h"
#include "platform/SaveBatch.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "progress/CurrencyController.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "ui/CExtension.h"
#include "ui/Sound.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void ExtraWordDialog::Start() {
    Dialog::Start();
    if (ExtraProgress* p = extraProgress.get()) {
        // Set before current, whose setter works out the fill from the target.
        p->target = static_cast<float>(CurrencyHandler::GetExtraWordTarget() * CurrencyHandler::GetExtraWordStep());
        GameDataController* d = GameDataController::instance.get();
        p->current(d ? static_cast<float>(d->curExtraWordProgress) : 0.f);
    }
    Refresh();
}

void ExtraWordDialog::Refresh() {
    ExtraProgress* p = extraProgress.get();
    float cur = p ? p->current() : 0, tgt = p ? p->target : 0;
    if (GameObject* b = claimButton.get()) b->SetActive(p && cur >= tgt);
    if (Text* t = progressText.get())
        CExtension::SetText(t, std::to_string(static_cast<int>(cur)) + " / " + std::to_string(static_cast<int>(tgt)));
}

void ExtraWordDialog::Claim() {
    SaveBatch batch;  // the spent progress and the prize in one save
    ExtraProgress* p = extraProgress.get();
    GameDataController* d = GameDataController::instance.get();
    if (!p || p->current() < p->target) return;
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::Button, 1.0f);
    // Takes off one goal and keeps the surplus: 23 against a goal of 20 leaves 3.
    p->current(p->current() - static_cast<float>(static_cast<int>(p->target)));
    if (d) {
        d->curExtraWordProgress = static_cast<int>(p->current());
        d->Save();
    }
    if (CurrencyHandler::Alert()) return;
    if (MonoUtils* mono = MonoUtils::instance.get(); mono && mono->prizeBag && prizeCoinTr) {
        GameObject* bag = Engine::Get().Instantiate(mono->prizeBag, prizeCoinTr.get());
        bag->SetActive(true);
    }
    // Read before the step is raised, so the prize equals the goal just reached: a target of 10 at
    // step 2 pays 20.
    int prize = CurrencyHandler::GetExtraWordTarget() * CurrencyHandler::GetExtraWordStep();
    CurrencyController::CurrencyCoinManageIncrease(prize);
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::prizeCoin, 1.0f);
    int step = CurrencyHandler::GetExtraWordStep();
    // Step 4 is the last; from there the goal stays at four times the target.
    if (step + 1 <= 4) {
        CurrencyHandler::SetExtraWordStep(step + 1);
        p->target = static_cast<float>(CurrencyHandler::GetExtraWordTarget() * (step + 1));
        // Setting the same value again makes the bar recompute its ratio against the new target.
        p->current(p->current());
    }
    Refresh();
    // The lamp outside this window depends on the same progress and step, so it is updated too.
    if (ExtraWord* x = ExtraWord::instance.get()) x->UpdateUI();
    if (d) d->Save();
}

void ExtraWordDialog::LevelFindedExtraWord() {
    if (DialogController* dc = DialogController::instance.get()) dc->ShowDialog(levelExtraWord, dialogShow);
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::Button, 1.0f);
}

}  // namespace qb
