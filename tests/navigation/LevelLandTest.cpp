// The game screen dresses in the level's land: the opening banner's picture and the background.
#include "NavFixture.h"
#include "navigation/LevelInfo.h"
#include "navigation/LevelMapDialogController.h"
#include "navigation/TutorialController.h"
#include "platform/ui/Image.h"
#include "scenes/LandPicture.h"

namespace qb::test {
namespace {

class LevelLand : public NavTest {};

TEST_F(LevelLand, TheBannerAndTheBackgroundShowTheLevelsLand) {
    const std::vector<int>& stories = LevelMapDialogController::DefaultStoryLevels();
    std::vector<Color> skies;
    // These are level numbers counted from 1: the first level, two story levels taken from the
    // default list, and the last level. The game state takes the index, one less.
    for (int number : {1, stories[1], stories[3], 420}) {
        GameState::currentLevel = number - 1;
        Load(SceneCatalog::kGame, 3);
        ASSERT_TRUE(TutorialController::instance);
        GameObject* banner = TutorialController::instance->preLevelInfo.get();
        ASSERT_TRUE(banner);
        // The banner appears some time after the scene loads, so the loop waits up to 120 frames
        // and stops as soon as it is active.
        for (int i = 0; i < 120 && !banner->activeSelf(); ++i) Frames(1);
        Frames(2);
        GameObject* icon = banner->FindChild("Icon");
        auto* picture = icon ? icon->GetComponent<LandPicture>() : nullptr;
        ASSERT_TRUE(picture) << number;
        EXPECT_EQ(picture->land, LevelInfo::LandIndex(number, stories)) << "level " << number;
        // The background is found next to the banner, as another child of the same parent.
        GameObject* bg = banner->parent() ? banner->parent()->FindChild("Background") : nullptr;
        ASSERT_TRUE(bg) << number;
        skies.push_back(bg->GetComponent<Image>()->color);
    }
    // Each sky is compared with the one before it in the list, so two that are not neighbours
    // could share a colour.
    for (size_t i = 1; i < skies.size(); ++i) EXPECT_FALSE(skies[i] == skies[i - 1]) << "each land its own sky";
}

}  // namespace
}  // namespace qb::test
