/*
 * Moves the level bar towards the player's points and raises the level once the bar is full.
 * UpdateUserLevelMount only adds points; Update follows them frame by frame and calls LevelUp when
 * the fill reaches 1. Start has to run before Update because it sets nextLevelRequireScore:
 * against a requirement of 0 any positive score would count as a full bar.
 */
#include "ui/UserLevelProgress.h"

#include <algorithm>
#include <cmath>

#include "platform/SaveBatch.h"
#include "platform/core/Engine.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "ui/CExtension.h"
#include "ui/Sound.h"
#include "ui/Timer.h"

namespace qb {

// With S = 100, level 1 needs 25 points, level 2 needs 125 and level 3 needs 225.
float UserLevelProgress::Requirement(int L, int S) {
    return 0.25f * static_cast<float>(S) + static_cast<float>(S) * static_cast<float>(L - 1);
}

// Level 2 pays P and each level after it adds half of P, with the total rounded up: P = 25 gives
// 25 at level 2 and 38 at level 3.
int UserLevelProgress::Prize(int L, int P) {
    int base = P * (L - 2);
    return static_cast<int>(std::ceil(static_cast<double>(base) * 0.5 + P));
}

float UserLevelProgress::Ratio(float points, float requirement) {
    if (points <= 0) return 0;
    if (points >= requirement) return 1;
    return points / requirement;
}

void UserLevelProgress::Awake() {
    if (!instance) instance = this;
}

void UserLevelProgress::OnDestroy() {
    if (instance == this) instance.reset();
}

void UserLevelProgress::Start() { UserLevelShow(); }

void UserLevelProgress::UserLevelShow() { nextLevelRequireScore = Show(levelTxt.get(), levelValue.get()); }

float UserLevelProgress::Show(Text* label, Image* bar) {
    GameDataController* d = GameDataController::instance.get();
    const int L = d ? d->currentLevel : 1;
    if (label) CExtension::SetText(label, std::to_string(L));
    const float requirement = Requirement(L, CurrencyHandler::GetFirstLevelStepScore());
    if (bar) bar->fillAmount = Ratio(d ? d->playerIncurrentLevelScore : 0, requirement);
    return requirement;
}

void UserLevelProgress::UpdateUserLevelMount(float amount) {
    if (GameDataController* d = GameDataController::instance.get()) d->playerIncurrentLevelScore += amount;
}

void UserLevelProgress::Update() {
    GameDataController* d = GameDataController::instance.get();
    Image* bar = levelValue.get();
    if (!d || !bar) return;
    float target = Ratio(d->playerIncurrentLevelScore, nextLevelRequireScore);
    float step = fillSpeed * Engine::Get().time().deltaTime;
    const float f = bar->fillAmount = MoveTowards(bar->fillAmount, target, step);
    // The exact comparison relies on Ratio returning exactly 1 for a met requirement. A bar that
    // is still full over a zero score does not raise the level.
    if (f == 1.f && d->playerIncurrentLevelScore != 0) LevelUp();
}

void UserLevelProgress::LevelUp() {
    SaveBatch batch;
    GameDataController* d = GameDataController::instance.get();
    if (!d) return;
    // Points beyond the requirement are dropped, not carried into the next level.
    d->playerIncurrentLevelScore = 0;
    d->currentLevel += 1;
    nextLevelRequireScore = Requirement(d->currentLevel, CurrencyHandler::GetFirstLevelStepScore());
    d->hasLevelUpReward = true;
    d->Save();
    if (Image* bar = levelValue.get()) bar->fillAmount = 0;
    if (Text* t = levelTxt.get()) CExtension::SetText(t, std::to_string(d->currentLevel));
    if (ParticleSystem* fx = upgradeParticle.get()) {
        fx->gameObject()->SetActive(true);
        fx->Play();
    }
    Timer::Schedule(this, 0.07f, [this] { LevelUpFx(); });
}

void UserLevelProgress::LevelUpFx() {
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::levelUp, 1.0f);
}

}  // namespace qb
