// A window wider than tall puts the wheel beside the grid instead of a thin column in the middle.
#include "PlayFixture.h"
#include "platform/render/Canvas.h"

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

}  // namespace
}  // namespace qb::test
