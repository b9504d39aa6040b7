/*
 * Covers the level grid that opens over the map, from the rules for a single button to paging,
 * dragging and closing. Most tests go through OpenGrid, which sets the unlocked level, loads the
 * map and taps its way to world 0, sub-world 0; they then drive the overlay with scripted input
 * and inspect the live objects. Levels are counted from 0 in the game state but from 1 in button
 * names and on screen, so level 25 is LevelButton_26. A page holds 20 levels, and pages are filled
 * only near the one in view, so a button can be looked up only when its page is close.
 */
#include <numeric>

#include "NavFixture.h"
#include "game/LevelSource.h"
#include "game/WordText.h"
#include "navigation/LevelButton.h"
#include "navigation/LevelLockedDialog.h"
#include "navigation/MapCamera.h"
#include "navigation/WorldItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/Prefs.h"
#include "scenes/LevelGridScreen.h"
#include "ui/PluginExtension.h"
#include "ui/ScrollRect.h"
#include "ui/SnapScrollRect.h"
#include "ui/dialogs/DialogController.h"

namespace qb::test {
namespace {

TEST(LevelGridRules, StateAgainstTheUnlockedPosition) {
    using S = LevelButton::State;
    // The first three numbers place the level asked about (world, sub-world, level), the next
    // three the unlocked position. They compare in that order, and the first difference decides:
    // level 300 of sub-world 0 is solved against 0/1/0, because sub-world 0 comes before 1,
    // although 300 is greater than 0.
    struct Case {
        int w, s, l, uw, us, ul;
        S want;
    } cases[] = {
        {0, 0, 4, 0, 0, 5, S::Solved},   {0, 0, 5, 0, 0, 5, S::Current},  {0, 0, 6, 0, 0, 5, S::Locked},
        {0, 0, 300, 0, 1, 0, S::Solved}, {0, 1, 0, 0, 0, 300, S::Locked}, {0, 3, 9, 1, 0, 0, S::Solved},
        {1, 0, 0, 0, 5, 400, S::Locked}, {2, 0, 0, 2, 0, 0, S::Current},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelButton::StateFor(c.w, c.s, c.l, c.uw, c.us, c.ul), c.want)
            << c.w << "/" << c.s << "/" << c.l << " against " << c.uw << "/" << c.us << "/" << c.ul;
}

class LevelGrid : public NavTest {
protected:
    // The map with the overlay open on the level grid of world 0, sub-world 0.
    void OpenGrid(int unlockedLevel) {
        // The unlocked level is set before the map loads and the overlay opens, so the grid is
        // built with it already in place.
        Prefs::unlockedLevel(unlockedLevel);
        Load(SceneCatalog::kLevelMap, 3);
        ASSERT_EQ(Run("tap ButtonLevels\nwait 2\ntap WorldItem_0\nwait 2\n"), "");
        screen = LevelGridScreen::instance.get();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(screen->levelPages);
    }
    // Takes the number shown to the player, one more than the button's level. The result is null
    // when no such button exists, which is normal for a page that is not filled.
    LevelButton* ButtonOf(int number) {
        GameObject* g = engine->Find("LevelButton_" + std::to_string(number));
        return g ? g->GetComponent<LevelButton>() : nullptr;
    }
    // Lists the pages in child order, so the position in the result is the page index. Inactive
    // and empty pages are included.
    std::vector<GameObject*> Pages() {
        std::vector<GameObject*> out;
        for (auto& p : screen->levelPages->scroll->content->children()) out.push_back(p.get());
        return out;
    }
    LevelGridScreen* screen = nullptr;
};

TEST_F(LevelGrid, WorldItemShowsUnlockedOfTotalAndOpensItsSubWorld) {
    // The unlocked level counts as one of the unlocked ones, so the count is its index plus one:
    // 149 gives 150.
    struct Case {
        int unlockedLevel, shown;
    } cases[] = {{0, 1}, {149, 150}, {419, 420}};
    for (const Case& c : cases) {
        GameState::unlockedLevel = -1;
        Prefs::unlockedLevel(c.unlockedLevel);
        EXPECT_EQ(WorldItem::UnlockedCount(0, 0), c.shown);
    }
    // The arguments are the unlocked count and the total, but the string stores the total first:
    // 420, a slash, then 1.
    EXPECT_EQ(WorldItem::ProgressText(1, 420), "\u0664\u0662\u0660/\u0661")
        << "Arabic-Indic digits, the unlocked count on the right where reading starts";
    Prefs::unlockedSubWorld(1);
    EXPECT_EQ(WorldItem::UnlockedCount(0, 0), 420) << "a sub-world before the unlocked one is complete";
    // Back to the first world and sub-world, so the card built below has to show 1 of 420.
    Prefs::unlockedSubWorld(0);
    Prefs::unlockedWorld(0);

    Prefs::unlockedLevel(0);
    Load(SceneCatalog::kLevelMap, 3);
    ASSERT_EQ(Run("tap ButtonLevels\nwait 2\n"), "");
    GameObject* card = engine->Find("WorldItem_0");
    ASSERT_TRUE(card);
    WorldItem* item = card->GetComponent<WorldItem>();
    EXPECT_EQ(item->progressText->text(), WorldItem::ProgressText(1, 420));
    EXPECT_EQ(MapCamera::instance->canScroll, false) << "the map stays still under the overlay";

    // Emptied so that the name found after the tap can only have been set by the tap.
    GameState::currentSubWorldName.clear();
    ASSERT_EQ(Run("tap WorldItem_0\nwait 2\n"), "");
    EXPECT_EQ(GameState::currentWorld, 0);
    EXPECT_EQ(GameState::currentSubWorld, 0);
    EXPECT_EQ(GameState::currentSubWorldName, item->subWorldName);
    EXPECT_EQ(ActiveScene(), SceneCatalog::kLevelMap) << "the sub-world opens its level grid, not the game";
    EXPECT_TRUE(engine->Find("LevelButton_1"));
}

TEST_F(LevelGrid, ButtonsNumberedByPlaceWithTheirStates) {
    // Level 25 is number 26 and falls on page 25 / 20 = 1, the second page, which holds numbers 21
    // to 40.
    OpenGrid(25);
    EXPECT_EQ(screen->levelPages->index, 1);
    for (int number = 21; number <= 40; ++number) {
        LevelButton* b = ButtonOf(number);
        ASSERT_TRUE(b) << number;
        EXPECT_EQ(b->level, number - 1);
        EXPECT_EQ(b->gameObject()->GetSiblingIndex(), number - 21) << "numbered by place on its page";
        EXPECT_EQ(b->numberText->text(), PluginExtension::ConvertArabicNumerals(std::to_string(number)));
        // Numbers 21 to 25 are solved, 26 is the one to play, and 27 to 40 are locked.
        LevelButton::State want = number < 26    ? LevelButton::State::Solved
                                  : number == 26 ? LevelButton::State::Current
                                                 : LevelButton::State::Locked;
        EXPECT_EQ(b->state, want) << number;
        EXPECT_EQ(b->solvedPicture->activeSelf(), want == LevelButton::State::Solved) << number;
        EXPECT_EQ(b->currentPicture->activeSelf(), want == LevelButton::State::Current) << number;
        EXPECT_EQ(b->lockedPicture->activeSelf(), want == LevelButton::State::Locked) << number;
        EXPECT_TRUE(b->button->interactable) << number << ": every level answers a tap";
    }
    // Kept to show that tapping a locked level leaves the chosen level alone as well as the scene.
    const int before = GameState::currentLevel;
    ASSERT_EQ(Run("tap LevelButton_30\nwait 40\n"), "");
    EXPECT_EQ(ActiveScene(), SceneCatalog::kLevelMap) << "a locked level does not start";
    EXPECT_EQ(GameState::currentLevel, before);
    ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::levelLocked)) << "it says why instead";
    auto* locked = engine->FindObjectOfType<LevelLockedDialog>();
    ASSERT_TRUE(locked && locked->message);
    const std::string shown = locked->message->text();
    EXPECT_NE(shown.find(PluginExtension::ConvertArabicNumerals("26")), std::string::npos)
        << "names the level to finish first: " << shown;
}

