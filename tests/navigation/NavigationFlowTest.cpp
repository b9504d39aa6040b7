#include <sstream>

#include "GameScripts.h"
#include "NavFixture.h"
#include "game/GameLevel.h"
#include "game/WordText.h"
#include "navigation/LevelMapDialogController.h"
#include "navigation/MapLevel.h"
#include "navigation/WaypointsMover.h"
#include "progress/ArrayPrefs.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "progress/Prefs.h"
#include "ui/dialogs/DialogController.h"

namespace qb::test {
namespace {

class NavigationFlow : public NavTest {};

// A new player: home, play, the first chapter, the map, level 1 from its information window,
// the win, the walk to level 2 with its information opening there; then home and back again,
// and a level left through the pause menu puts the character back on that level.
TEST_F(NavigationFlow, FreshInstallThroughTheFirstStoryToLevelTwoAndBack) {
    Load(SceneCatalog::kHome, 30);
    ASSERT_EQ(Run("tap ButtonPlay\nwait 1s\n"), "");
    EXPECT_EQ(ActiveScene(), SceneCatalog::kFirstStory) << "the first play tells the first chapter";
    std::vector<bool> seen = ArrayPrefs::GetBoolArray("StoryLock");
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_TRUE(seen[0]);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_FALSE(seen[i]);
    EXPECT_TRUE(CurrencyHandler::GetIsStoryInitialize());

    ASSERT_EQ(Run("expect-not ButtonStoryPlay\nwait 11s\nexpect ButtonStoryPlay\ntap ButtonStoryPlay\nwait 1s\n"), "");
    ASSERT_EQ(ActiveScene(), SceneCatalog::kLevelMap);
    ASSERT_TRUE(LevelsMap::_instance);
    EXPECT_EQ(LevelsMap::_instance->CharacterLevel->Number, 1);

    GameLevel level = ShippedLevel(0);
    auto wheel = WordText::Letters(level.TrimmedWord());
    std::ostringstream play;
    play << "wait 1s\ntap MapLevel_1\nwaitfor LevelInfo\nwait 0.5s\ntap ButtonPlayLevel\nwait 1s\n";
    ASSERT_EQ(Run(play.str()), "");
    ASSERT_EQ(ActiveScene(), SceneCatalog::kGame) << "the play button releases the game screen";
    std::ostringstream solve;
    solve << "wait 1s\n";
    for (auto& a : level.AnswerList()) solve << DragLine(wheel, a) << "wait 20\n";
    solve << "waitfor WinDialog\nwait 5s\ntap ButtonNext\nwait 2s\n";
    ASSERT_EQ(Run(solve.str()), "");
    ASSERT_EQ(ActiveScene(), SceneCatalog::kLevelMap);
    EXPECT_EQ(Prefs::unlockedLevel(), 1);

    // On the map the character stands on level 1 and walks on to level 2 a second later.
    LevelsMap* map = LevelsMap::_instance.get();
    ASSERT_TRUE(map);
    ASSERT_EQ(Run("wait 3s\n"), "");
    ASSERT_TRUE(map->CharacterLevel);
    EXPECT_EQ(map->CharacterLevel->Number, 2);
    EXPECT_TRUE(map->canPressLevelBtn);
    // The walk's arrival opens level 2's information (no level-up prize waits after level 1).
    ASSERT_FALSE(GameDataController::instance->hasLevelUpReward);
    EXPECT_TRUE(DialogController::instance->IsDialogShowing(DialogType::levelInfo));
    EXPECT_EQ(LevelMapDialogController::instance->selectedLevelNumber, 2);
    MapLevel* first = map->FindLevel(1);
    EXPECT_EQ(first->StarsCount, 3) << "after a completion level 1 shows three stars";
    EXPECT_TRUE(first->Star3->activeSelf());
    EXPECT_FALSE(map->FindLevel(2)->IsLocked);
    EXPECT_TRUE(map->FindLevel(3)->IsLocked);

    // Home and back: no second story, straight onto the map at the highest open level.
    ASSERT_EQ(Run("key escape\nwait 1s\ntap ButtonHome\nwait 1s\nexpect ButtonPlay\ntap ButtonPlay\nwait 1.5s\n"), "");
    ASSERT_EQ(ActiveScene(), SceneCatalog::kLevelMap);
    EXPECT_EQ(LevelsMap::_instance->CharacterLevel->Number, 2);

    // Level 2, then the pause menu's way back to the map.
    ASSERT_EQ(Run("wait 1.2s\ntap MapLevel_2\nwaitfor LevelInfo\nwait 0.5s\ntap ButtonPlayLevel\nwait 1s\n"
                  "key escape\nwaitfor PauseDialog\nwait 0.5s\ntap ButtonMenu\nwait 2s\n"),
              "");
    ASSERT_EQ(ActiveScene(), SceneCatalog::kLevelMap);
    map = LevelsMap::_instance.get();
    EXPECT_EQ(map->CharacterLevel->Number, 2);
    ASSERT_EQ(Run("wait 2s\n"), "");
    EXPECT_EQ(map->CharacterLevel->Number, 2) << "no walk after a pause";
    EXPECT_FALSE(DialogController::instance->IsDialogShowing());
}

}  // namespace
}  // namespace qb::test
