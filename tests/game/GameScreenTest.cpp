/*
 * Drives the real game screen frame by frame and checks what a player would see: labels, dialogs,
 * the opening banner and the error text. The tests pick a level, load the game scene, and only
 * then look up the controllers through their static instances. Levels are counted from 0 inside
 * and shown from 1. Waits are counted in frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"

#include "game/MainController.h"
#include "navigation/PreLevelInfo.h"
#include "navigation/TutorialController.h"
#include "platform/PreferenceDatabase.h"
#include "platform/Settings.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Text.h"
#include "progress/GameState.h"
#include "scenes/SceneCatalog.h"
#include "ui/PluginExtension.h"
#include "ui/dialogs/DialogController.h"

namespace qb {
namespace {

// The real game screen, headless without drawing, over a fresh data folder.
class GameScreenTest : public test::GameTest {
protected:
    // The level has to be set before the scene loads, since LoadScene is given only the scene. The
    // three frames let the screen start up before a test reads it.
    void OpenLevel(int level) {
        GameState::currentLevel = level;
        engine->scenes().LoadScene(SceneCatalog::kGame);
        engine->RunFrames(3);
    }
    bool Showing(DialogType type) {
        return DialogController::instance && DialogController::instance->IsDialogShowing(type);
    }
};

TEST_F(GameScreenTest, ShowsTheLevelNumberInArabicIndicDigits) {
    for (auto [level, shown] : {std::pair{0, "1"}, {419, "420"}}) {
        OpenLevel(level);
        MainController* mc = MainController::instance.get();
        ASSERT_NE(mc, nullptr);
        ASSERT_TRUE(mc->gameLevel);
        EXPECT_EQ(mc->levelNumText->text(), PluginExtension::ConvertArabicNumerals(shown));
        EXPECT_EQ(mc->level, level);
        EXPECT_EQ(mc->lettersNumber, mc->gameLevel->LetterCount());
    }
    // Both sides of the label check above use the same conversion, so this pins the conversion
    // itself: the bytes are UTF-8 for the digits ٤, ٢ and ٠.
    EXPECT_EQ(PluginExtension::ConvertArabicNumerals("420"), "\xD9\xA4\xD9\xA2\xD9\xA0");
}

TEST_F(GameScreenTest, CompletionOpensTheWinDialogOnceAfterTwoSeconds) {
    OpenLevel(0);
    MainController* mc = MainController::instance.get();
    mc->OnComplete();
    mc->OnComplete();
    // 100 frames are about 1.67 s, and the 40 that follow make 2.33 s, so the two checks stand on
    // either side of the 2 s wait.
    engine->RunFrames(100);
    EXPECT_FALSE(Showing(DialogType::Win)) << "waits 2 s";
    engine->RunFrames(40);
    EXPECT_TRUE(Showing(DialogType::Win));
    EXPECT_TRUE(mc->isGameComplete);
}

TEST_F(GameScreenTest, BackKeyOpensPauseOnlyWhenNoDialogIsShowing) {
    OpenLevel(0);
    engine->input().KeyDown(Key::Escape);
    engine->RunFrames(30);
    EXPECT_TRUE(Showing(DialogType::Pause));
    // A second back key closes the pause dialog rather than opening another one.
    engine->input().KeyDown(Key::Escape);
    engine->RunFrames(60);
    EXPECT_FALSE(Showing(DialogType::Pause));
}

TEST_F(GameScreenTest, TheOpeningBannerHelpButtonShowsHowToPlayAndLeavesWithTheBanner) {
    OpenLevel(2);  // a level without a tutorial
    ASSERT_TRUE(TutorialController::instance);
    GameObject* banner = TutorialController::instance->preLevelInfo.get();
    ASSERT_NE(banner, nullptr);
    // Stops at the first frame that shows the banner, so the test depends on no exact delay, only
    // on the limit of 120 frames.
    for (int i = 0; i < 120 && !banner->activeSelf(); ++i) engine->RunFrames(1);
    ASSERT_TRUE(banner->activeSelf()) << "the banner opens the level";
    engine->RunFrames(30);  // past its pop-in
    EXPECT_EQ(banner->GetComponent<PreLevelInfo>()->levelNumber->text(),
              PluginExtension::ConvertArabicNumerals("3") + PreLevelInfo::kStageSuffix)
        << "the level number has the digits of every other label";
    GameObject* help = banner->FindChild("ButtonHelp");
    ASSERT_NE(help, nullptr);
    int w, h;
    engine->ScreenSize(w, h);
    // The pointer works in screen pixels while the button's position is in canvas units, hence the
    // conversion.
    const Vec2 at = Canvas::CanvasToScreen(help->transform.position().xy(), w, h);
    engine->input().PointerDown(at);
    engine->RunFrames(1);
    engine->input().PointerUp(at);
    engine->RunFrames(30);
    EXPECT_TRUE(Showing(DialogType::HowtoPlay));

    engine->RunFrames(60 * 3);
    EXPECT_FALSE(banner->activeSelf()) << "no unseen button stays over the grid";
}

TEST_F(GameScreenTest, AMissingLevelShowsAMessageInsteadOfCrashing) {
    // Level indexes run from 0 to 419, so 420 is the first one without a level.
    OpenLevel(420);
    MainController* mc = MainController::instance.get();
    ASSERT_NE(mc, nullptr);
    EXPECT_FALSE(mc->gameLevel);
    ASSERT_TRUE(mc->errorText);
    EXPECT_TRUE(mc->errorText->gameObject()->activeInHierarchy());
    EXPECT_FALSE(mc->errorText->text().empty());
    // The screen must also keep running without a level, not just load.
    engine->RunFrames(10);
}

}  // namespace
}  // namespace qb