TEST_F(LevelGrid, LettersInTheSavedOrderOrTheSeededOne) {
    // Level 22 has a stored order that fits; level 23 one that does not (a repeated slot).
    auto word = [](int level) { return WordText::Letters(Tavimo::Utils::Load(0, 0, level)->TrimmedWord()); };
    std::vector<std::string> w22 = word(22), w23 = word(23), w24 = word(24);
    std::vector<int> saved(w22.size());
    // Filling from the back puts 0 in the last place, so a four-letter word gets the order 3, 2,
    // 1, 0 and its letters are expected reversed.
    std::iota(saved.rbegin(), saved.rend(), 0);
    Prefs::SetPanWordIndexes(0, 0, 22, saved);
    std::vector<int> broken(w23.size(), 0);
    Prefs::SetPanWordIndexes(0, 0, 23, broken);
    // The grid opens only after both orders are stored, because the buttons lay out their letters
    // when their page is filled.
    OpenGrid(25);

    std::vector<std::string> want22;
    for (int i : saved) want22.push_back(w22[static_cast<size_t>(i)]);
    EXPECT_EQ(ButtonOf(23)->slotLetters, want22);
    // Level 23 has the unusable stored order and level 24 has none; both must fall back to the
    // same shuffle, seeded with the level's index and not with the number on its button.
    for (auto [level, letters] : {std::pair{23, w23}, {24, w24}}) {
        std::vector<int> seeded(letters.size());
        std::iota(seeded.begin(), seeded.end(), 0);
        PluginExtension::Shuffle(seeded, level);
        std::vector<std::string> want;
        for (int i : seeded) want.push_back(letters[static_cast<size_t>(i)]);
        EXPECT_EQ(ButtonOf(level + 1)->slotLetters, want) << "level " << level;
    }
    EXPECT_TRUE(Prefs::GetPanWordIndexes(0, 0, 24).empty()) << "showing a level stores nothing";

    LevelButton* b = ButtonOf(23);
    GameObject* root = b->lettersRoot.get();
    // The tilt is checked only against its limits, so the test does not depend on the exact angle
    // a button gets.
    EXPECT_GE(root->transform.localRotation, LevelButton::kMinTilt);
    EXPECT_LE(root->transform.localRotation, LevelButton::kMaxTilt);
    ASSERT_EQ(root->children().size(), w22.size());
    // Position (0, kLetterRadius) is straight above the centre before the root's tilt is applied,
    // since the letters are placed relative to the tilted root.
    Vec2 top = root->children()[0]->transform.anchoredPosition;
    EXPECT_NEAR(top.x, 0, 1e-3f) << "the first letter stands on top of the circle";
    EXPECT_NEAR(top.y, LevelButton::kLetterRadius, 1e-3f);
    EXPECT_EQ(root->children()[0]->GetComponent<Text>()->text(), PluginExtension::ConvertArabicNumerals(want22[0]));
}

