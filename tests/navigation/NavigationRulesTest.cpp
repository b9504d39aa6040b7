/*
 * Checks the rules behind the map, home, story and game screens one at a time. The plain TEST
 * cases call static functions or small objects with bare numbers, while the NavRules cases load a
 * real scene, take its controllers through their static instances and step the engine by hand.
 * Time passes only through Load, Frames and Seconds, 60 frames to a second, so each wait is chosen
 * to fall just before or just after a timer runs out. Instances are fetched after the Load that
 * creates their scene.
 */
#include <regex>

#include "NavFixture.h"
#include "navigation/CameraMapScreenManager.h"
#include "navigation/Guide.h"
#include "navigation/HandTutorialController.h"
#include "navigation/LevelInfo.h"
#include "navigation/LevelLoader.h"
#include "navigation/LevelMapDialogController.h"
#include "navigation/MapCamera.h"
#include "navigation/MapLevel.h"
#include "navigation/MapSpriteController.h"
#include "navigation/ScreenFaderMainScene.h"
#include "navigation/StoryController.h"
#include "navigation/TutorialController.h"
#include "platform/PlayerPrefs.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "progress/ArrayPrefs.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "progress/Prefs.h"
#include "ui/CUtils.h"
#include "ui/ListView.h"
#include "ui/SnapScrollRect.h"
#include "ui/dialogs/DialogController.h"

