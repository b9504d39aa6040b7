/*
 * Links the map screen with the level window, the chapter stories and the daily reward. A chosen
 * level is stored in selectedLevelNumber and starsCount before its window opens, because LevelInfo
 * reads them in Start. Arriving on foot at a chapter level may lead to the story instead. OnEnable
 * drives the daily check, and hasReward stays true from the moment that check opens the reward
 * window until a claim is recorded or the map is enabled again.
 */
#include "navigation/LevelMapDialogController.h"

#include "platform/ProtectedPrefs.h"
#include "platform/core/Engine.h"
#include "progress/CurrencyHandler.h"
#include "progress/SceneStatus.h"
#include "rewards/DailyClock.h"
#include "rewards/DailyRewardSite.h"
#include "rewards/RewardDialogController.h"

#include "platform/core/GameObject.h"
#include "progress/ArrayPrefs.h"
#include "progress/GameDataController.h"
#include "ui/CUtils.h"
#include "ui/Music.h"
#include "ui/Sound.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

const std::vector<int>& LevelMapDialogController::DefaultStoryLevels() {
    static const std::vector<int> levels{1, 61, 121, 181, 241, 301, 361, 411};
    return levels;
}

void LevelMapDialogController::Awake() {
    if (instance) return;
    instance = this;
    // The callbacks look the controller up through instance when called, so once it is gone the
    // first answers false and the second does nothing.
    DailyRewardSite::Set(
        this,
        [] {
            const LevelMapDialogController* map = instance.get();
            return map && map->hasReward;
        },
        [] {
            if (LevelMapDialogController* map = instance.get()) map->SetCurrentTimeToDailyPrize();
        });
}

void LevelMapDialogController::OnDestroy() {
    // A second controller that gave way in Awake must not clear the registration of the one in
    // use.
    if (instance.get() != this) return;
    instance = nullptr;
    DailyRewardSite::Clear(this);
}

void LevelMapDialogController::OnEnable() {
    hasReward = false;
    CurrencyHandler::SetDailyTimeInSeconds(kDailySeconds);
    const Scene* active = Engine::Exists() ? Engine::Get().scenes().activeScene() : nullptr;
    // Coming back from a pause or a win skips the daily offer; the level-up panel further down is
    // checked regardless.
    if (active && active->name() == "LevelMap" && !SceneStatus::isGameLoadAfterWinLevel &&
        !SceneStatus::isGameLoadAfterPause) {
        DailyRewardControll();
        // A reward box left unopened (the game was left with its offer showing) is offered again.
        if (!hasReward) RewardDialogController::OfferBoxes();
    }
    GameDataController* data = GameDataController::instance.get();
    if (data && data->hasLevelUpReward)
        if (GameObject* p = levelUpPrizePanel.get(); p && !p->activeSelf()) p->SetActive(true);
}

void LevelMapDialogController::OpenLevelInfoDialog(int levelNumber, int levelStarsCount) {
    selectedLevelNumber = levelNumber;
    starsCount = levelStarsCount;
    if (DialogController* d = DialogController::instance.get()) d->ShowDialog(levelInfo, dialogShow);
    if (Sound* s = Sound::instance.get()) s->PlayButton();
}

void LevelMapDialogController::OpenLevelInfoDialogWaypointsMover(int levelNumber, int levelStarsCount) {
    if (Sound* s = Sound::instance.get()) s->PlayButton();
    selectedLevelNumber = levelNumber;
    starsCount = levelStarsCount;
    std::vector<bool> seen = GetStoryLock();
    for (size_t i = 0; i < levelHasStoryNumber.size(); ++i) {
        if (levelHasStoryNumber[i] != levelNumber || seen[i]) continue;
        // Marked before leaving, so the next arrival opens the level window. By default level 61
        // is chapter index 1 and loads scene 4.
        SetStoryLock(static_cast<int>(i));
        LoadStory(3 + static_cast<int>(i));
        return;
    }
    if (DialogController* d = DialogController::instance.get()) d->ShowDialog(levelInfo, dialogShow);
}

std::vector<bool> LevelMapDialogController::GetStoryLock() const {
    std::vector<bool> stored = ArrayPrefs::GetBoolArray(kStoryLockKey);
    // Sized by the chapter list: a shorter stored array leaves the later chapters unseen, and
    // surplus entries are dropped, also from storage at the next SetStoryLock.
    std::vector<bool> out(levelHasStoryNumber.size(), false);
    for (size_t i = 0; i < out.size() && i < stored.size(); ++i) out[i] = stored[i];
    return out;
}

void LevelMapDialogController::SetStoryLock(int storyNumber) {
    std::vector<bool> seen = GetStoryLock();
    if (storyNumber < 0 || static_cast<size_t>(storyNumber) >= seen.size()) return;
    seen[static_cast<size_t>(storyNumber)] = true;
    ArrayPrefs::SetBoolArray(kStoryLockKey, seen);
}

void LevelMapDialogController::LoadStory(int sceneIndex) {
    if (Music* m = Music::instance.get()) m->Stop();
    CUtils::LoadScene(sceneIndex, true);
}

void LevelMapDialogController::IntroScene() {
    if (Sound* s = Sound::instance.get()) s->PlayButton();
    CUtils::LoadScene(0, true);
}

std::int64_t LevelMapDialogController::Now() { return DailyClock::Now(); }

void LevelMapDialogController::DailyRewardControll() {
    GameDataController* data = GameDataController::instance.get();
    if (!data) return;
    // One-time reset of the claim time, guarded by a stored flag.
    if (ProtectedPrefs::GetInt(kResetDoneKey, 0) == 0) {
        ProtectedPrefs::SetInt(kResetDoneKey, 1);
        data->lastClaimDailyRewardServerTime = 0;
        data->Save();
    }
    curServerTime_ = Now();
    if (curServerTime_ < 1) return;
    // Zero means no claim time yet. The waiting period starts now, so no reward is offered on this
    // visit.
    if (data->lastClaimDailyRewardServerTime == 0) {
        data->lastClaimDailyRewardServerTime = curServerTime_;
        data->Save();
        return;
    }
    // The wait must be exceeded: with a length of 86400, a claim at 1000 is due at 87401 and not
    // at 87400. A clock set back before the claim gives a negative difference and no offer.
    if (curServerTime_ - data->lastClaimDailyRewardServerTime <= CurrencyHandler::GetDailyTimeInSeconds()) return;
    if (DialogController* d = DialogController::instance.get()) d->ShowDialog(dialogType, dialogShow);
    if (Sound* s = Sound::instance.get()) s->PlayButton();
    hasReward = true;
}

// Leaves hasReward alone, so opening the window from the button does not mark a reward as due.
void LevelMapDialogController::ShowDailyReward() {
    if (DialogController* d = DialogController::instance.get()) d->ShowDialog(dialogType, dialogShow);
    if (Sound* s = Sound::instance.get()) s->PlayButton();
}

void LevelMapDialogController::SetCurrentTimeToDailyPrize() {
    if (GameDataController* data = GameDataController::instance.get()) {
        data->lastClaimDailyRewardServerTime = Now();
        data->Save();
    }
    hasReward = false;
}

}  // namespace qb
