/*
 * Plays the real game screen with drawing switched on, saves screenshots, and checks the grid's
 * geometry. The tests open a level, let the opening frames pass, then solve rows by dragging over
 * the wheel or, in the last case, load a generated level straight into the word region.
 * ExpectGridFits reads the cells of the current WordRegion, so it needs a loaded level whose
 * layout has settled.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PlayFixture.h"
#include "game/Cell.h"
#include "game/LevelSource.h"
#include "game/LineWord.h"
#include "game/WordText.h"
#include "platform/core/GameObject.h"
#include "progress/Prefs.h"
#include "scenes/SceneCatalog.h"

namespace qb::test {
namespace {

// The game screen drawn, at the moments a player sees most: shots to look at, and the grid checked
// to fit its region without overlaps.
class PlayScreensTest : public PlayTest {
protected:
    // The constructor runs before gtest calls SetUp, so the flag is already set by then.
    PlayScreensTest() { drawn = true; }

    // Every cell lies inside the grid's region and no two cells overlap.
    static void ExpectGridFits() {
        WordRegion* w = WordRegion::instance.get();
        const Rect region = w->gameObject()->transform.WorldRect();
        std::vector<Rect> cells;
        for (LineWord* line : w->lines)
            for (Cell* c : line->cells) cells.push_back(c->gameObject()->transform.WorldRect());
        // Without this an empty grid would pass, since the loops below would compare nothing. A
        // failed ASSERT here leaves just this helper, and the calling test goes on.
        ASSERT_FALSE(cells.empty());
        // Half a unit absorbs rounding: a cell ending at 100.3 still counts as apart from one
        // starting at 100.
        constexpr float kSlack = 0.5f;
        for (size_t i = 0; i < cells.size(); ++i) {
            const Rect& a = cells[i];
            EXPECT_GE(a.x, region.x - kSlack) << i;
            EXPECT_GE(a.y, region.y - kSlack) << i;
            EXPECT_LE(a.x + a.w, region.x + region.w + kSlack) << i;
            EXPECT_LE(a.y + a.h, region.y + region.h + kSlack) << i;
            for (size_t j = i + 1; j < cells.size(); ++j) {
                const Rect& b = cells[j];
                // Two rectangles are apart as soon as one lies wholly beside, above or below the
                // other, so one true comparison out of four is enough.
                const bool apart = a.x + a.w <= b.x + kSlack || b.x + b.w <= a.x + kSlack ||
                                   a.y + a.h <= b.y + kSlack || b.y + b.h <= a.y + kSlack;
                ASSERT_TRUE(apart) << "cells " << i << " and " << j << " overlap";
            }
        }
    }
    // Makes `level` the frontier, as if every level before it was won.
    void ReachLevel(int level) {
        Load(SceneCatalog::kHome);
        // The bound is inclusive, so the level itself is opened too: for 200, entries 0 to 200 are
        // unlocked. The level must be a valid index of levelLock.
        for (int i = 0; i <= level; ++i) Data().levelLock[static_cast<size_t>(i)] = false;
        Data().Save();
        Prefs::unlockedLevel(level);
    }
    void Load(int scene) {
        engine->scenes().LoadScene(scene);
        Frames(2);
    }
    void SolveAll() {
        // Rows already shown are skipped, so a row solved earlier in the test is not drawn twice.
        for (LineWord* line : WordRegion::instance->lines)
            if (!line->isShown) DragLetters(Spell(line->answer));
    }
};

TEST_F(PlayScreensTest, FiveLettersOneColumnThenTheMeaningAndTheWin) {
    ReachLevel(200);
    OpenLevel(200);
    Frames(240);  // the opening banner has gone
    ASSERT_EQ(Pan::instance->numLetters, 5);
    ExpectGridFits();
    Shoot("play-5-letters.png");

    LineWord* first = WordRegion::instance->lines[0];
    DragLetters(Spell(first->answer));
    Frames(60);
    first->ShowMeaningWord();
    Frames(30);
    ASSERT_TRUE(Showing(DialogType::meaningWord));
    Shoot("play-meaning.png");
    DialogController::instance->CloseCurrentDialog();
    Frames(40);

    SolveAll();
    Frames(60 * 4);
    ASSERT_TRUE(Showing(DialogType::Win));
    Frames(60 * 2);  // the stars and the prize are counted in
    Shoot("play-win.png");
}

TEST_F(PlayScreensTest, SevenLettersTwoColumnsDuringADrag) {
    OpenLevel(408);  // seven letters, twelve answers
    Frames(240);
    ASSERT_EQ(Pan::instance->numLetters, 7);
    ExpectGridFits();
    LineWord* row = WordRegion::instance->lines[3];
    // No frames are run after this drag, so the next one starts while those letters are still
    // moving.
    DragLetters(Spell(WordRegion::instance->lines[0]->answer));  // letters fly into the first row
    auto path = Spell(row->answer);
    Input& in = engine->input();
    in.PointerDown(Pixel(TileCentre(path[0])));
    Frames(1);
    for (size_t i = 1; i < path.size(); ++i) {
        in.PointerMove(Pixel(TileCentre(path[i])));
        // Three frames per tile instead of the one in DragLetters, and the pointer stays down
        // until after the shot.
        Frames(3);
    }
    Shoot("play-7-letters-drag.png");
    in.PointerUp(Pixel(TileCentre(path.back())));
    Frames(1);
    EXPECT_TRUE(row->isShown);
}

TEST_F(PlayScreensTest, AHundredAndTwentyThreeAnswersFitInThreeColumns) {
    OpenLevel(419);
    Frames(240);
    // Every three-letter arrangement of the wheel's letters stands in for an answer.
    auto letters = WordText::Letters(Pan::instance->gameLevel.TrimmedWord());
    nlohmann::json rec{{"word", Pan::instance->gameLevel.word}, {"validWords", ""}};
    std::string answers;
    nlohmann::json meanings = nlohmann::json::array();
    int made = 0;
    // The count is tested in all three loops so that reaching 123 ends them together. Six letters
    // would give 6*5*4 = 120 arrangements, too few, while seven give 210.
    for (size_t a = 0; a < letters.size() && made < 123; ++a)
        for (size_t b = 0; b < letters.size() && made < 123; ++b)
            for (size_t c = 0; c < letters.size() && made < 123; ++c) {
                // These are tile positions, not letters, so a letter found on two tiles may be
                // used twice.
                if (a == b || b == c || a == c) continue;
                // The separator goes before each answer but the first, and one meaning is added
                // per answer to keep both lists the same length.
                answers += (made ? "|" : "") + letters[a] + letters[b] + letters[c];
                meanings.push_back("معنى");
                ++made;
            }
    rec["answers"] = answers;
    rec["mean"] = meanings;
    std::string why;
    auto level = Tavimo::Utils::Parse(rec.dump(), &why);
    ASSERT_TRUE(level) << why;
    WordRegion::instance->Load(*level);
    Frames(30);
    ASSERT_EQ(WordRegion::instance->lines.size(), 123u);
    ExpectGridFits();
    Shoot("play-3-columns.png");
}

}  // namespace
}  // namespace qb::test
