/*
 * Draws shapes, textures and raw triangles through the fixture's Painter, then reads pixels back
 * and compares them with colours worked out from the geometry. Probes sit well inside a shape,
 * just outside it or on an edge, so a wrong size, centre or angle shows up as a wrong colour. The
 * numbers assume a canvas of 200 by 200 pixels; the curve test asks for its own size with Reset.
 * Clips, global alpha and earlier drawing carry over from call to call, so the order of calls
 * inside a test matters.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GfxFixture.h"
#include "platform/gfx/TextureCache.h"

namespace qb {
namespace {

using testing::GfxTest;

constexpr float kPi = 3.14159265f;

// Does a colour sit strictly between background and fill (an anti-aliased edge pixel)?
bool Between(Color c, Color bg, Color fill) {
    // Passes when the pixel is more than 8 away from both colours. It doesn't check that the
    // colour lies on the line between them, so a third colour would pass as well.
    return testing::ColorDistance(c, bg) > 8 && testing::ColorDistance(c, fill) > 8;
}

TEST_F(GfxTest, FillRectOnPixelGridHasCrispEdges) {
    P().FillRect({20, 30, 50, 40}, kRed);
    EXPECT_TRUE(Near(20, 30, kRed, 0));
    EXPECT_TRUE(Near(69, 69, kRed, 0));
    EXPECT_TRUE(Near(19, 30, kWhite, 0));
    EXPECT_TRUE(Near(70, 50, kWhite, 0));
    EXPECT_TRUE(Near(40, 70, kWhite, 0));
}

TEST_F(GfxTest, RoundedRectGradientAndCorners) {
    const Color top{255, 0, 0, 255}, bottom{0, 0, 255, 255};
    P().FillRoundedRect({20, 20, 160, 100}, 30, top, bottom);
    // The centre of row 22 is 2.5 px down a 100 px gradient, so about 6 of 255 has already moved
    // from red to blue; hence a tolerance of 8 rather than 0. Row 117 mirrors this at the bottom.
    EXPECT_TRUE(Near(100, 22, top, 8));
    EXPECT_TRUE(Near(100, 117, bottom, 8));
    EXPECT_TRUE(Near(100, 70, Color{128, 0, 128, 255}, 6));
    EXPECT_TRUE(Near(22, 22, kWhite, 0)) << "corner outside the arc stays empty";
    EXPECT_TRUE(Near(178, 118, kWhite, 0));
    EXPECT_TRUE(Near(21, 70, Color{128, 0, 128, 255}, 8)) << "straight side is filled to the edge";
}

TEST_F(GfxTest, CircleIsSolidInsideWithSoftEdge) {
    const Vec2 c{100, 100};
    const float r = 60;
    P().FillCircle(c, r, kRed);
    EXPECT_TRUE(Near(100, 100, kRed, 0));
    EXPECT_TRUE(Near(100, 100 + 55, kRed, 0));
    EXPECT_TRUE(Near(100 + 45, 100 + 45, kWhite, 0));  // outside along the diagonal (63.6 px)
    // Along a diagonal edge some pixels are partly covered: anti-aliasing, not a staircase.
    int partial = 0;
    // Walks the circle in steps of 1.8 degrees and looks at the pixel that holds each point. Where
    // the edge merely grazes a pixel, its colour is within 8 of one end and Between rejects it, so
    // more than half is asked for, not all 200.
    for (int i = 0; i < 200; ++i) {
        const float a = 2 * kPi * i / 200;
        const int x = int(std::floor(c.x + std::cos(a) * r)), y = int(std::floor(c.y + std::sin(a) * r));
        if (Between(At(x, y), kWhite, kRed)) ++partial;
    }
    EXPECT_GT(partial, 100);
}

TEST_F(GfxTest, CircleRadialGradient) {
    P().FillCircle({100, 100}, 80, Color{255, 255, 255, 255}, Color{0, 0, 0, 255});
    EXPECT_TRUE(Near(100, 100, Color{255, 255, 255, 255}, 6));
    EXPECT_TRUE(Near(100, 140, Color{128, 128, 128, 255}, 10));
    EXPECT_TRUE(Near(100, 177, Color{0, 0, 0, 255}, 16));
}

TEST_F(GfxTest, PieStartsAtTwelveAndSweepsClockwise) {
    // start is in degrees clockwise from twelve o'clock and amount is a fraction of a full turn.
    // For {90, 0.5} the slice runs from 90 to 270 degrees: the bottom right and then the bottom
    // left quadrant. Amounts 0 and 1 are the limits, an empty slice and a full disc.
    struct Case {
        float start, amount;
        bool topRight, bottomRight, bottomLeft, topLeft;
    } cases[] = {
        {0, 0.25f, true, false, false, false},   {0, 0.5f, true, true, false, false},
        {90, 0.5f, false, true, true, false},    {0, 0.75f, true, true, true, false},
        {180, 0.25f, false, false, true, false}, {0, 1.0f, true, true, true, true},
        {0, 0.0f, false, false, false, false},
    };
    for (const Case& k : cases) {
        // Without the clear, red left by the slice before would count as filled in this case.
        P().Clear(kWhite);
        P().FillPie({100, 100}, 60, k.start, k.amount, kRed);
        const bool got[4] = {At(130, 70) == kRed, At(130, 130) == kRed, At(70, 130) == kRed, At(70, 70) == kRed};
        const bool want[4] = {k.topRight, k.bottomRight, k.bottomLeft, k.topLeft};
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(got[q], want[q]) << "start " << k.start << " amount " << k.amount << " quadrant " << q;
    }
}

TEST_F(GfxTest, StrokeRoundedRectDrawsOnlyTheOutline) {
    // The 6 px stroke straddles the rect's edge, so the top band covers y 37 to 43. The corner arc
    // is centred on (56, 56) and its outer side has radius 16 + 3 = 19, while pixel (41, 41) is
    // about 20.5 px away and stays white.
    P().StrokeRoundedRect({40, 40, 120, 80}, 16, 6, kBlue);
    EXPECT_TRUE(Near(100, 40, kBlue, 2));
    EXPECT_TRUE(Near(40, 80, kBlue, 2));
    EXPECT_TRUE(Near(100, 80, kWhite, 0));
    EXPECT_TRUE(Near(100, 30, kWhite, 0));
    EXPECT_TRUE(Near(41, 41, kWhite, 0)) << "rounded corner";
}

TEST_F(GfxTest, StrokeCircleIsARing) {
    P().StrokeCircle({100, 100}, 50, 8, kBlue);
    EXPECT_TRUE(Near(150, 100, kBlue, 2));
    EXPECT_TRUE(Near(100, 50, kBlue, 2));
    EXPECT_TRUE(Near(100, 100, kWhite, 0));
    EXPECT_TRUE(Near(160, 100, kWhite, 0));
}

TEST_F(GfxTest, PolylineCapsAndWidth) {
    // Half the width is 10 px, so the line covers y 90 to 110. The round cap is a half disc of
    // radius 10 around (40, 100); pixel (31, 91) is about 12 px from there, where a square cap
    // would still have painted.
    P().Polyline({{40, 100}, {160, 100}}, 20, kRed, true);
    EXPECT_TRUE(Near(100, 100, kRed, 0));
    EXPECT_TRUE(Near(100, 92, kRed, 0));
    EXPECT_TRUE(Near(100, 80, kWhite, 0));
    EXPECT_TRUE(Near(33, 100, kRed, 0)) << "round cap reaches past the end point";
    EXPECT_TRUE(Near(31, 91, kWhite, 4)) << "but it is round";
    P().Clear(kWhite);
    P().Polyline({{40, 100}, {160, 100}}, 20, kRed, false);
    EXPECT_TRUE(Near(100, 100, kRed, 0));
    EXPECT_TRUE(Near(35, 100, kWhite, 0)) << "butt cap stops at the end point";
}

TEST_F(GfxTest, TranslucentPolylineJoinsDoNotDoubleBlend) {
    const Color half{220, 30, 40, 128};
    // The two segments overlap near the vertex at (100, 40). If each were blended by itself, the
    // overlap would get half alpha twice and end up about three quarters covered, so pixels there
    // are compared with the middle of one segment, which is covered once.
    P().Polyline({{30, 170}, {100, 40}, {170, 170}}, 24, half);
    const Color mid = At(65, 105);  // middle of the first segment
    EXPECT_TRUE(Between(mid, kWhite, kRed));
    EXPECT_TRUE(Near(100, 52, mid, 2)) << "inside the join";
    EXPECT_TRUE(Near(100, 45, mid, 2)) << "round outer side of the join";
}

TEST_F(GfxTest, CurvedPolylineHasNoCracks) {
    Reset(300, 100);
    std::vector<Vec2> wave;
    for (int i = 0; i < 40; ++i) wave.push_back({10.f + i * 7.f, 50.f + 25.f * std::sin(i * 0.35f)});
    P().Clear(kWhite);
    P().Polyline(wave, 8, Color{0, 0, 0, 255});
    const auto px = display_->ReadPixels();
    ASSERT_EQ(px.size(), 300u * 100u);
    auto dark = [&](int x, int y) { return (px[y * 300 + x] & 0xFF) < 64; };
    int holes = 0;
    // A crack shows as a light pixel whose four direct neighbours are dark. The outermost rows and
    // columns are left out so that the neighbour lookups stay inside the buffer.
    for (int y = 1; y < 99; ++y)
        for (int x = 1; x < 299; ++x)
            if (!dark(x, y) && dark(x - 1, y) && dark(x + 1, y) && dark(x, y - 1) && dark(x, y + 1)) ++holes;
    EXPECT_EQ(holes, 0);
}

TEST_F(GfxTest, StarPointsUp) {
    P().Star({100, 100}, 80, 32, 5, kRed);
    // With a tip at the top, the lower tips point to 144 and 216 degrees and an inner corner lies
    // straight down at 32 px. Pixel (100, 165) is about 65 px down, well past that corner.
    EXPECT_TRUE(Near(100, 100, kRed, 0));
    EXPECT_TRUE(Near(100, 30, kRed, 0)) << "top tip";
    EXPECT_TRUE(Near(100, 165, kWhite, 0)) << "between the two lower tips";
}

TEST_F(GfxTest, SoftShadowFadesOutward) {
    const RectF r{50, 50, 100, 100};
    P().SoftShadow(r, 10, 20, Color{0, 0, 0, 200});
    int prev = -1;
    for (int x = 36; x <= 66; x += 2) {  // left edge at x = 50, blur 20
        const int darkness = 255 - At(x, 100).r;
        EXPECT_GE(darkness, prev) << "x = " << x;
        prev = darkness;
    }
    EXPECT_TRUE(Near(30, 100, kWhite, 0));
    // Deep inside, black at alpha 200 over white leaves 255 - 200 = 55. At the rect's edge half of
    // that alpha is expected, a darkness of about 100.
    EXPECT_TRUE(Near(100, 100, Color{55, 55, 55, 255}, 3));
    const int atEdge = 255 - At(50, 100).r;
    EXPECT_NEAR(atEdge, 100, 25) << "half the shadow's alpha at the rect edge";
}

TEST_F(GfxTest, ClipsNestAndPop) {
    P().PushClip({50, 50, 100, 100});
    P().PushClip({100, 0, 100, 200});  // intersects to x 100..150, y 50..150
    P().FillRect({0, 0, 200, 200}, kRed);
    // Ignoring the second clip would paint (80, 100), and ignoring the first would paint (120, 40)
    // and (160, 100).
    EXPECT_TRUE(Near(120, 100, kRed, 0));
    EXPECT_TRUE(Near(80, 100, kWhite, 0));
    EXPECT_TRUE(Near(120, 40, kWhite, 0));
    EXPECT_TRUE(Near(160, 100, kWhite, 0));
    P().PopClip();
    P().FillCircle({60, 60}, 30, kBlue);
    EXPECT_TRUE(Near(60, 60, kBlue, 0));
    EXPECT_TRUE(Near(45, 45, kWhite, 0)) << "outer clip still applies";
    P().PushClip({10, 10, 0, 50});  // empty: nothing at all
    P().FillRect({0, 0, 200, 200}, kBlue);
    P().Polyline({{0, 0}, {200, 200}}, 10, kBlue);
    EXPECT_TRUE(Near(120, 100, kRed, 0));
    // Two clips are still on the stack here, the empty one and the outer one, so the third pop is
    // one too many. After it the clip must be the whole canvas.
    P().PopClip();
    P().PopClip();
    P().PopClip();  // unbalanced pop is harmless
    P().FillRect({0, 0, 10, 10}, kBlue);
    EXPECT_TRUE(Near(5, 5, kBlue, 0));
    EXPECT_EQ(P().CurrentClip(), (RectF{0, 0, 200, 200}));
}

TEST_F(GfxTest, GlobalAlphaMultipliesEverything) {
    P().SetGlobalAlpha(0.5f);
    P().FillRect({0, 0, 100, 200}, Color{255, 0, 0, 255});
    P().FillCircle({150, 100}, 30, Color{0, 0, 255, 255});
    EXPECT_TRUE(Near(50, 100, Color{255, 127, 127, 255}, 2));
    EXPECT_TRUE(Near(150, 100, Color{127, 127, 255, 255}, 2));
    P().SetGlobalAlpha(0.0f);
    P().FillRect({0, 0, 200, 200}, kBlue);
    EXPECT_TRUE(Near(50, 100, Color{255, 127, 127, 255}, 2));
}

// Adds a solid white texture on a black background, so that a tint appears unchanged and an
// unfilled area reads as 0.
class TextureFillTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        cache_ = std::make_unique<TextureCache>(display_->Renderer(), "");
        tex_ = cache_->Generate("white", 16, 16, [](Painter& p, int w, int h) {
            p.FillRect({0, 0, float(w), float(h)}, Color{255, 255, 255, 255});
        });
        ASSERT_NE(tex_, nullptr);
        P().Clear(Color{0, 0, 0, 255});
    }
    // Drops the cache while display_ and the renderer it was built on still exist.
    void TearDown() override { cache_.reset(); }
    std::unique_ptr<TextureCache> cache_;
    SDL_Texture* tex_ = nullptr;
};

TEST_F(TextureFillTest, DrawTextureTintsAndScales) {
    P().DrawTexture(tex_, {20, 20, 100, 50}, kRed);
    EXPECT_TRUE(Near(25, 25, kRed, 1));
    EXPECT_TRUE(Near(115, 65, kRed, 1));
    EXPECT_TRUE(Near(125, 65, Color{0, 0, 0, 255}, 0));
    P().DrawTexture(tex_, {140, 140, 40, 40}, Color{255, 255, 255, 128});
    EXPECT_TRUE(Near(160, 160, Color{128, 128, 128, 255}, 2));
    // Rotated about its centre: a 100x20 bar at 90 degrees stands upright.
    P().Clear(Color{0, 0, 0, 255});
    P().DrawTexture(tex_, {50, 90, 100, 20}, kBlue, 90.0f);
    // Turned about (100, 100), the bar covers x 90 to 110 and y 50 to 150, so (60, 100), which the
    // unturned bar would cover, must be black.
    EXPECT_TRUE(Near(100, 60, kBlue, 1));
    EXPECT_TRUE(Near(100, 140, kBlue, 1));
    EXPECT_TRUE(Near(60, 100, Color{0, 0, 0, 255}, 0));
    // A source rect picks part of the texture.
    const RectF half{0, 0, 8, 16};
    P().DrawTexture(tex_, {0, 0, 30, 30}, kRed, 0.0f, &half);
    EXPECT_TRUE(Near(15, 15, kRed, 1));
}

TEST_F(TextureFillTest, FillMethods) {
    const RectF r{40, 40, 120, 120};  // centre (100, 100)
    // Each probe is a point with the answer expected there. Horizontal grows from the left, so
    // half of 120 px ends at x = 100; Vertical grows from the bottom, so a quarter covers y 130 to
    // 160. Radial360 starts at the top and turns clockwise like the pies: 0.6 is 216 degrees,
    // which takes in (90, 140) at about 194 degrees but not (70, 70) at 315.
    struct Case {
        FillMethod method;
        float amount;
        std::vector<std::pair<Vec2, bool>> probes;
    } cases[] = {
        {FillMethod::Horizontal, 0.5f, {{{50, 100}, true}, {{95, 100}, true}, {{105, 100}, false}}},
        {FillMethod::Vertical, 0.25f, {{{100, 150}, true}, {{100, 125}, false}, {{100, 50}, false}}},
        {FillMethod::Radial360, 0.25f, {{{130, 70}, true}, {{130, 130}, false}, {{70, 70}, false}}},
        {FillMethod::Radial360, 0.6f, {{{130, 70}, true}, {{130, 130}, true}, {{90, 140}, true}, {{70, 70}, false}}},
        {FillMethod::Radial180, 0.5f, {{{50, 100}, true}, {{150, 100}, false}}},
        {FillMethod::Radial90, 0.5f, {{{60, 60}, true}, {{150, 150}, false}}},
    };
    for (const Case& k : cases) {
        P().Clear(Color{0, 0, 0, 255});
        P().DrawTextureFill(tex_, r, Color{255, 255, 255, 255}, int(k.method), k.amount);
        for (const auto& [pt, filled] : k.probes)
            EXPECT_EQ(At(int(pt.x), int(pt.y)).r > 128, filled)
                << "method " << int(k.method) << " amount " << k.amount << " at " << pt.x << "," << pt.y;
    }
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// Shapes repeated frame after frame come from cached sprites on the software renderer; the
// pixels must be exactly those of drawing them afresh, at any sub-pixel offset and under a clip.
TEST_F(GfxTest, ShapeCacheGivesTheSamePixels) {
    // Starts from a cleared canvas, so a picture doesn't depend on the one before. The offset f is
    // 0, 0.37 and 0.74 for the three rows, and the clip at x = 190 cuts off the right tips of the
    // stars.
    auto scene = [](Painter& p) {
        p.Clear(Color{250, 250, 250, 255});
        p.PushClip({0, 0, 190, 200});
        for (int i = 0; i < 3; ++i) {
            const float f = 0.37f * i;
            p.SoftShadow({10 + f, 10 + 60.0f * i + f, 80, 40}, 12, 10, Color{0, 0, 0, 90});
            p.FillRoundedRect({10 + f, 8 + 60.0f * i + f, 80, 40}, 12, Color{120, 200, 255, 255},
                              Color{40, 120, 220, 255});
            p.StrokeRoundedRect({10 + f, 8 + 60.0f * i + f, 80, 40}, 12, 2.5f, Color{255, 255, 255, 200});
            p.FillCircle({130 + f, 30 + 60.0f * i}, 22, Color{255, 240, 200, 255}, Color{240, 190, 90, 255});
            p.StrokeCircle({130 + f, 30 + 60.0f * i}, 22, 3, Color{120, 80, 20, 255});
            p.Star({175 + f, 30 + 60.0f * i}, 18, 8, 5, Color{255, 200, 60, 230});
        }
        p.SetGlobalAlpha(0.5f);
        p.FillCircle({100, 185}, 12, Color{255, 0, 0, 255});
        // The alpha must go back to 1, or the next call would draw its first shapes at half
        // strength.
        p.SetGlobalAlpha(1.0f);
        p.PopClip();
    };
    // The reference is drawn with the cache off. The same scene then runs three times with it on,
    // so that later frames can use sprites kept by earlier ones.
    P().SetShapeCache(false);
    scene(P());
    const auto fresh = display_->ReadPixels();
    P().SetShapeCache(true);
    for (int frame = 0; frame < 3; ++frame) {
        scene(P());
        const auto now = display_->ReadPixels();
        int differing = 0, worst = 0, wx = -1, wy = -1;
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i] != fresh[i]) {
                ++differing;
                for (int sh = 0; sh < 32; sh += 8) {
                    const int d = std::abs(int((now[i] >> sh) & 255) - int((fresh[i] >> sh) & 255));
                    if (d > worst) {
                        worst = d;
                        wx = int(i % 200);
                        wy = int(i / 200);
                    }
                }
            }
        EXPECT_EQ(differing, 0) << "frame " << frame << ": worst channel difference " << worst << " at " << wx << ","
                                << wy;
    }
    // Shows that the cache really took part; equal pixels alone would also pass if it stored
    // nothing.
    EXPECT_GT(P().CachedShapes(), 10u);
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// A quad made of two triangles is an upright one-colour rectangle: SDL's software path would
// refill it as a blended rect. Additive blending must survive that, and global alpha applies.
TEST_F(GfxTest, RawTrianglesKeepTheirBlendMode) {
    P().Clear(Color{100, 0, 0, 255});
    auto v = [](float x, float y, Color c) {
        SDL_Vertex out;
        out.position = {x, y};
        out.color = {c.r, c.g, c.b, c.a};
        out.tex_coord = {0, 0};
        return out;
    };
    const Color add{100, 50, 0, 255};
    const SDL_Vertex quad[6] = {v(20, 20, add), v(80, 20, add), v(80, 80, add),
                                v(20, 20, add), v(80, 80, add), v(20, 80, add)};
    // The two triangles share the diagonal from (20, 20) to (80, 80). Added to the background the
    // colour gives {200, 50, 0}; ordinary blending at full alpha would give {100, 50, 0}.
    P().DrawTriangles(quad, 6, nullptr, true);
    EXPECT_TRUE(Near(50, 50, Color{200, 50, 0, 255}, 1));
    EXPECT_TRUE(Near(90, 50, Color{100, 0, 0, 255}, 0));
    P().SetGlobalAlpha(0.5f);
    const Color white{255, 255, 255, 255};
    const SDL_Vertex tri[3] = {v(100, 100, white), v(190, 100, white), v(100, 190, white)};
    P().DrawTriangles(tri, 3);
    EXPECT_TRUE(Near(120, 120, Color{178, 128, 128, 255}, 2));
    // Set back so that the last fill tests the blend mode alone: blue at alpha 128 halves the red
    // of 100 to 50, whereas adding would keep it at 100.
    P().SetGlobalAlpha(1.0f);
    P().FillRect({0, 190, 10, 10}, Color{0, 0, 255, 128});  // blending is back to normal
    EXPECT_TRUE(Near(5, 195, Color{50, 0, 128, 255}, 2));
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

TEST_F(GfxTest, PolygonFillsConcaveShapes) {
    // An L: the notch must stay empty.
    const std::vector<Vec2> ell{{20, 20}, {60, 20}, {60, 140}, {160, 140}, {160, 180}, {20, 180}};
    P().FillPolygon(ell, kBlue);
    // The stem is x 20 to 60 and the foot y 140 to 180, with a probe in each. The third probe is
    // inside the bounding box but outside the shape.
    EXPECT_TRUE(Near(40, 100, kBlue, 0));
    EXPECT_TRUE(Near(120, 160, kBlue, 0));
    EXPECT_TRUE(Near(120, 80, kWhite, 0)) << "inside the notch";
    EXPECT_TRUE(Near(10, 100, kWhite, 0));
    P().FillPolygon({{0, 0}, {1, 1}}, kRed);  // too few points: nothing
    EXPECT_TRUE(Near(0, 0, kWhite, 0));
}

}  // namespace
}  // namespace qb
