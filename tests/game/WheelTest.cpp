/*
 * Checks the letter wheel from its geometry to whole drags. Pan places the tiles and keeps two
 * numberings: slots around the circle, and letters of the word, with indexes mapping slot to
 * letter. LineDrawer collects touched slots in currentIndexes while the pointer is down,
 * TextPreview shows the word, and the release has WordRegion check it. Input is queued and takes
 * effect as frames run, so the tests choose which events share a frame. Pixels depend on the
 * screen size at the moment they are computed.
 */
#include <algorithm>
#include <cmath>
#include <numeric>

#include "PlayFixture.h"
#include "game/ButtonScaler.h"
#include "game/LineDrawer.h"
#include "game/LineWord.h"
#include "game/TextPreview.h"
#include "game/WordText.h"
#include "platform/fx/LineRenderer.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Image.h"
#include "progress/Prefs.h"
#include "ui/PluginExtension.h"

namespace qb::test {
namespace {

TEST(WheelGeometry, SlotsStartOnTopAndGoCounterClockwise) {
    auto slots = Pan::SlotPositions(5, 115);
    // Five slots are 360 / 5 = 72 degrees apart, starting at 90. The last would be 378, which is
    // 18 after a full turn.
    const float expected[] = {90, 162, 234, 306, 18};
    for (int p = 0; p < 5; ++p) {
        float a = expected[p] * 3.14159265f / 180.f;
        EXPECT_NEAR(slots[static_cast<size_t>(p)].x, 115 * std::cos(a), 1e-3f) << p;
        EXPECT_NEAR(slots[static_cast<size_t>(p)].y, 115 * std::sin(a), 1e-3f) << p;
    }
}

TEST(WheelGeometry, RadiusAndTileSizeFollowTheLetterCount) {
    Pan pan;
    // From three to seven letters the radius grows by 2.5 per letter, 110 to 120. Outside that
    // range it stays at the nearer end, as 2 and 9 show.
    for (auto [n, r] : {std::pair{2, 110.f}, {3, 110.f}, {4, 112.5f}, {5, 115.f}, {6, 117.5f}, {7, 120.f}, {9, 120.f}})
        EXPECT_FLOAT_EQ(pan.RadiusFor(n), r) << n;
    EXPECT_FLOAT_EQ(ButtonScaler::CellSizeFor(3), 65);
    EXPECT_FLOAT_EQ(ButtonScaler::CellSizeFor(7), 55);
    EXPECT_FLOAT_EQ(ButtonScaler::FontSizeFor(5), 48);
}

TEST_F(PlayTest, FirstLevelKeepsTheStoredSeededOrderOtherLevelsNever) {
    OpenLevel(0);
    Pan* pan = Pan::instance.get();
    int n = pan->numLetters;
    std::vector<int> seeded(static_cast<size_t>(n));
    // The same steps rebuild the expected order: the plain order 0 to n-1, shuffled with seed 0. A
    // different starting order or seed would give another result.
    std::iota(seeded.begin(), seeded.end(), 0);
    PluginExtension::Shuffle(seeded, 0);
    EXPECT_EQ(Prefs::GetPanWordIndexes(0, 0, 0), seeded) << "the first order is the seeded one, stored";
    EXPECT_EQ(pan->indexes, seeded) << "level 1 shows the stored order";
    OpenLevel(0);
    EXPECT_EQ(Pan::instance->indexes, seeded);

    // A free shuffle could differ from the stored order once by luck, so the level is opened three
    // times.
    for (int start = 0; start < 3; ++start) {
        OpenLevel(5);
        auto stored = Prefs::GetPanWordIndexes(0, 0, 5);
        // A missing or short stored order would differ from the shown one trivially, so its length
        // is checked first.
        ASSERT_EQ(stored.size(), static_cast<size_t>(Pan::instance->numLetters));
        EXPECT_NE(Pan::instance->indexes, stored) << "another level never shows its stored order";
    }
}

TEST_F(PlayTest, ADamagedStoredOrderIsReplaced) {
    OpenLevel(3);
    int n = Pan::instance->numLetters;
    // With several letters this repeats index 0 and leaves the others out, so a check on the
    // length alone would accept it.
    Prefs::SetPanWordIndexes(0, 0, 3, std::vector<int>(static_cast<size_t>(n), 0));  // right length, not an order
    OpenLevel(3);
    auto order = Prefs::GetPanWordIndexes(0, 0, 3);
    std::vector<int> sorted = order;
    // Any order of the n letters is accepted: sorted, it must give 0 to n-1 with no gap or repeat.
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(static_cast<size_t>(n));
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
}

TEST_F(PlayTest, ShuffleStoresANewOrderAndMovesTheTiles) {
    OpenLevel(0);
    Pan* pan = Pan::instance.get();
    // This is a copy, so it keeps the old order while Shuffle changes the member.
    auto before = pan->indexes;
    pan->Shuffle();
    EXPECT_NE(pan->indexes, before);
    // The new order is stored at once, before the tiles have arrived.
    EXPECT_EQ(Prefs::GetPanWordIndexes(0, 0, 0), pan->indexes);
    Frames(30);
    for (size_t p = 0; p < pan->indexes.size(); ++p) {
        // The slot p gives the position, and indexes[p] gives the letter whose tile must be there.
        // Using p for both would check the wrong tile.
        Vec3 at = pan->ImageLetters[static_cast<size_t>(pan->indexes[p])]->transform.position();
        EXPECT_NEAR(at.x, pan->letterPositions[p].x, 0.5f);
        EXPECT_NEAR(at.y, pan->letterPositions[p].y, 0.5f);
    }
}

TEST_F(PlayTest, CollectingBacktracksOnlyOverTheSecondToLastSlot) {
    OpenLevel(30);
    LineDrawer* d = LineDrawer::instance.get();
    ASSERT_GE(d->letterPositions.size(), 4u);
    // No press has started a drag here, so the list is emptied by hand and Touch is called
    // directly.
    d->currentIndexes.clear();
    for (int a : {0, 1, 2}) d->Touch(a);
    EXPECT_FALSE(d->Touch(0)) << "back over the first slot from the third: nothing";
    EXPECT_FALSE(d->Touch(2)) << "the same slot again: nothing";
    // With slots 0, 1, 2 collected, the second to last is 1. Going back to it drops 2 and leaves
    // 0, 1.
    EXPECT_TRUE(d->Touch(1));
    EXPECT_EQ(d->currentIndexes, (std::vector<int>{0, 1}));
}

TEST_F(PlayTest, AFastFlickCollectsTheTileItCrossesBetweenTwoSamples) {
    OpenLevel(400);  // a wheel of seven letters
    LineDrawer* d = LineDrawer::instance.get();
    Pan* pan = Pan::instance.get();
    int n = pan->numLetters;
    ASSERT_GE(n, 5);
    // From slot 0 straight through the centre to the opposite side: no sample near the middle.
    Vec3 a = pan->letterPositions[0];
    Vec3 c = (pan->letterPositions[0] + pan->letterPositions[static_cast<size_t>(n / 2)]) * 0.5f;
    // This is the midpoint mirrored away from slot 0, which works out to the position of slot n /
    // 2, or slot 3 on a wheel of seven.
    Vec3 far = c + (c - a);
    // Slot 0 is entered by hand, as if the press had landed there, because TouchAlong is called
    // without any pointer input.
    d->currentIndexes = {0};
    d->TouchAlong(a, far);
    ASSERT_GE(d->currentIndexes.size(), 2u) << "the slot crossed mid-flick is collected";
    EXPECT_EQ(d->currentIndexes[0], 0);

    // A flick passing slots 1 and 2 in one move collects both, in the order crossed.
    d->currentIndexes = {0};
    // The move ends a fifth of the step from slot 1 to slot 2 beyond slot 2, so its end point is
    // not the slot's centre.
    d->TouchAlong(pan->letterPositions[0],
                  pan->letterPositions[2] + (pan->letterPositions[2] - pan->letterPositions[1]) * 0.2f);
    EXPECT_EQ(d->currentIndexes.front(), 0);
    EXPECT_EQ(d->currentIndexes.back(), 2);
}

TEST_F(PlayTest, DraggingAcrossTilesSpellsTheWordInThePreview) {
    OpenLevel(0);
    LineWord* row = WordRegion::instance->lines[1];
    auto path = Spell(row->answer);
    // The steps below use exactly three tiles, so another length must stop the test here.
    ASSERT_EQ(path.size(), 3u);
    Input& in = engine->input();
    in.PointerDown(Pixel(TileCentre(path[0])));
    Frames(1);
    // Several samples in one frame, the last one far outside the wheel (away from the others).
    in.PointerMove(Pixel(TileCentre(path[1])));
    in.PointerMove(Pixel(TileCentre(path[2])));
    Vec2 away = TileCentre(path[2]) - TileCentre(path[1]);
    // The point lies two more tile steps beyond the last tile. If the tiles were at x 0 and 50,
    // the step would be 50 and the pointer would go to 150.
    Vec2 off = Pixel({TileCentre(path[2]).x + away.x * 2, TileCentre(path[2]).y + away.y * 2});
    in.PointerMove(off);
    Frames(1);
    // The last sample of the frame touches no tile, so the word is complete only if the earlier
    // samples were handled too.
    EXPECT_EQ(TextPreview::instance->prewTxt, row->answer);
    EXPECT_TRUE(LineDrawer::instance->isDragging);
    EXPECT_GE(LineDrawer::instance->lineRenderer->positionCount(), 2);
    in.PointerUp(off);  // released off the screen
    Frames(1);
    EXPECT_FALSE(LineDrawer::instance->isDragging);
    EXPECT_TRUE(row->isShown);
    // A few frames more than the 20 the line lasts.
    Frames(25);
    EXPECT_EQ(LineDrawer::instance->lineRenderer->positionCount(), 0) << "the released line goes after 20 frames";
}

TEST_F(PlayTest, TheTutorialCaptionGivesWayToTheWordBeingDrawn) {
    OpenLevel(0);
    GameObject* caption = nullptr;
    // The caption appears some time after the level opens, so it is looked for once per frame, for
    // at most 600 frames.
    for (int i = 0; i < 600 && !caption; ++i) {
        Frames(1);
        caption = engine->Find("TutorialCaption");
    }
    ASSERT_NE(caption, nullptr) << "level 1 shows its hand tutorial";
    // The handle tells whether the object still exists. The plain group pointer cannot, so the
    // handle must be checked before alpha is read after the long wait below.
    Handle<GameObject> alive(caption);
    const CanvasGroup* group = caption->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    Frames(2);
    EXPECT_FLOAT_EQ(group->alpha, 1);

    Input& in = engine->input();
    in.PointerDown(Pixel(TileCentre(0)));
    Frames(1);
    in.PointerMove(Pixel(TileCentre(1)));
    // The caption fades over several frames, so its alpha is read after 15.
    Frames(15);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "the word being drawn sits where the caption is";
    in.PointerUp(Pixel(TileCentre(1)));
    Frames(60 * 3);
    ASSERT_TRUE(alive) << "the tutorial is still up";
    EXPECT_FLOAT_EQ(group->alpha, 1) << "the caption is back once the word has faded";
}

TEST_F(PlayTest, AWindowResizedMidDragSweepsNoLetterAndPlayGoesOnAtTheNewSize) {
    OpenLevel(0);  // three letters: one on top, two below
    Pan* pan = Pan::instance.get();
    ASSERT_EQ(pan->numLetters, 3);
    // Tiles are found by where they are, not by letter index, because the wheel's order is
    // shuffled. All three start at tile 0 and move whenever a tile lies further out.
    int top = 0, left = 0, right = 0;
    for (int i = 0; i < 3; ++i) {
        if (TileCentre(i).y > TileCentre(top).y) top = i;
        if (TileCentre(i).x < TileCentre(left).x) left = i;
        if (TileCentre(i).x > TileCentre(right).x) right = i;
    }
    LineDrawer* d = LineDrawer::instance.get();
    Input& in = engine->input();
    in.PointerDown(Pixel(TileCentre(top)));
    Frames(1);
    // The pixel is computed before the resize and kept. Calling Pixel again afterwards would give
    // the tile's new place, and the finger would no longer be standing still.
    const Vec2 held = Pixel(TileCentre(right));
    in.PointerMove(held);
    Frames(1);
    ASSERT_EQ(d->currentIndexes.size(), 2u);

    // The window doubles its width under a finger that stays put: on the wider canvas the same pixel
    // lies far left of the wheel's right tile, past the left one, which the finger never crossed.
    engine->SetScreenSize(1080, 960);
    in.PointerMove(held);
    Frames(1);
    // The top and right tiles are held. Treating the jump in canvas position as a movement would
    // sweep in the left tile and make it three.
    EXPECT_EQ(d->currentIndexes.size(), 2u) << "a resize is no swipe";
    // Here the pixel is computed after the resize, so it does hit the left tile on the wider
    // screen.
    in.PointerMove(Pixel(TileCentre(left)));
    Frames(1);
    EXPECT_EQ(d->currentIndexes.size(), 3u) << "the drag goes on at the new size";
    in.PointerUp(Pixel(TileCentre(left)));
    Frames(25);
    EXPECT_FALSE(d->isDragging);

    // An answer drawn at the new size is found, and the stored progress is the board's.
    LineWord* row = WordRegion::instance->lines[1];
    DragLetters(Spell(row->answer));
    EXPECT_TRUE(row->isShown);
    std::vector<std::string> board;
    for (LineWord* line : WordRegion::instance->lines) board.push_back(line->Progress());
    // Progress is stored as one string per row in the order of the rows, so the two lists can be
    // compared directly.
    EXPECT_EQ(Prefs::levelProgress(), board);
}

TEST_F(PlayTest, ADialogOpeningMidDragCancelsItAndNothingIsChecked) {
    OpenLevel(0);
    Input& in = engine->input();
    in.PointerDown(Pixel(TileCentre(0)));
    Frames(1);
    in.PointerMove(Pixel(TileCentre(2)));
    Frames(1);
    DialogController::instance->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    Frames(2);
    EXPECT_FALSE(LineDrawer::instance->isDragging);
    EXPECT_EQ(LineDrawer::instance->lineRenderer->positionCount(), 0);
    // The release arrives after the drag was cancelled and while the dialog is open, so it has no
    // word to submit.
    in.PointerUp(Pixel(TileCentre(2)));
    Frames(1);
    DialogController::instance->CloseCurrentDialog();
    Frames(40);
    // The level has two rows, so two hidden rows means neither was solved.
    EXPECT_EQ(WordRegion::instance->HiddenRows(), 2) << "the word under the dialog was not checked";

    // A press while a window is still up, released after it has gone, checks nothing stale.
    DragLetters(Spell(WordRegion::instance->lines[0]->answer));
    Frames(40);
    ASSERT_TRUE(WordRegion::instance->lines[0]->isShown);
    // The first row's word was the last one checked, so a stray check would find it again and show
    // the colour for a word already found.
    DialogController::instance->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    Frames(1);
    in.PointerDown(Pixel(TileCentre(0)));
    Frames(1);
    DialogController::instance->CloseCurrentDialog();
    Frames(40);
    // This release belongs to a press made under the dialog, which never began a drag, so the
    // preview must not take that colour.
    in.PointerUp(Pixel(TileCentre(0)));
    Frames(1);
    EXPECT_NE(TextPreview::instance->backgroundRTImg->color, TextPreview::instance->existColor)
        << "the earlier word is not checked again";
}

}  // namespace
}  // namespace qb::test

