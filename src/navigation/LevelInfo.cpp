/*
 * Fills the level information window and carries out its buttons. Start reads the level chosen in
 * LevelMapDialogController, so that number must be set before the window starts; stars, land and
 * story button all follow from it. Play hands the number to LevelsMap, while the story button
 * leaves for a chapter scene, and both then close the window.
 */
#include "navigation/LevelInfo.h"

#include "navigation/LevelMapDialogController.h"
#include "navigation/LevelsMap.h"
#include "navigation/MapLevel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/GameDataController.h"
#include "ui/CExtension.h"
#include "ui/CUtils.h"
#include "ui/Music.h"
#include "ui/PluginExtension.h"

namespace qb {

const std::vector<std::string>& LevelInfo::DefaultLandNames() {
    static const std::vector<std::string> names{"وادي النخيل", "صحراء الكثبان", "شاطئ اللؤلؤ", "غابة الأرز",
                                                "جبال الثلج",  "مدينة القباب",  "سماء النجوم"};
    return names;
}

// The bounds are not uniform: the first four lands exclude their upper bound, the next two include
// it. With the default chapters, 60 gives 0, 61 gives 1, 301 still gives 4, 302 gives 5 and 362
// gives 6. A number below s[0] or a list shorter than seven also gives 6.
int LevelInfo::LandIndex(int n, const std::vector<int>& s) {
    if (s.size() < 7) return 6;
    if (s[0] <= n && n < s[1]) return 0;
    if (s[1] <= n && n < s[2]) return 1;
    if (s[2] <= n && n < s[3]) return 2;
    if (s[3] <= n && n < s[4]) return 3;
    if (s[4] <= n && n <= s[5]) return 4;
    if (s[5] < n && n <= s[6]) return 5;
    return 6;
}

void LevelInfo::Start() {
    Dialog::Start();
    if (GameObject* b = storyButton.get()) b->SetActive(false);
    LevelMapDialogController* ctrl = LevelMapDialogController::instance.get();
    if (ctrl) selectedLevelNumber = ctrl->selectedLevelNumber;
    levelNumber = selectedLevelNumber;
    // A list already set on the window wins; the controller's comes next, the defaults last.
    if (levelHasStoryNumber.empty())
        levelHasStoryNumber = ctrl ? ctrl->levelHasStoryNumber : LevelMapDialogController::DefaultStoryLevels();

    for (size_t i = 0; i < levelHasStoryNumber.size(); ++i) {
        if (levelHasStoryNumber[i] != levelNumber) continue;
        if (GameObject* b = storyButton.get()) b->SetActive(true);
        if (i < 8)
            if (Button* btn = storyBtn.get()) {
                // The listener holds a handle and not the bare pointer, so a tap after the window
                // is gone does nothing. Chapter index 1 leads to scene 4.
                Handle<LevelInfo> self(this);
                int scene = 3 + static_cast<int>(i);
                btn->RemoveAllListeners();
                btn->AddListener([self, scene] {
                    if (LevelInfo* li = self.get()) li->LoadStory(scene);
                });
            }
        break;
    }

    if (Text* t = levelNumberTxt.get())
        t->SetText(PluginExtension::ConvertArabicNumerals(std::to_string(levelNumber)) + kStageSuffix);

    GameDataController* data = GameDataController::instance.get();
    int stars =
        MapLevel::ShownStars(levelNumber, ctrl ? ctrl->starsCount : 0, data ? data->lastLevelCompletedNumber : 0);
    if (GameObject* s = Star1.get()) s->SetActive(stars > 0);
    if (GameObject* s = Star2.get()) s->SetActive(stars > 1);
    if (GameObject* s = Star3.get()) s->SetActive(stars > 2);

    int land = LandIndex(levelNumber, levelHasStoryNumber);
    if (landNames.empty()) landNames = DefaultLandNames();
    if (Text* t = landNameText.get(); t && static_cast<size_t>(land) < landNames.size())
        CExtension::SetText(t, landNames[static_cast<size_t>(land)]);
    // Without an entry in levelImages the land index itself serves as the picture number.
    if (showLandPicture)
        showLandPicture(static_cast<size_t>(land) < levelImages.size() ? levelImages[static_cast<size_t>(land)] : land);
}

void LevelInfo::OpenLevel() {
    if (LevelsMap* map = LevelsMap::_instance.get()) map->OnLevelSelected(selectedLevelNumber);
    Close();
}

void LevelInfo::ClosePanel() { Close(); }

void LevelInfo::LoadStory(int sceneIndex) {
    if (Music* m = Music::instance.get()) m->Stop();
    CUtils::LoadScene(sceneIndex, true);
    Close();
}

}  // namespace qb
