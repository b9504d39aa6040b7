#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

// The map screen's controller: opens the level information (after a walk, the chapter's story
// first when it has not been seen), keeps the stories' seen-flags, leads home, and offers the
// daily reward once a day has passed since the last claim (on the device clock).
class LevelMapDialogController : public Component {
public:
    static inline Handle<LevelMapDialogController> instance;
    static constexpr const char* kStoryLockKey = "StoryLock";
    // Map levels at which the chapters are told; chapter i is scene 3 + i.
    static const std::vector<int>& DefaultStoryLevels();

    DialogType levelInfo = DialogType::levelInfo;
    DialogType dialogType = DialogType::DailyReward;
    DialogShow dialogShow = DialogShow::REPLACE_CURRENT;
    Handle<GameObject> levelUpPrizePanel;
    int selectedLevelNumber = 1;
    int starsCount = 0;
    std::vector<int> levelHasStoryNumber = DefaultStoryLevels();

    // Daily reward: the reading of the last check, and whether the window it opened is unclaimed.
    std::int64_t curServerTime_ = 0;
    bool hasReward = false;
    static constexpr int kDailySeconds = 86400;
    static constexpr const char* kResetDoneKey = "temp";

    // The daily reward's clock reading now (DailyClock).
    static std::int64_t Now();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OpenLevelInfoDialog(int levelNumber, int levelStarsCount);
    void OpenLevelInfoDialogWaypointsMover(int levelNumber, int levelStarsCount);
    std::vector<bool> GetStoryLock() const;
    void SetStoryLock(int storyNumber);
    void LoadStory(int sceneIndex);
    void IntroScene();

    // Opens the daily-reward window when a day has passed since the last claim.
    void DailyRewardControll();
    // The map's reward button: the window, whatever the time.
    void ShowDailyReward();
    // Records a claim now (the wheel calls it when it pays the daily spin).
    void SetCurrentTimeToDailyPrize();
};

}  // namespace qb
