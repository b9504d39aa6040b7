/*
 * Drives the letter grid in a running engine: pointer events select letters, and NotifyWordFound
 * takes found tiles off and lets the rest fall and close up. The board and the tile names change
 * at once, while the tiles travel over the following frames. So the tests can read names and
 * board.Picture() right after a find, but run frames before they compare positions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/EngineFixture.h"
#include "platform/core/Engine.h"
#include "platform/input/PointerHandlers.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Text.h"
#include "wordstack/GridHandler.h"

namespace qb::wordstack {
namespace {

class GridHandlerTest : public qb::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* obj = Make("Board");
        obj->transform.MakeRect({1000, 900}, {0, -400});
        obj->transform.pivot = {0.5f, 0};
        grid = obj->AddComponent<GridHandler>();
        Frames(1);
        // Rows top first.
        BoardData b;
        b.rows = 4;
        b.cols = 3;
        // Index 0 is the bottom row, so column 0 reads a, b, c, d upward and the blanks lie on
        // top.
        b.board = {{"a", "x", "y"}, {"b", "p", "z"}, {"c", "q", ""}, {"d", "", ""}};
        grid->Setup(b);
    }
    // Gives an empty string when no tile has that name or the one found is being destroyed, so a
    // removed tile is not taken for a live one.
    std::string LetterOf(const std::string& tileName) {
        GameObject* t = grid->gameObject()->FindChild(tileName, false);
        if (!t || t->IsDestroying()) return "";
        return t->FindChild("Letter", false)->GetComponent<Text>()->text();
    }
    // Turns a cell into a screen position: grid position plus cell offset on the canvas, converted
    // for the current screen size.
    PointerEventData At(int row, int col) {
        Vec3 p = grid->transform().position() + grid->CellLocal(row, col);
        int w = 0, h = 0;
        engine->ScreenSize(w, h);
        PointerEventData e;
        e.position = Canvas::CanvasToScreen(p.xy(), w, h);
        return e;
    }
    GridHandler* grid = nullptr;
};

TEST_F(GridHandlerTest, DraggingSelectsAlongTheStartsLineAndReportsTheWordOnRelease) {
    std::string word;
    std::vector<GridPos> cells;
    grid->OnWordSelected.Connect([&](const std::string& w, const std::vector<GridPos>& c) {
        word = w;
        cells = c;
    });
    auto down = At(0, 0);
    grid->OnPointerDown(down);
    auto diagonal = At(3, 1);  // more rows than columns away: the start's column
    grid->OnDrag(diagonal);
    EXPECT_EQ(grid->selectedWord, "abcd");
    auto back = At(1, 0);
    // The selection is worked out anew from the start cell, so dragging back shortens it.
    grid->OnDrag(back);
    EXPECT_EQ(grid->selectedWord, "ab");
    auto up = At(1, 0);
    grid->OnPointerUp(up);
    EXPECT_EQ(word, "ab");
    EXPECT_EQ(cells, (std::vector<GridPos>{{0, 0}, {1, 0}}));
    EXPECT_EQ(grid->selectState, GridHandler::SelectState::None);
}

TEST_F(GridHandlerTest, FoundTilesLeaveTheOnesAboveFallThenEmptiedColumnsSlideAndNamesFollow) {
    grid->NotifyWordFound({{0, 0}, {0, 1}, {0, 2}});  // the bottom row: every column falls by one
    EXPECT_GT(grid->numTilesMoving, 0);
    EXPECT_EQ(LetterOf("Tile_0_0"), "b");  // names follow the cells at once
    Frames(40);
    EXPECT_EQ(grid->numTilesMoving, 0);
    GameObject* t = grid->TileAt(2, 0);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->transform.LocalOffset().y, grid->CellLocal(2, 0).y, 0.5f);

    // Column 1 (p over q) found: it empties, and column 2 closes up once nothing falls any more.
    grid->NotifyWordFound({{0, 1}, {1, 1}});
    EXPECT_EQ(grid->board.Picture(), "...\nd..\nc..\nbz.\n");
    // z takes over the cell and its name at once, though its tile still has to slide there.
    EXPECT_EQ(LetterOf("Tile_0_1"), "z");
    Frames(40);
    EXPECT_FALSE(grid->Busy());
    EXPECT_NEAR(grid->TileAt(0, 1)->transform.LocalOffset().x, grid->CellLocal(0, 1).x, 0.5f);
}

TEST_F(GridHandlerTest, AFindWhileTilesStillFallLandsEveryTileOnItsCell) {
    grid->NotifyWordFound({{0, 0}, {0, 1}, {0, 2}});
    Frames(10);  // b, c and d are on their way down
    ASSERT_GT(grid->numTilesMoving, 0);
    // d was heading for row 2 and now has to end in row 0, so its running fall must give way to
    // the new target; the loop below then holds each remaining tile against its cell.
    grid->NotifyWordFound({{0, 0}, {1, 0}});  // b and c, found mid-fall: d falls on
    Frames(60);
    EXPECT_FALSE(grid->Busy());
    for (int r = 0; r < grid->board.rows; ++r)
        for (int c = 0; c < grid->board.cols; ++c)
            if (GameObject* t = grid->TileAt(r, c)) {
                EXPECT_NEAR(t->transform.LocalOffset().x, grid->CellLocal(r, c).x, 0.5f) << r << "," << c;
                EXPECT_NEAR(t->transform.LocalOffset().y, grid->CellLocal(r, c).y, 0.5f) << r << "," << c;
            }
    EXPECT_EQ(LetterOf("Tile_0_0"), "d");
}

}  // namespace
}  // namespace qb::wordstack
