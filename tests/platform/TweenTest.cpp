/*
 * Runs tweens on game objects in a live engine and reads the transforms after a set number of
 * frames, so frames stand in for time: 60 of them make one second. The engine tests cover default
 * easing, value callbacks, killing and movement along a curve. The last test needs no engine and
 * checks how a curve is smoothed into points.
 */
#include <cmath>

#include "EngineFixture.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/TweenManager.h"

namespace qb {
namespace {

using test::EngineTest;
class TweenTest : public EngineTest {};

TEST_F(TweenTest, DefaultsToEaseOutSineOverOneSecond) {
    GameObject* g = Make("g");
    engine->tweens().MoveTo(g, {100, 0, 0});
    Frames(30);  // half a second
    // Half way, ease-out sine gives sin(pi/4) = 0.707, so x is near 70.7; a linear tween would be
    // at 50.
    EXPECT_NEAR(g->transform.position().x, 100 * std::sin(0.5 * 3.14159265 / 2), 0.5);
    Frames(30);
    EXPECT_NEAR(g->transform.position().x, 100, 1e-3);
    EXPECT_EQ(engine->tweens().Count(), 0u);
}

TEST_F(TweenTest, ValueTweenStepsAndCompletes) {
    std::vector<float> steps;
    bool done = false;
    engine->tweens().Value(0, 10, 0.1f, [&](float v) { steps.push_back(v); }).SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });
    // The tween lasts six frames; the other four leave room for the final step and the callback.
    Frames(10);
    ASSERT_GE(steps.size(), 6u);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_FLOAT_EQ(steps.back(), 10);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, KillStopsAnObjectsTweensAndDestructionDropsThem) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    engine->tweens().ScaleTo(a, {2, 2, 1}, 1);
    engine->tweens().MoveTo(a, {50, 0, 0}, 1);
    engine->tweens().MoveTo(b, {50, 0, 0}, 1);
    Frames(6);
    // Kill returns how many tweens it stopped: the scale and the move of a, but not the move of b.
    EXPECT_EQ(engine->tweens().Kill(a), 2);
    float frozen = a->transform.localScale.x;
    Frames(10);
    EXPECT_FLOAT_EQ(a->transform.localScale.x, frozen);
    engine->Destroy(b);
    Frames(2);
    // The move of b had run only 18 of its 60 frames, so finishing cannot explain the empty count.
    EXPECT_EQ(engine->tweens().Count(), 0u);
}

TEST_F(TweenTest, PathMovementPassesThroughItsPointsAtConstantSpeed) {
    GameObject* g = Make("g");
    std::vector<Vec3> pts{{0, 0, 0}, {100, 100, 0}, {200, 0, 0}};
    auto& t = engine->tweens().MovePathBySpeed(g, pts, 600);  // a path of about 300 units: ~0.5 s
    EXPECT_NEAR(t.duration(), CatmullRomPath(pts).Length() / 600, 1e-5);
    bool passedTop = false;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        // At 600 units a second one frame covers about 10 units, so a window 16 units wide cannot
        // be stepped over.
        if (std::fabs(g->transform.position().x - 100) < 8) passedTop |= std::fabs(g->transform.position().y - 100) < 8;
    }
    EXPECT_TRUE(passedTop);
    EXPECT_NEAR(g->transform.position().x, 200, 1e-2);
}

TEST(CatmullRomPathTest, SmoothingRule) {
    std::vector<Vec3> two{{0, 0, 0}, {10, 0, 0}};
    EXPECT_EQ(CatmullRomPath::Smooth(two, 8), two) << "two points are drawn as they are";
    std::vector<Vec3> three{{0, 0, 0}, {10, 10, 0}, {20, 0, 0}};
    auto s = CatmullRomPath::Smooth(three, 8);
    // Three points at 8 steps each give 24.
    ASSERT_EQ(s.size(), 24u);
    EXPECT_EQ(s.front(), three.front());
    EXPECT_NEAR(s.back().x, 20, 1e-4);
    EXPECT_NEAR(s.back().y, 0, 1e-4);
    float peak = 0;
    for (auto& p : s) peak = std::max(peak, p.y);
    EXPECT_NEAR(peak, 10, 0.5) << "the curve goes through the middle point";
}

}  // namespace
}  // namespace qb