TEST_F(LevelGrid, TapPlaysThatLevelWithOrWithoutTheBackgroundLoad) {
    // Tapped before the map has started loading the game screen, and after.
    for (float waitBefore : {0.0f, 1.5f}) {
        // These are static and outlive the scene, so the first round would otherwise leave its
        // pressed flag and its load to the second. Starting from level 0 also makes the 23 found
        // below proof of the tap.
        GameState::currentLevel = 0;
        LevelsMap::buttonPressed = false;
        LevelsMap::gameSceneLoad.reset();
        OpenGrid(25);
        Seconds(waitBefore);
        EXPECT_EQ(static_cast<bool>(LevelsMap::gameSceneLoad), waitBefore > 1) << waitBefore;
        ASSERT_EQ(Run("tap LevelButton_24\nwait 3\n"), "");
        EXPECT_EQ(ActiveScene(), SceneCatalog::kGame) << waitBefore;
        EXPECT_EQ(GameState::currentLevel, 23) << waitBefore;
        EXPECT_FALSE(LevelGridScreen::instance) << "the overlay went with the map";
    }
}

TEST_F(LevelGrid, OpensOnTheUnlockedPageAndFillsOnlyPagesNearIt) {
    struct Case {
        // The page is the unlocked level divided by 20, rounded down: 19 stays on page 0, 20
        // starts page 1, and 419 is on page 20, the last of the 21 that 420 levels fill.
        int unlockedLevel, page;
    } cases[] = {{0, 0}, {19, 0}, {20, 1}, {419, 20}};
    for (const Case& c : cases) {
        GameState::unlockedLevel = -1;
        OpenGrid(c.unlockedLevel);
        SnapScrollRect* snap = screen->levelPages.get();
        EXPECT_EQ(snap->screens, 21);
        EXPECT_EQ(snap->index, c.page) << c.unlockedLevel;
        // The index names the page aimed at, while VisiblePage tells which one is in view; they
        // would differ during a slide.
        EXPECT_EQ(screen->VisiblePage(), c.page) << "in view at once, not sliding there";
        std::vector<GameObject*> pages = Pages();
        for (int p = 0; p < static_cast<int>(pages.size()); ++p) {
            // Just the open page and its direct neighbours are active and filled. At either end
            // there is one neighbour, so page 0 leaves only pages 0 and 1 filled.
            bool near = std::abs(p - c.page) <= 1;
            EXPECT_EQ(pages[static_cast<size_t>(p)]->activeSelf(), near) << "page " << p;
            EXPECT_EQ(pages[static_cast<size_t>(p)]->children().empty(), !near) << "page " << p;
        }
        EXPECT_TRUE(ButtonOf(c.unlockedLevel + 1)) << c.unlockedLevel;
        // The overlay is closed and given a frame before the next case opens its own; OpenGrid
        // then replaces the screen pointer.
        screen->Close();
        Frames(1);
    }

    OpenGrid(0);
    // The target becomes page 1, so page 2 is now its neighbour and has to be filled after two
    // frames. Page 20 stays empty, which is why button 420 is not found.
    screen->levelPages->NextPage();
    Frames(2);
    EXPECT_FALSE(Pages()[2]->children().empty()) << "the page after the target is ready before it slides in";
    ASSERT_EQ(ButtonOf(420), nullptr);
}