namespace qb::test {
namespace {

TEST_F(PlayTest, TapsAndQuickPressesLeaveTheScreenConsistent) {
    OpenLevel(0);
    Input& in = engine->input();
    // A press and release away from the tiles checks the empty word: wrong, nothing saved.
    in.PointerDown({40, 900});
    // These are screen pixels, not canvas units, and both events fall in the same frame.
    in.PointerUp({40, 900});
    Frames(1);
    EXPECT_EQ(TextPreview::instance->backgroundRTImg->color, TextPreview::instance->wrongColor);
    EXPECT_FALSE(TextPreview::instance->content->activeSelf());
    // Two presses in one frame, the second still held, then a drag over an answer.
    in.PointerDown(Pixel(TileCentre(0)));
    in.PointerUp(Pixel(TileCentre(0)));
    in.PointerDown(Pixel(TileCentre(0)));
    Frames(1);
    // Press, release and press again were handled in order within one frame, so the second press
    // is the one that counts.
    EXPECT_TRUE(LineDrawer::instance->isDragging);
    in.PointerUp(Pixel(TileCentre(0)));
    Frames(1);
    DragLetters(Spell(WordRegion::instance->lines[0]->answer));
    EXPECT_TRUE(WordRegion::instance->lines[0]->isShown);
    EXPECT_EQ(WordRegion::instance->HiddenRows(), 1);
    // A solved row is stored as one '1' per cell: a row of three cells gives "111".
    EXPECT_EQ(Prefs::levelProgress()[0], std::string(WordRegion::instance->lines[0]->cells.size(), '1'));
}

}  // namespace
}  // namespace qb::test
