// A window wider than tall puts the wheel beside the grid instead of a thin column in the middle.
#include <algorithm>

#include "PlayFixture.h"
#include "game/Cell.h"
#include "game/LineDrawer.h"
#include "game/LineWord.h"
#include "game/MainController.h"
#include "game/WordText.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Text.h"

namespace qb::test {
namespace {

class Landscape : public PlayTest {};

Rect RectOf(Engine& e, const std::string& name) {
    GameObject* g = e.Find(name);
    EXPECT_TRUE(g) << name;
    return g ? g->transform.WorldRect() : Rect{};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(Landscape, TheWheelStandsBesideTheGridAndBothUseTheWidth) {
    struct Case {
        int w, h;
        bool side;
    } cases[] = {{960, 540, true}, {1920, 1080, true}, {540, 960, false}, {1080, 1920, false}};
    for (const Case& c : cases) {
        engine->SetScreenSize(c.w, c.h);
        OpenLevel(20);
        Frames(2);
        const Rect grid = RectOf(*engine, "WordRegion"), wheel = RectOf(*engine, "WheelDisc");
        const Vec2 room = Canvas::SizeFor(c.w, c.h);
        if (c.side) {
            EXPECT_GT(grid.Center().x, 0) << c.w << "x" << c.h << ": the grid on the right";
            EXPECT_LT(wheel.Center().x, 0) << c.w << "x" << c.h << ": the wheel on the left";
            EXPECT_FALSE(Overlap(grid, wheel)) << c.w << "x" << c.h;
            EXPECT_GT(grid.Center().x - wheel.Center().x, room.x / 3) << "spread over the width";
        } else {
            EXPECT_NEAR(grid.Center().x, 0, 1) << c.w << "x" << c.h;
            EXPECT_NEAR(wheel.Center().x, 0, 1) << c.w << "x" << c.h;
        }
        // The letters sit on the wheel wherever it stands, so drags land on them.
        GameObject* letter = engine->Find("Letter_0");
        ASSERT_TRUE(letter);
        const Vec2 at = letter->transform.WorldRect().Center();
        EXPECT_TRUE(wheel.Contains(at)) << c.w << "x" << c.h;
    }
}

// Where every cell, letter and tile of the game screen stands, and what the grid shows.
struct Look {
    std::vector<Rect> rects;
    std::vector<float> letterScales;
    std::vector<std::string> rows;
};

Look LookOf(Engine& e) {
    Look look;
    for (LineWord* row : WordRegion::instance->lines) {
        look.rows.push_back(row->Progress());
        for (Cell* c : row->cells) {
            look.rects.push_back(c->transform().WorldRect());
            look.letterScales.push_back(c->letterText->transform().lossyScale().x);
        }
    }
    for (const char* name : {"WordRegion", "WheelDisc", "TextPreview"}) look.rects.push_back(RectOf(e, name));
    // The places of the tiles (which letter stands where is the wheel's shuffle; a touched tile
    // grows a little).
    std::vector<Rect> tiles;
    for (const auto& tile : Pan::instance->ImageLetters) {
        const Vec2 at = tile->transform.WorldRect().Center();
        tiles.push_back({at.x, at.y, 0, 0});
    }
    std::sort(tiles.begin(), tiles.end(),
              [](const Rect& a, const Rect& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    look.rects.insert(look.rects.end(), tiles.begin(), tiles.end());
    return look;
}

void ExpectLaidOutAs(const Look& now, const Look& built, const std::string& what) {
    ASSERT_EQ(now.rects.size(), built.rects.size()) << what;
    for (size_t i = 0; i < now.rects.size(); ++i) {
        EXPECT_NEAR(now.rects[i].x, built.rects[i].x, 0.5f) << what << " #" << i;
        EXPECT_NEAR(now.rects[i].y, built.rects[i].y, 0.5f) << what << " #" << i;
        EXPECT_NEAR(now.rects[i].w, built.rects[i].w, 0.5f) << what << " #" << i;
        EXPECT_NEAR(now.rects[i].h, built.rects[i].h, 0.5f) << what << " #" << i;
    }
    ASSERT_EQ(now.letterScales.size(), built.letterScales.size());
    for (size_t i = 0; i < now.letterScales.size(); ++i)
        EXPECT_NEAR(now.letterScales[i], built.letterScales[i], 1e-3f) << what << " letter " << i;
}

TEST_F(Landscape, TurningTheWindowMidLevelLaysTheScreenOutAgainAndKeepsThePlay) {
    // The screen as built at each size is what a turned screen must look like.
    engine->SetScreenSize(960, 540);
    OpenLevel(20);
    Frames(2);
    const Look wide = LookOf(*engine);
    engine->SetScreenSize(540, 960);
    OpenLevel(20);
    Frames(2);
    const Look tall = LookOf(*engine);
    ASSERT_NE(wide.rects[0].w, tall.rects[0].w) << "the two layouts differ in cell size";
    Frames(240);  // the opening banner has gone

    // A word found, a letter shown by a hint, and a drag through two tiles of another word.
    auto answers = MainController::instance->gameLevel->AnswerList();
    ASSERT_GE(answers.size(), 2u);
    DragLetters(Spell(answers[0]));
    WordRegion::instance->HintClick();
    Frames(30);
    std::string dragged;
    for (size_t i = 1; i < answers.size() && dragged.empty(); ++i)
        if (WordText::Length(answers[i]) >= 3) dragged = answers[i];
    ASSERT_FALSE(dragged.empty());
    const std::vector<int> path = Spell(dragged);
    Input& in = engine->input();
    in.PointerDown(Pixel(TileCentre(path[0])));
    Frames(1);
    in.PointerMove(Pixel(TileCentre(path[1])));
    Frames(1);
    const Look played = LookOf(*engine);
    const std::vector<int> touched = LineDrawer::instance->currentIndexes;
    ASSERT_EQ(touched.size(), 2u);

    for (auto [w, h] : {std::pair{960, 540}, std::pair{540, 960}, std::pair{960, 540}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        engine->SetScreenSize(w, h);
        Frames(2);
        const Look now = LookOf(*engine);
        ExpectLaidOutAs(now, w > h ? wide : tall, size);
        EXPECT_EQ(now.rows, played.rows) << size << ": the found word and the hint letter stay";
        EXPECT_TRUE(LineDrawer::instance->isDragging) << size;
        EXPECT_EQ(LineDrawer::instance->currentIndexes, touched) << size;
    }
    // The drag goes on over the tiles where they now stand and spells its word.
    for (size_t i = 2; i < path.size(); ++i) {
        in.PointerMove(Pixel(TileCentre(path[i])));
        Frames(1);
    }
    in.PointerUp(Pixel(TileCentre(path.back())));
    Frames(60);
    bool found = false;
    for (LineWord* row : WordRegion::instance->lines)
        if (row->answer == WordText::ToUpper(dragged)) found = row->isShown;
    EXPECT_TRUE(found) << dragged;
}

}  // namespace
}  // namespace qb::test