namespace qb::test {
namespace {

// The boundaries are not uniform, so both sides of them are listed. Levels 61, 181 and 241 already
// belong to the land they start, but 301 and 361 still count to the land before, which makes 302
// and 362 the first levels of lands 5 and 6. Level 420 stays in land 6 although it lies past the
// last start, 411, and level 0 gives 6 as well.
TEST(MapRules, LandOfALevel) {
    const std::vector<int> s{1, 61, 121, 181, 241, 301, 361, 411};
    struct Case {
        int n, land;
    } cases[] = {{1, 0},   {60, 0},  {61, 1},  {180, 2}, {181, 3}, {241, 4},
                 {301, 4}, {302, 5}, {361, 5}, {362, 6}, {420, 6}, {0, 6}};
    for (auto c : cases) EXPECT_EQ(LevelInfo::LandIndex(c.n, s), c.land) << "level " << c.n;
}

// The expected sizes lie on a straight line from 6.4 at width 800 to 7.1 at 1080 and stay flat
// outside it. Width 940 is halfway, so 6.4 + 0.5 * 0.7 = 6.75.
TEST(MapRules, CameraSizeByScreenWidth) {
    EXPECT_FLOAT_EQ(CameraMapScreenManager::SizeFor(1080), 7.1f);
    EXPECT_FLOAT_EQ(CameraMapScreenManager::SizeFor(1440), 7.1f);
    EXPECT_NEAR(CameraMapScreenManager::SizeFor(940), 6.75f, 1e-5f);
    EXPECT_FLOAT_EQ(CameraMapScreenManager::SizeFor(800), 6.4f);
    EXPECT_FLOAT_EQ(CameraMapScreenManager::SizeFor(480), 6.4f);
}

// The highest pivot not above the camera picks the state, and a height equal to a pivot already
// belongs to the upper one: 10 gives State2, 25 lies between 20 and 30 and gives State3. The last
// argument is the state to keep when no pivot has been reached.
TEST(MapRules, BackgroundStateByCameraHeight) {
    const std::vector<float> p{0, 10, 20, 30, 40, 50, 60, 70};
    using S = MapSpriteController::MapState;
    EXPECT_EQ(MapSpriteController::StateFor(5, p, S::State4), S::State1);
    EXPECT_EQ(MapSpriteController::StateFor(10, p, S::State1), S::State2);
    EXPECT_EQ(MapSpriteController::StateFor(25, p, S::State1), S::State3);
    EXPECT_EQ(MapSpriteController::StateFor(65, p, S::State1), S::State7);
    EXPECT_EQ(MapSpriteController::StateFor(-3, p, S::State5), S::State5) << "below the first pivot nothing changes";
}

// The layout needs only an engine, not the game, so this runs without a display or a scene.
TEST(ListViewLayout, HorizontalSnapListAndDisappearing) {
    Engine engine(EngineOptions{.createDisplay = false});
    GameObject* root = engine.CreateObject("List");
    root->transform.MakeRect({10, 80});
    root->transform.anchorMin = root->transform.anchorMax = {0, 0.5f};
    for (int i = 0; i < 4; ++i) root->CreateChild("Item" + std::to_string(i))->transform.MakeRect({60, 60});
    // An inactive child takes no slot, so the list is laid out for three items.
    root->children()[3]->SetActive(false);
    ListView list;
    list.SetType(ListView::Type::Horizontal).SetSnapScroll(true).SetRoot(root).SetItemSize(100).Build();
    // With snapping the list is one item size longer than its active items: 3 * 100 + 100 = 400.
    // The height is left as it was.
    EXPECT_FLOAT_EQ(root->transform.size().x, 400);
    EXPECT_FLOAT_EQ(root->transform.size().y, 80);
    // Half an item size of lead-in (50), then one slot of 100 per item, then half the item's own
    // width (30): 80, 180, 280.
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(root->children()[k]->transform.anchoredPosition.x, 50 + 100 * k + 30);
    // Removing item 0 closes the gap: two items make 2 * 100 + 100 = 300 wide, and item 1 moves
    // into the first place at 80.
    list.DisappearItems({0});
    EXPECT_EQ(list.GetActiveItemsCount(), 2);
    EXPECT_FLOAT_EQ(root->transform.size().x, 300);
    EXPECT_FLOAT_EQ(root->children()[1]->transform.anchoredPosition.x, 80);
}

// Five pages sit at steps of 0.25 along a scroll range from 0 to 1.
TEST(SnapScroll, PagesNearestAndFlick) {
    SnapScrollRect snap;
    snap.InitPoints(5);
    EXPECT_EQ(snap.points, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(snap.NearestPage(0.6f), 2);
    EXPECT_EQ(snap.NearestPage(0.625f), 2) << "the first of two equally near pages";
    // A flick turns the page only after enough travel from the current one. From page 1 at 0.25,
    // reaching 0.32 moves on to page 2, while 0.27 is too little and falls back. Positions dragged
    // past either end still give a page inside the list.
    EXPECT_EQ(snap.FlickPage(0.32f, 1, +1), 2);
    EXPECT_EQ(snap.FlickPage(0.27f, 1, +1), 1);
    EXPECT_EQ(snap.FlickPage(1.2f, 3, +1), 4);
    EXPECT_EQ(snap.FlickPage(-0.2f, 1, -1), 0);
    int changed = -1;
    snap.onPageChanged = [&](int i) { changed = i; };
    snap.MoveToPage(4);
    snap.NextPage();
    EXPECT_EQ(snap.index, 4) << "the last page stays";
    EXPECT_EQ(changed, 4);
    // A page number below the range is clamped to the first page instead of being used as an
    // index.
    snap.MoveToPage(-3);
    EXPECT_EQ(snap.index, 0);
}

class NavRules : public NavTest {};

// ShownStars takes the level, its stored stars and the last completed level. Only level 1 has
// special treatment; level 7 shows its stored 2 whatever has been completed.
TEST_F(NavRules, LevelOneStarsAndLocks) {
    Load(SceneCatalog::kLevelMap, 3);
    GameDataController* data = GameDataController::instance.get();
    ASSERT_TRUE(data);
    data->lastLevelCompletedNumber = 0;
    CurrencyHandler::SetLevel1StarsCount(0);
    EXPECT_EQ(MapLevel::ShownStars(1, 2, 0), 2) << "the stored count while the first-level count is 0";
    CurrencyHandler::SetLevel1StarsCount(1);
    EXPECT_EQ(MapLevel::ShownStars(1, 2, 0), 1);
    EXPECT_EQ(MapLevel::ShownStars(1, 0, 4), 3) << "after any completion level 1 shows three stars";
    EXPECT_EQ(MapLevel::ShownStars(7, 2, 4), 2);
    // The level number in the key is padded to three digits, so level 7 is stored under 007.
    PlayerPrefs::SetInt("Level.007.StarsCount", 2);
    EXPECT_EQ(MapLevel::StoredStars(7), 2);
    EXPECT_FALSE(MapLevel::LockedInData(1));
    EXPECT_TRUE(MapLevel::LockedInData(2));
    EXPECT_TRUE(MapLevel::LockedInData(100000)) << "content beyond the lock list stays locked";
}

// The unlocked level counts from 0 while OpenGameScene takes the number shown on the map, so an
// unlocked level of 0 admits level 1 only and launching it sets currentLevel to 0.
TEST_F(NavRules, LaunchOnlyUnlockedLevelsAndOnce) {
    Load(SceneCatalog::kLevelMap, 3);
    LevelsMap* map = LevelsMap::_instance.get();
    ASSERT_TRUE(map);
    ASSERT_EQ(Prefs::unlockedLevel(), 0);
    map->OpenGameScene(2);
    Frames(2);
    EXPECT_EQ(ActiveScene(), SceneCatalog::kLevelMap) << "a level above the unlocked one does nothing";
    Seconds(1.2f);
    ASSERT_TRUE(LevelsMap::gameSceneLoad) << "the game screen loads in the background after a second";
    map->OpenGameScene(1);
    // The second call stands for a double tap; buttonPressed is already set by the first, and the
    // launch must still end in one game screen for level 1.
    map->OpenGameScene(1);
    EXPECT_TRUE(LevelsMap::buttonPressed);
    Frames(2);
    EXPECT_EQ(ActiveScene(), SceneCatalog::kGame);
    EXPECT_EQ(GameState::currentLevel, 0);
}

// The return value tells whether this call did the first-time setup, so the second call must give
// false. Only the first of the eight stories starts open.
TEST_F(NavRules, FirstPlaySetsTheStoryFlagsOnce) {
    Load(SceneCatalog::kHome, 3);
    LevelLoader* home = LevelLoader::instance.get();
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->FirstInitializeSetStoryLock());
    EXPECT_EQ(ArrayPrefs::GetBoolArray("StoryLock"),
              (std::vector<bool>{true, false, false, false, false, false, false, false}));
    EXPECT_FALSE(home->FirstInitializeSetStoryLock());
    std::regex probe(R"(https://x\.test/p\?p=([12][0-9]{3}))");
    // Repeated so that a number that changes from call to call is checked over many values, each
    // of which must have four digits and lie between 1000 and 2999.
    for (int i = 0; i < 50; ++i) {
        std::smatch m;
        std::string url = LevelLoader::ProbeUrl("https://x.test/p");
        ASSERT_TRUE(std::regex_match(url, m, probe)) << url;
        int n = std::stoi(m[1]);
        EXPECT_GE(n, 1000);
        EXPECT_LE(n, 2999);
    }
}

TEST_F(NavRules, LeagueWithoutNetworkShowsNoInternet) {
    Load(SceneCatalog::kHome, 3);
    LevelLoader::networkReachable = [] { return false; };
    LevelLoader::instance->DailyMission();
    Frames(2);
    // The hook is static and would outlast this test, so it is cleared as soon as the frames that
    // need it have run.
    LevelLoader::networkReachable = nullptr;
    EXPECT_TRUE(DialogController::instance->IsDialogShowing(DialogType::NoInternet));
    EXPECT_FALSE(LevelLoader::instance->loading->activeSelf());
}

// The fader is fetched before the switch and used after it, so it has to outlive the home scene.
// After 16 frames the old scene is still active, by 21 the new one is, and touches stay blocked
// until the screen has been uncovered again.
TEST_F(NavRules, FaderCoversTheSwitchAndBlocksTouches) {
    Load(SceneCatalog::kHome, 3);
    ScreenFaderMainScene* fader = ScreenFaderMainScene::instance.get();
    ASSERT_TRUE(fader);
    CUtils::LoadScene(SceneCatalog::kLevelMap, true);
    Frames(1);
    EXPECT_TRUE(fader->IsBlockingInput());
    Frames(15);
    EXPECT_EQ(ActiveScene(), SceneCatalog::kHome) << "the switch waits for the fade";
    Frames(5);
    EXPECT_EQ(ActiveScene(), SceneCatalog::kLevelMap);
    EXPECT_TRUE(fader->IsBlockingInput());
    Seconds(0.4f);
    EXPECT_FALSE(fader->IsBlockingInput());
    EXPECT_TRUE(fader->animator->IsInState(ScreenFaderMainScene::kInState));
    // No scene has index 99, so no arrival can trigger the uncovering; without its own way out the
    // fader would block input for good.
    CUtils::LoadScene(99, true);
    Seconds(1);
    EXPECT_FALSE(fader->IsBlockingInput()) << "a missing scene uncovers the screen again";
}

// The first press is held for 92 frames and released, and the button is looked at again after 128,
// just over two seconds from the press. A timer restarted by the held finger would still be
// showing it then.
TEST_F(NavRules, StoryBackButtonAndPlayButton) {
    Load(SceneCatalog::kFirstStory, 3);
    StoryController* story = engine->FindObjectOfType<StoryController>();
    ASSERT_TRUE(story);
    EXPECT_FALSE(story->backBtn->activeSelf());
    engine->input().PointerDown({270, 480});
    Frames(2);
    EXPECT_TRUE(story->backBtn->activeSelf());
    Seconds(1.5f);
    EXPECT_TRUE(story->backBtn->activeSelf()) << "a held finger does not restart the timer";
    engine->input().PointerUp({270, 480});
    Seconds(0.6f);
    EXPECT_FALSE(story->backBtn->activeSelf()) << "hidden two seconds after it was shown";
    engine->input().PointerDown({270, 480});
    Frames(2);
    EXPECT_TRUE(story->backBtn->activeSelf());
    engine->input().PointerUp({270, 480});
    // Long enough for the timeline to fill; at its end the play button appears and the back button
    // is gone.
    Seconds(11);
    EXPECT_TRUE(story->playBtn->activeSelf());
    EXPECT_FALSE(story->backBtn->activeSelf());
    EXPECT_FLOAT_EQ(story->timeLineImg->fillAmount, 1);
}

TEST_F(NavRules, TutorialsForTheirLevelsRemovedInRealTime) {
    EXPECT_EQ(TutorialController::TemplateFor(0), 0);
    EXPECT_EQ(TutorialController::TemplateFor(1), 1);
    EXPECT_EQ(TutorialController::TemplateFor(5), 2);
    EXPECT_EQ(TutorialController::TemplateFor(10), 3);
    EXPECT_EQ(TutorialController::TemplateFor(2), -1);
    // Set before loading so that the game scene comes up on this level.
    GameState::currentLevel = 5;
    Load(SceneCatalog::kGame, 3);
    TutorialController* tc = TutorialController::instance.get();
    ASSERT_TRUE(tc);
    GameObject* first = tc->TutorialsManager(5);
    GameObject* second = tc->TutorialsManager(5);
    ASSERT_TRUE(first && second) << "the tutorial is made every time";
    EXPECT_EQ(tc->TutorialsManager(3), nullptr);
    // A Handle turns false once its object is destroyed, which a raw pointer could not show.
    Handle<GameObject> h(first);
    float len = first->GetComponent<HandTutorialController>()->handAnim.Length();
    engine->time().timeScale = 0;
    // The tutorial lives for 2.37 lengths of its hand animation. The two checks fall about 0.1 s
    // before and after that moment, with the time scale at 0 so that a timer running on game time
    // would never end.
    Seconds(2.37f * len - 0.1f);
    EXPECT_TRUE(h);
    Seconds(0.2f);
    EXPECT_FALSE(h) << "removed in real time while the game is paused";
    engine->time().timeScale = 1;
}

TEST_F(NavRules, GuideHidesItselfAndRemembers) {
    Load(SceneCatalog::kHome, 3);
    GameObject* obj = engine->CreateObject("Guide");
    GameObject* content = obj->CreateChild("Content");
    // Hidden first, so that the later check proves Show turned it on. The fields are filled before
    // the first frame runs.
    content->SetActive(false);
    auto* guide = obj->AddComponent<Guide>();
    guide->type = Guide::Type::TipSkipBall;
    guide->content = content;
    guide->autoHideAfterTime = 3;
    Frames(1);
    guide->Show();
    EXPECT_TRUE(content->activeSelf());
    Seconds(3.1f);
    EXPECT_FALSE(content->activeSelf());
    EXPECT_EQ(Guide::Key(Guide::Type::TipSkipBall), "is_guide_TipSkipBall_done");
    EXPECT_TRUE(Guide::IsDone(Guide::Type::TipSkipBall));
}

// Positions outside the map are pulled back to its edge on both axes; the x of 500 becomes 0.
TEST_F(NavRules, CameraClampsAndGlidesToAStop) {
    Load(SceneCatalog::kLevelMap, 3);
    MapCamera* cam = MapCamera::instance.get();
    ASSERT_TRUE(cam);
    cam->SetPosition({500, -5000});
    Vec3 p = cam->gameObject()->transform.localPosition;
    EXPECT_FLOAT_EQ(p.x, 0) << "the view is as wide as the map";
    EXPECT_FLOAT_EQ(p.y, cam->Bounds.y + 960);
    cam->SetPosition({0, 5000});
    // Setting the velocity directly stands in for a released drag. The start at 5000 has to leave
    // room above, or the clamp would hide the movement.
    cam->velocity = {0, 20};
    Frames(1);
    float y1 = cam->gameObject()->transform.localPosition.y;
    EXPECT_GT(y1, 5000);
    Seconds(2);
    float y2 = cam->gameObject()->transform.localPosition.y;
    Frames(10);
    EXPECT_NEAR(cam->gameObject()->transform.localPosition.y, y2, 0.5f) << "the fling has died down";
}

}  // namespace
}  // namespace qb::test