TEST_F(LevelGrid, PagesAndTheirArrowsReadFromTheRight) {
    OpenGrid(0);
    std::vector<GameObject*> pages = Pages();
    const float x0 = pages[0]->transform.WorldRect().Center().x, x1 = pages[1]->transform.WorldRect().Center().x;
    EXPECT_LT(x1, x0) << "the second page lies left of the first";
    const float next = engine->Find("ButtonNextPage")->transform.WorldRect().Center().x;
    const float previous = engine->Find("ButtonPreviousPage")->transform.WorldRect().Center().x;
    EXPECT_LT(next, previous) << "the next-page arrow is on the left";
    EXPECT_EQ(screen->VisiblePage(), 0);
    ASSERT_EQ(Run("tap ButtonNextPage\nwait 60\n"), "");
    EXPECT_EQ(screen->levelPages->index, 1);
    EXPECT_EQ(screen->VisiblePage(), 1);
    // The page's centre is read again after the turn, because the slide moves the pages while the
    // view stays where it is.
    const float viewCentre = screen->levelPages->scroll->gameObject()->transform.WorldRect().Center().x;
    EXPECT_NEAR(Pages()[1]->transform.WorldRect().Center().x, viewCentre, 1.0f) << "page 2 is the one in view";
}

TEST_F(LevelGrid, ADragThatStartsOnAButtonTurnsThePageAndPlaysNothing) {
    OpenGrid(25);
    // Button 24 is on page 1, which stays filled as a neighbour once page 2 is in view, so this
    // pointer can still be used after the drag.
    GameObject* b = ButtonOf(24)->gameObject();
    // Slowly, so the finger stays on the button that the page carries along. Pages read from the
    // right: a drag to the right brings the next one in.
    ASSERT_EQ(Run("drag LevelButton_24 271,396 471,396 671,396 871,396 1043,396\nwait 60\n"), "");
    EXPECT_EQ(screen->levelPages->index, 2);
    EXPECT_FLOAT_EQ(b->transform.localScale.x, 1) << "not left looking pressed";
    // Number 41 is the first button of page 2, and dragging it to the left brings page 1 back.
    ASSERT_EQ(Run("drag LevelButton_41 80,396\nwait 60\n"), "");
    EXPECT_EQ(screen->levelPages->index, 1);
    EXPECT_EQ(ActiveScene(), SceneCatalog::kLevelMap);
}

TEST_F(LevelGrid, CloseButtonAndBackKeyLeaveTheOverlay) {
    OpenGrid(0);
    ASSERT_EQ(Run("tap ButtonCloseLevels\nwait 2\n"), "");
    EXPECT_FALSE(LevelGridScreen::instance);
    EXPECT_TRUE(MapCamera::instance->canScroll) << "the map scrolls again";
    ASSERT_EQ(Run("tap ButtonLevels\nwait 2\n"), "");
    // The window is opened directly over the overlay, so the back key has two layers to close.
    // Each press may take one, the window first and then the grid, and the map stays throughout.
    DialogController::instance->ShowDialog(DialogType::levelLocked, DialogShow::REPLACE_CURRENT);
    ASSERT_EQ(Run("wait 30\nkey escape\nwait 30\n"), "");
    EXPECT_FALSE(DialogController::instance->IsDialogShowing());
    EXPECT_TRUE(LevelGridScreen::instance) << "the back key closed the window over the screen, not the screen";
    ASSERT_EQ(Run("key escape\nwait 2\n"), "");
    EXPECT_FALSE(LevelGridScreen::instance);
    EXPECT_EQ(ActiveScene(), SceneCatalog::kLevelMap);
}

}  // namespace
}  // namespace qb::test
