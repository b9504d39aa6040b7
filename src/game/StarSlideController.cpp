/*
 * Turns the letters of found words into a level score and three star bars. ReadScores loads the
 * total, the reached score and the stored stars and sets ready_; until then Update and the storing
 * callbacks do nothing. Word events raise levelReachedScore and save it through RecordScore,
 * Update moves the bars towards that score, and UpdateStars stores the count from the score
 * itself.
 */
#include "game/StarSlideController.h"

#include <algorithm>

#include "game/ExtraWord.h"
#include "game/FillMask.h"
#include "platform/PlayerPrefs.h"
#include "platform/core/Engine.h"
#include "platform/fx/ParticleSystem.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "progress/GameState.h"
#include "progress/Prefs.h"
#include "ui/Sound.h"
#include "ui/UserLevelProgress.h"

namespace qb {

// Star k covers its own third of the total, so the stars fill one after another. For t = 30 and s
// = 15 the bounds are 0, 9.9, 19.8 and 30: star 1 is full, star 2 is at (15 - 9.9) / 9.9, about
// 0.52, and star 3 is empty.
float StarSlideController::StarFill(int k, float s, float t) {
    // Without a total there are no thirds to divide by: any score fills all stars, none leaves
    // them empty.
    if (t <= 0) return s > 0 ? 1.f : 0.f;
    float lo = k == 1 ? 0.f : (k == 2 ? 0.33f * t : 0.66f * t);
    float hi = k == 1 ? 0.33f * t : (k == 2 ? 0.66f * t : t);
    return Clamp01((s - lo) / (hi - lo));
}

void StarSlideController::Awake() {
    if (!instance) instance = this;
    for (int k = 1; k <= 3; ++k)
        if (FillMask* img = Star(k)) img->fillAmount = 0;
    starCount = 0;
    star1CanOn = star2CanOn = star3CanOn = true;
}

void StarSlideController::OnDestroy() {
    if (instance == this) instance.reset();
}

void StarSlideController::Start() { StartRoutine(AfterFirstFrame()); }

Routine StarSlideController::AfterFirstFrame() {
    co_await NextFrame();
    ReadScores();
}

void StarSlideController::ReadScores() {
    isLastLevel = Prefs::IsLastLevel();
    level = GameState::currentLevel;
    ExtraWord* x = ExtraWord::instance.get();
    // Without an ExtraWord instance the total is 0, and StarFill takes its special case.
    levelTotalScore = x ? static_cast<float>(x->LevelCellsNumHasPoint()) : 0.f;
    GameDataController* d = GameDataController::instance.get();
    levelReachedScore = (d && level >= 0 && static_cast<size_t>(level) < d->levelScore.size())
                            ? d->levelScore[static_cast<size_t>(level)]
                            : 0.f;
    // Stars already full when the level opens lose their right to the effect, so Update fills
    // their bars silently.
    for (int k = 1; k <= 3; ++k)
        if (StarFill(k, levelReachedScore, levelTotalScore) >= 1.f) CanOn(k) = false;
    storedStars_ = PlayerPrefs::GetInt(Prefs::StarsKey(level + 1), 0);
    ready_ = true;
}

FillMask* StarSlideController::Star(int k) const { return k == 1 ? star1.get() : k == 2 ? star2.get() : star3.get(); }

ParticleSystem* StarSlideController::StarFx(int k) const {
    return k == 1 ? star1Fx.get() : k == 2 ? star2Fx.get() : star3Fx.get();
}

// Returns a reference, so assigning to CanOn(k) changes the member flag.
bool& StarSlideController::CanOn(int k) { return k == 1 ? star1CanOn : k == 2 ? star2CanOn : star3CanOn; }

void StarSlideController::Update() {
    if (!ready_) return;
    float dt = Engine::Get().time().deltaTime;
    for (int k = 1; k <= 3; ++k) {
        FillMask* img = Star(k);
        if (!img) continue;
        float target = StarFill(k, levelReachedScore, levelTotalScore);
        // Scaled by the frame time, so the filling speed does not depend on the frame rate.
        img->fillAmount = MoveTowards(img->fillAmount, target, lerpSpeed * dt);
    }
    for (int k = 1; k <= 3; ++k) {
        FillMask* img = Star(k);
        // Star k celebrates once, when its bar is full, and only if it was not stored before: with
        // storedStars_ = 2, just k = 3 can pass.
        if (!img || img->fillAmount != 1.f || !CanOn(k) || storedStars_ > k - 1) continue;
        if (ParticleSystem* fx = StarFx(k)) {
            fx->gameObject()->SetActive(true);
            fx->Play();
        }
        if (ParticleSystem* fx = starCompleteFx.get()) {
            fx->gameObject()->SetActive(true);
            fx->Play();
        }
        if (Sound* s = Sound::instance.get())
            s->Play(k == 1 ? Sound::Others::Star1 : k == 2 ? Sound::Others::Star2 : Sound::Others::Star3, 1.0f);
        CanOn(k) = false;
    }
}

void StarSlideController::OnDisable() {
    // Before ReadScores level, score and total are still 0, and storing then would write a count
    // of 0 under the first level's key.
    if (!ready_) return;
    // Update no longer runs on a disabled component, so the bars jump to their targets.
    for (int k = 1; k <= 3; ++k)
        if (FillMask* img = Star(k)) img->fillAmount = StarFill(k, levelReachedScore, levelTotalScore);
    UpdateStars();
}

void StarSlideController::OnApplicationPause(bool paused) {
    if (paused && ready_) UpdateStars();
}

void StarSlideController::OnApplicationQuit() {
    if (ready_) UpdateStars();
}

void StarSlideController::NormalWordUpdateScore(int letters) {
    GameDataController* d = GameDataController::instance.get();
    if (!d) return;
    // A word can arrive before the first-frame routine has run. That routine then reads again and
    // picks up the score RecordScore has put in levelScore.
    if (!ready_) ReadScores();
    // level counts from 0 and the numbers it is compared with from 1. Answers add to the score
    // only on the last level reached while it is not yet completed; extra words have no such
    // condition.
    if (level + 1 != d->LastLevel() || level + 1 == d->lastLevelCompletedNumber || !isLastLevel) return;
    levelReachedScore += static_cast<float>(letters);
    d->findedNormalWordsNum += 1;
    RecordScore(letters);
}

void StarSlideController::ExtraWordUpdateScore(int letters) {
    GameDataController* d = GameDataController::instance.get();
    if (!d) return;
    if (!ready_) ReadScores();
    levelReachedScore += static_cast<float>(letters);
    d->findedExtraWordsNum += 1;
    RecordScore(letters);
}

void StarSlideController::RecordScore(int amount) {
    if (UserLevelProgress* u = UserLevelProgress::instance.get()) u->UpdateUserLevelMount(static_cast<float>(amount));
    GameDataController* d = GameDataController::instance.get();
    if (!d) return;
    auto idx = static_cast<size_t>(GameState::currentLevel);
    if (GameState::currentLevel >= 0 && idx < d->levelScore.size()) d->levelScore[idx] = levelReachedScore;
    d->Save();
}

void StarSlideController::UpdateStars() {
    // The stored count follows the true score, not the bar still filling.
    float s = levelReachedScore, t = levelTotalScore;
    // Tested from the highest star down, so the first full one gives the count: for t = 30 and s =
    // 20, star 3 is not full but star 2 is, giving 2. When none is full, starCount keeps its
    // value.
    if (StarFill(3, s, t) >= 1.f) {
        starCount = 3;
    } else if (StarFill(2, s, t) >= 1.f) {
        starCount = 2;
    } else if (StarFill(1, s, t) >= 1.f) {
        starCount = 1;
    }
    PlayerPrefs::SetInt(Prefs::StarsKey(level + 1), starCount);
    storedStars_ = starCount;
    // The first nonzero count for level 0 sticks; later calls leave it alone.
    if (level == 0 && CurrencyHandler::GetLevel1StarsCount() == 0) CurrencyHandler::SetLevel1StarsCount(starCount);
}

}  // namespace qb
