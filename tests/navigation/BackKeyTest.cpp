// The back key on every screen: the home screen asks before leaving, the map goes home, a story
// asks before leaving and waits behind its window, and an open window is closed first.
#include "NavFixture.h"
#include "navigation/StoryController.h"
#include "scenes/LevelGridScreen.h"
#include "ui/dialogs/DialogController.h"

namespace qb::test {
namespace {

class BackKeyTest : public NavTest {
protected:
    // With no dialog controller in the scene the answer is false, the same as when the window is
    // closed.
    bool Showing(DialogType t) { return DialogController::instance && DialogController::instance->IsDialogShowing(t); }
};

TEST_F(BackKeyTest, HomeAsksBeforeLeavingAndTheWindowClosesOnBack) {
    Load(SceneCatalog::kHome, 10);
    ASSERT_EQ(Run("key escape\nwait 40\n"), "");
    EXPECT_TRUE(Showing(DialogType::PromoteQuit)) << "no quitting without asking";
    EXPECT_FALSE(engine->quitRequested);
    ASSERT_EQ(Run("key escape\nwait 40\n"), "");
    EXPECT_FALSE(Showing(DialogType::PromoteQuit));
    // The second press answers the question with a no: it must neither leave the scene nor set
    // quitRequested.
    EXPECT_EQ(ActiveScene(), SceneCatalog::kHome);
    EXPECT_FALSE(engine->quitRequested);
}

TEST_F(BackKeyTest, TheMapGoesHomeButTheLevelGridClosesFirst) {
    Load(SceneCatalog::kLevelMap, 10);
    // The overlay is opened first, so this press has two things it could act on, the overlay and
    // the map, and only the nearer one may react.
    ASSERT_EQ(Run("tap ButtonLevels\nwait 5\nkey escape\nwait 5\n"), "");
    EXPECT_FALSE(LevelGridScreen::instance);
    EXPECT_EQ(ActiveScene(), SceneCatalog::kLevelMap) << "one press closes the overlay only";
    ASSERT_EQ(Run("key escape\nwait 2s\n"), "");
    EXPECT_EQ(ActiveScene(), SceneCatalog::kHome);
}

TEST_F(BackKeyTest, AStoryAsksBeforeLeavingAndWaitsBehindItsWindow) {
    // The story gets a single frame before the check, so a button that starts visible and is
    // hidden a little later would be caught.
    Load(SceneCatalog::kFirstStory + 1, 1);
    EXPECT_EQ(Run("expect-not ButtonStoryPlay\nexpect-not ButtonBack\n"), "") << "hidden from the first frame";
    ASSERT_EQ(Run("wait 1s\nkey escape\nwait 30\n"), "");
    ASSERT_TRUE(Showing(DialogType::quitStory));
    StoryController* story = engine->FindObjectOfType<StoryController>();
    ASSERT_TRUE(story);
    // Taken while the window is already up, this one value serves both checks: the same time after
    // 3 s proves the pause, and a greater one after the window closes proves that the same story
    // object runs on.
    const float at = story->time;
    ASSERT_EQ(Run("wait 3s\n"), "");
    EXPECT_FLOAT_EQ(story->time, at) << "the chapter waits behind the window";
    ASSERT_EQ(Run("key escape\nwait 30\n"), "");
    EXPECT_FALSE(Showing(DialogType::quitStory));
    EXPECT_EQ(ActiveScene(), SceneCatalog::kFirstStory + 1);
    ASSERT_EQ(Run("wait 1s\n"), "");
    EXPECT_GT(story->time, at) << "and goes on when it closes";
}

}  // namespace
}  // namespace qb::test
