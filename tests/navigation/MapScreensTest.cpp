#include <gtest/gtest.h>

#include "NavFixture.h"
#include "navigation/LevelMapDialogController.h"
#include "navigation/MapCamera.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "progress/GameDataController.h"
#include "rewards/TreasureController.h"
#include "scenes/SceneCatalog.h"
#include "ui/LevelUpPrizeController.h"
#include "ui/PluginExtension.h"
#include "ui/dialogs/DialogController.h"

namespace qb::test {
namespace {

// Windows and panels of the real map scene, drawn so they can be looked at.
class MapScreensTest : public NavTest {
protected:
    MapScreensTest() { drawn = true; }

    // Opens the map with a prize waiting for reaching player level `level`.
    LevelUpPrizeController* OpenMapWithPrize(int level) {
        Load(SceneCatalog::kHome);
        GameDataController* d = GameDataController::instance.get();
        d->currentLevel = level;
        d->hasLevelUpReward = true;
        d->Save();
        Load(SceneCatalog::kLevelMap, 30);
        GameObject* panel = LevelMapDialogController::instance->levelUpPrizePanel.get();
        return panel ? panel->GetComponent<LevelUpPrizeController>() : nullptr;
    }
};

TEST_F(MapScreensTest, TheMapShowsTheWaitingPrizeAndTheClaimPaysItOnce) {
    LevelUpPrizeController* prize = OpenMapWithPrize(3);
    ASSERT_TRUE(prize);
    ASSERT_TRUE(prize->gameObject()->activeInHierarchy()) << "a waiting prize opens the panel on arrival";
    EXPECT_EQ(prize->coinMount, 150);
    EXPECT_EQ(prize->userNickname->text(),
              PluginExtension::ConvertArabicNumerals(LevelUpPrizeController::DefaultNicknames()[2]));
    Shoot("map-levelup-prize.png");

    GameDataController* d = GameDataController::instance.get();
    const int before = d->coins;
    ASSERT_EQ(Run("tap ButtonClaimPrize\nwait 0.2s\n"), "");
    // Paid with the flag cleared in the same save: reloading now finds both done.
    ASSERT_TRUE(d->Load());
    EXPECT_FALSE(d->hasLevelUpReward);
    EXPECT_EQ(d->coins, before + 150);

    // Once the chest has burst open its treasure sparkles out.
    ASSERT_EQ(Run("wait 0.9s\n"), "");
    ASSERT_TRUE(TreasureController::instance);
    const ParticleSystem* fx = TreasureController::instance->treasureFx.get();
    ASSERT_TRUE(fx);
    EXPECT_TRUE(fx->isPlaying() || fx->particleCount() > 0);
    ASSERT_EQ(Run("waitfor ButtonContinue\n"), "");
    EXPECT_TRUE(prize->prizeCoinObj->activeSelf());
    Shoot("map-levelup-claimed.png");
    ASSERT_EQ(Run("expect-not ButtonClaimPrize\n"), "") << "the claim button is gone once claimed";
    ASSERT_EQ(Run("tap ButtonContinue\nwait 0.5s\n"), "");
    EXPECT_FALSE(prize->gameObject()->activeSelf());
    EXPECT_EQ(d->coins, before + 150);

    // Back on the map later: nothing waits, so the panel stays shut.
    Load(SceneCatalog::kLevelMap, 30);
    EXPECT_FALSE(LevelMapDialogController::instance->levelUpPrizePanel->activeSelf());
}

TEST_F(MapScreensTest, AClosedChapterMarkerSaysItsLevelIsStillLocked) {
    Load(SceneCatalog::kLevelMap, 30);
    GameObject* marker = engine->Find("StoryMarker_2");
    if (!marker) {  // its section is put away while out of view: look there first
        MapCamera::instance->SetPosition({0, 520 + 60 * 250.f});
        Frames(2);
        marker = engine->Find("StoryMarker_2");
    }
    ASSERT_TRUE(marker);
    MapCamera::instance->SetPosition(marker->transform.position().xy());
    Frames(30);
    ASSERT_EQ(Run("tap StoryMarker_2\nwaitfor LevelLockedDialog\nwait 0.5s\n"), "");
    EXPECT_TRUE(DialogController::instance->IsDialogShowing(DialogType::levelLocked));
    Shoot("map-chapter-locked.png");
    ASSERT_EQ(Run("tap ButtonOk\nwait 0.5s\n"), "");
    EXPECT_FALSE(DialogController::instance->IsDialogShowing(DialogType::levelLocked));
}

}  // namespace
}  // namespace qb::test
