#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

// The map screen's controller: opens the level information (after a walk, the chapter's story
// first when it has not been seen), keeps the stories' seen-flags and leads home.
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

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OpenLevelInfoDialog(int levelNumber, int levelStarsCount);
    void OpenLevelInfoDialogWaypointsMover(int levelNumber, int levelStarsCount);
    std::vector<bool> GetStoryLock() const;
    void SetStoryLock(int storyNumber);
    void LoadStory(int sceneIndex);
    void IntroScene();
};

}  // namespace qb
