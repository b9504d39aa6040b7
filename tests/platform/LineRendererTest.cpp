#include <cmath>
#include <cstdlib>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/fx/LineRenderer.h"
#include "platform/gfx/Display.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer2D.h"

namespace qb {
namespace {

// 540x960 display: a canvas unit is half a pixel, canvas (0, 0) is pixel (270, 480).
class LineRendererTest : public test::EngineTest {
protected:
    void SetUp() override {
        createDisplay = true;
        EngineTest::SetUp();
        GameObject* canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* g = canvas->CreateChild("line");
        g->transform.MakeRect({100, 100});
        line = g->AddComponent<LineRenderer>();
        line->SetPositions(std::vector<Vec2>{{-300, 0}, {300, 0}});
        line->SetWidth(40);  // 20 px
        line->startColor = line->endColor = {250, 200, 40, 255};
    }
    Color Px(int x, int y) { return engine->display()->PixelAt(x, y); }
    static bool IsBackground(Color c) { return c == Color{24, 28, 48, 255}; }
    static bool Near(Color a, Color b, int tol = 6) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }
    LineRenderer* line = nullptr;
};

TEST_F(LineRendererTest, DrawsBodyCapsAndStopsAtItsEdges) {
    engine->Frame();
    EXPECT_TRUE(Near(Px(270, 480), {250, 200, 40, 255}));
    EXPECT_TRUE(Near(Px(270, 488), {250, 200, 40, 255}));  // 8 px from the centre, inside
    EXPECT_TRUE(IsBackground(Px(270, 492)));               // 12 px: outside
    EXPECT_TRUE(Near(Px(113, 480), {250, 200, 40, 255}));  // round cap beyond the end point (120)
    EXPECT_TRUE(IsBackground(Px(108, 480)));
    int covered = 0;  // no cracks along the body
    for (int x = 118; x <= 422; ++x) covered += Near(Px(x, 480), {250, 200, 40, 255});
    EXPECT_EQ(covered, 422 - 118 + 1);

    line->roundCaps = false;
    engine->Frame();
    EXPECT_TRUE(IsBackground(Px(113, 480)));
    EXPECT_TRUE(Near(Px(125, 480), {250, 200, 40, 255}));
}

TEST_F(LineRendererTest, GradientAndTaperFollowTheLength) {
    line->SetColors({255, 0, 0, 255}, {0, 0, 255, 255});
    line->startWidth = 40;
    line->endWidth = 4;
    engine->Frame();
    Color left = Px(130, 480), mid = Px(270, 480), right = Px(410, 480);
    EXPECT_GT(left.r, 220);
    EXPECT_LT(left.b, 40);
    EXPECT_GT(right.b, 220);
    EXPECT_NEAR(mid.r, 128, 12);
    EXPECT_NEAR(mid.b, 128, 12);
    EXPECT_FALSE(IsBackground(Px(140, 487)));  // wide near the start
    EXPECT_TRUE(IsBackground(Px(400, 487)));   // thin near the end

    // Three-key gradient on two points: the middle key is hit exactly.
    line->SetWidth(40);
    line->colorGradient = ColorGradient::Three({255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255});
    engine->Frame();
    EXPECT_TRUE(Near(Px(270, 480), {0, 255, 0, 255}, 8));
}

TEST_F(LineRendererTest, LocalSpaceFollowsTheObjectWorldSpaceDoesNot) {
    line->gameObject()->transform.anchoredPosition = {0, 200};  // 100 px up
    engine->Frame();
    EXPECT_FALSE(IsBackground(Px(270, 480)));
    line->useWorldSpace = false;
    engine->Frame();
    EXPECT_TRUE(IsBackground(Px(270, 480)));
    EXPECT_FALSE(IsBackground(Px(270, 380)));
    EXPECT_TRUE(line->HitTest({0, 210}));
    EXPECT_FALSE(line->HitTest({0, 0}));
}

TEST_F(LineRendererTest, RoundJoinFillsTheOuterCorner) {
    line->SetPositions(std::vector<Vec2>{{-200, -200}, {0, 0}, {200, -200}});  // a peak at (270, 480)
    engine->Frame();
    EXPECT_FALSE(IsBackground(Px(270, 472)));  // 8 px above the peak: the round join
    EXPECT_TRUE(IsBackground(Px(270, 466)));
    line->roundJoins = false;
    engine->Frame();
    EXPECT_TRUE(IsBackground(Px(270, 472)));  // bevel cuts it off (at ~7 px)
}

TEST_F(LineRendererTest, GlowAndOutlineSitAroundTheLine) {
    line->glowWidth = 20;  // 10 px of glow
    line->glowColor = {255, 255, 255, 160};
    engine->Frame();
    Color edge = Px(270, 493), far = Px(270, 505);
    EXPECT_GT(edge.r, 60);
    EXPECT_LT(edge.r, 200);
    EXPECT_TRUE(IsBackground(far));

    line->glowWidth = 0;
    line->outlineWidth = 6;  // 3 px black border
    line->outlineColor = {0, 0, 0, 255};
    engine->Frame();
    EXPECT_TRUE(Near(Px(270, 491), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(Px(270, 480), {250, 200, 40, 255}));
}

TEST_F(LineRendererTest, PositionsCanBeSetOneByOneAndEdgeCasesDraw) {
    line->SetPositionCount(3);
    line->SetPosition(0, Vec3{-100, 0});
    line->SetPosition(1, Vec3{0, 0});
    line->SetPosition(2, Vec3{0, 0});  // a repeated point is ignored
    line->SetPosition(7, Vec3{1, 1});  // out of range: ignored
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(0), (Vec2{-100, 0}));
    engine->Frame();
    EXPECT_FALSE(IsBackground(Px(250, 480)));

    line->SetPositions(std::vector<Vec2>{{std::nanf(""), 0}, {0, 0}});  // a bad point is skipped: a dot
    engine->Frame();
    EXPECT_FALSE(IsBackground(Px(270, 480)));
    EXPECT_TRUE(IsBackground(Px(270, 495)));
    line->SetPositionCount(0);
    engine->Frame();
    EXPECT_TRUE(IsBackground(Px(270, 480)));
    line->SetPositions(std::vector<Vec2>{{-100, 0}, {100, 0}});
    line->SetWidth(0.5f);  // a quarter pixel: faint but there
    engine->Frame();
    EXPECT_FALSE(IsBackground(Px(270, 480)));
}

}  // namespace
}  // namespace qb
