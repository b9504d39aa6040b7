// The headless screen is drawn into straight from the painter's cached pixels: sprites must come
// out as SDL's own blits would make them, and particles drawn from masks must look like the same
// particles drawn as triangles (which is how they are drawn into layers and on a GPU).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "platform/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticleStamps.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/gfx/Display.h"
#include "platform/gfx/Painter.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Renderer2D.h"

namespace qb {
namespace {

// The three colour channels differ, so swapped channels cannot pass for the background.
constexpr Color kBack{40, 70, 110, 255};

using Pixels = std::vector<uint32_t>;

// Unpacks ARGB8888, alpha in the top byte: 0xffff8c00 becomes red 255, green 140, blue 0, alpha
// 255.
Color ColorOf(uint32_t p) { return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)}; }

// The largest difference in one colour channel; alpha is left out, as the loop stops before bit
// 24. For 0xffff8c00 against kBack the differences are 215, 70 and 110, so the result is 215.
int Distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int sh = 0; sh < 24; sh += 8) d = std::max(d, std::abs(int((a >> sh) & 255) - int((b >> sh) & 255)));
    return d;
}

// Draws `scene` straight into the screen, or into a layer that is then copied onto the screen.
Pixels Render(Display& display, Painter& painter, bool viaLayer, const std::function<void()>& scene) {
    const int w = display.Width(), h = display.Height();
    SDL_Texture* layer = nullptr;
    if (viaLayer) {
        // Same size and pixel format as the pixels read back, so the copy to the screen needs
        // neither scaling nor conversion that could shift a value.
        layer = SDL_CreateTexture(display.Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        EXPECT_NE(layer, nullptr);
        painter.BeginLayer(layer, w, h);
        EXPECT_FALSE(painter.CanDrawMasks()) << "a layer is drawn through SDL";
        painter.FillRect({0, 0, float(w), float(h)}, kBack);
    } else {
        EXPECT_TRUE(painter.CanDrawMasks());
        painter.Clear(kBack);
    }
    scene();
    if (layer) {
        painter.EndLayer();
        // Black shows up wherever the layer fails to cover the screen; otherwise pixels left by an
        // earlier render could hide the gap.
        painter.Clear({0, 0, 0, 255});
        // The layer already holds the blended result, so it is copied as it is; blending it again
        // would change the colours.
        painter.CopyOpaque(layer, SDL_Rect{0, 0, w, h});
        SDL_DestroyTexture(layer);
    }
    return display.ReadPixels();
}

class DirectDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = Display::CreateHeadless(240, 200);
        ASSERT_NE(display, nullptr);
        painter = std::make_unique<Painter>(display->Renderer(), display->Surface());
    }
    void TearDown() override {
        // The painter was built on the display's renderer and surface, so it has to go before
        // them.
        painter.reset();
        display.reset();
    }
    // Pixels lie row by row without padding. There is no range check: x must stay below 240 and y
    // below 200.
    Color At(const Pixels& px, int x, int y) const {
        return ColorOf(px[size_t(y) * size_t(display->Width()) + size_t(x)]);
    }

    std::unique_ptr<Display> display;
    std::unique_ptr<Painter> painter;
};

// Renders one scene straight to the screen and through an SDL layer, and demands equal pixels with
// no tolerance, so a rounding difference of one step in a blend or an edge fails.
TEST_F(DirectDrawTest, SpritesOnTheScreenAreTheSamePixelsAsSdlBlits) {
    Painter& p = *painter;
    // A texture with every kind of alpha, drawn as labels are.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 24, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    // Alpha by column is 0 up to x = 3, then 7x, from 28 at x = 4 to 238 at x = 34, then 255. Red
    // reaches 234 and green 230, so neither spills into the next byte. The pitch is in bytes,
    // hence the division by 4.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = (uint32_t(x < 4    ? 0
                                                                                : x > 34 ? 255
                                                                                         : x * 7)
                                                                       << 24) |
                                                                      uint32_t(x * 6 << 16) | uint32_t(y * 10 << 8) |
                                                                      200u;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(display->Renderer(), s);
    SDL_FreeSurface(s);
    ASSERT_NE(tex, nullptr);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    auto scene = [&] {
        // Places with fractions, a negative corner and an overhang on the right (220.9 + 40 passes
        // 240) check that rounding and cutting at the screen's edge agree with SDL.
        p.DrawTexture(tex, {10.6f, 150.2f, 40, 24}, {60, 40, 80, 255});
        p.DrawTexture(tex, {-7.5f, -3.7f, 40, 24}, {255, 255, 255, 255});
        p.DrawTexture(tex, {220.9f, 20, 40, 24}, {255, 255, 255, 120});
        p.DrawTexture(tex, {100, 10, 60, 30}, {255, 255, 255, 255});  // scaled: SDL's own
        p.SoftShadow({30, 40, 120, 70}, 18, 14, {20, 10, 0, 120});
        p.FillRoundedRect({30, 36, 120, 70}, 18, {255, 250, 240, 230}, {250, 200, 160, 200});
        p.StrokeRoundedRect({30.3f, 36.6f, 120, 70}, 18, 3, {255, 255, 255, 170});
        p.FillCircle({170.4f, 60.7f}, 38, {240, 120, 40, 200}, {120, 40, 200, 90});
        p.StrokeCircle({170.4f, 60.7f}, 38, 6, {255, 255, 255, 255});  // opaque runs are copied
        p.Polyline({{20, 180}, {90, 120}, {200, 170}}, 14, {255, 255, 255, 170});
        p.Star({60, 150}, 30, 13, 5, {255, 210, 60, 255});
        // Clipped through the middle of a shape.
        p.PushClip({100.5f, 100, 60, 80});
        p.FillCircle({100, 140}, 30, {30, 200, 120, 160});
        p.PopClip();
        p.SetGlobalAlpha(0.5f);
        p.FillRoundedRect({160, 120, 60, 60}, 12, {255, 255, 255, 255});
        // The scene runs several times on one painter, so a leftover alpha would make the next
        // render differ.
        p.SetGlobalAlpha(1);
    };
    const Pixels direct = Render(*display, p, false, scene);
    EXPECT_EQ(Render(*display, p, true, scene), direct);
    // An empty cache would make the next comparison prove nothing about cached shapes.
    EXPECT_GT(p.CachedShapes(), 0u);
    EXPECT_EQ(Render(*display, p, false, scene), direct) << "from the cache";
    p.SetShapeCache(false);
    EXPECT_EQ(Render(*display, p, false, scene), direct) << "without the cache";
    // The circle spans x from 70 to 130 and the clip starts at about 100, so 105 must be painted
    // and 95 must not, although both lie inside the circle.
    EXPECT_NE(At(direct, 105, 140), kBack);
    EXPECT_EQ(At(direct, 95, 140), kBack) << "left of the clip";
    SDL_DestroyTexture(tex);
}

TEST_F(DirectDrawTest, ATextureMadeInAFreedOnesPlaceIsReadAfresh) {
    auto solid = [&](uint32_t argb) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, argb);
        SDL_Texture* t = SDL_CreateTextureFromSurface(display->Renderer(), s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    };
    // A texture is destroyed at the end of its round, so the next may get the same address. Pixels
    // cached by address alone would then show the previous colour. The last value is half
    // transparent, so blending is covered as well.
    for (uint32_t argb : {0xffff0000u, 0xff00ff00u, 0x800000ffu}) {
        SDL_Texture* t = solid(argb);  // mostly where the last one was
        Pixels px = Render(*display, *painter, false, [&] {
            painter->DrawTexture(t, {20, 20, 16, 16}, {255, 255, 255, 255});
        });
        // The layer goes through SDL, which reads the texture itself, so it serves as the
        // reference for the direct render.
        Pixels sdl = Render(*display, *painter, true, [&] {
            painter->DrawTexture(t, {20, 20, 16, 16}, {255, 255, 255, 255});
        });
        EXPECT_EQ(px, sdl);
        // Two renders that both drew nothing would also be equal.
        EXPECT_NE(At(px, 25, 25), kBack);
        SDL_DestroyTexture(t);
    }
}

TEST_F(DirectDrawTest, MasksShadeByCoverAndStayInTheClip) {
    Painter& p = *painter;
    const Color orange{255, 140, 0, 255};
    Pixels px = Render(*display, p, false, [&] {
        // The result says whether the shape was drawn from a mask; on the screen it has to be
        // true.
        EXPECT_TRUE(ParticleStamps::Cone(p, {60, 60}, 40, orange, false));
        EXPECT_TRUE(ParticleStamps::Cone(p, {180, 60}, 40, orange, true));
        // Up-pointing star, white hub shading to red at the rim.
        EXPECT_TRUE(ParticleStamps::Star(p, {60, 150}, 40, -90, 5, 0.45f, {255, 255, 255, 255}, {230, 20, 20, 255},
                                         true, false));
        // The clip ends at x = 180, the centre of the cone drawn next, so just its left half can
        // appear.
        p.PushClip({150, 110, 30, 90});
        EXPECT_TRUE(ParticleStamps::Cone(p, {180, 150}, 40, orange, false));
        p.PopClip();
    });
    // A blended cone: the colour at the centre, mixing out to the background at the rim.
    EXPECT_LE(Distance(px[60 * 240 + 60], 0xffff8c00u), 8);
    // Cover falls off evenly with distance. x = 80 is 20 pixels out of a radius of 40, so red lies
    // about halfway, (255 + 40) / 2 = 147; x = 99 is one pixel short of the rim and nearly
    // background.
    const Color half = At(px, 80, 60), rim = At(px, 99, 60);
    EXPECT_NEAR(half.r, (255 + kBack.r) / 2, 12);
    EXPECT_NEAR(rim.r, kBack.r, 10);
    // 42 pixels below the centre, just beyond the radius.
    EXPECT_EQ(At(px, 60, 102), kBack);
    // An added cone only ever brightens.
    const Color added = At(px, 190, 60);
    EXPECT_GE(added.r, kBack.r);
    EXPECT_GE(added.b, kBack.b);
    EXPECT_EQ(added.b, kBack.b) << "orange adds no blue";
    // The star: white at its hub, red by the tip, nothing between the tips.
    const Color hub = At(px, 60, 150), tip = At(px, 60, 114);
    // The tip sample is 36 pixels above the centre of a star of radius 40, close to the point,
    // where the rim colour prevails.
    EXPECT_GT(hub.g, 230);
    EXPECT_GT(tip.r, 180);
    EXPECT_LT(tip.g, 90);
    // With one tip straight up, the lower two point down to the left and right. Straight below,
    // the star reaches just its inner radius, 0.45 * 40 = 18, and this sample is 40 down.
    EXPECT_EQ(At(px, 60, 190), kBack) << "between the two lower tips";
    // The clipped cone shows only within its clip.
    EXPECT_NE(At(px, 165, 150), kBack);
    // Five pixels from the cone's centre, so the clip alone keeps it clear.
    EXPECT_EQ(At(px, 185, 150), kBack);
    EXPECT_EQ(At(px, 165, 105), kBack);

    // A full turn of its symmetry draws the same star.
    auto star = [&](float deg) {
        return Render(*display, p, false, [&] {
            ParticleStamps::Star(p, {120, 100}, 30, deg, 4, 0.2f, orange, orange, true, true);
        });
    };
    // A four-pointed star repeats after 90 degrees, so -100 and -10 must match to the pixel, and
    // so must 260, a full turn on. Turning by 45, to -55, puts tips where the gaps were and has to
    // differ.
    EXPECT_EQ(star(-100), star(-10));
    EXPECT_EQ(star(-100), star(260));
    EXPECT_NE(star(-100), star(-55));
}

TEST_F(DirectDrawTest, MasksAreNotDrawnIntoALayer) {
    // In a layer the mask call returns false and leaves the pixels alone, so the caller can tell
    // that it has to draw the shape another way.
    Pixels px = Render(*display, *painter, true, [&] {
        EXPECT_FALSE(ParticleStamps::Cone(*painter, {60, 60}, 40, {255, 255, 255, 255}, false));
    });
    EXPECT_EQ(At(px, 60, 60), kBack);
}

// Particles on the screen (masks) and in a layer (triangles) light up the same pixels, about as
// brightly (the triangles' edges and rounding differ a little).
class StampedParticlesTest : public test::EngineTest {
protected:
    void SetUp() override {
        // Has to be set before the base SetUp, which builds the engine; the test draws on that
        // engine's display.
        createDisplay = true;
        EngineTest::SetUp();
    }
};

TEST_F(StampedParticlesTest, LookLikeTheTriangles) {
    using PS = ParticleSystem;
    struct Case {
        const char* what;
        PS::Shape shape;
        bool additive;
    };
    const Case cases[] = {{"soft dots", PS::Shape::SoftDot, true},
                          {"soft dots blended", PS::Shape::SoftDot, false},
                          {"stars", PS::Shape::Star, false},
                          {"sparkles", PS::Shape::Sparkle, true}};
    Renderer2D& r = *engine->renderer();
    Display& display = *engine->display();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* ps = Make("fx")->AddComponent<PS>();
        // Without this the system could start by itself and add particles to the 40 emitted below.
        ps->playOnAwake = false;
        ps->shape = c.shape;
        ps->additive = c.additive;
        ps->startSpeed = {150, 400};
        ps->startSize = {20, 90};
        ps->startRotation = {0, 360};
        ps->startColor = {255, 200, 90, 220};
        ps->Emit(40);
        // Simulated once and drawn twice, so both pictures show the same particles in the same
        // places and differ just in how they are drawn.
        ps->Simulate(0.25f);
        // Half scale with y flipped, as y points up in the world and down on the screen; the
        // world's origin lands at (270, 480).
        DrawContext ctx{r.painter(), r.text(), r.textures(), Affine{0.5f, 0, 0, -0.5f, 270, 480}, 0.5f, 1};
        const Pixels stamped = Render(display, r.painter(), false, [&] { ps->Draw(ctx); });
        const Pixels triangles = Render(display, r.painter(), true, [&] { ps->Draw(ctx); });
        // kBack packed in the order of the pixels that are read back, so Distance can compare the
        // two.
        const uint32_t back = 0xff000000u | (uint32_t(kBack.r) << 16) | (uint32_t(kBack.g) << 8) | kBack.b;
        long lit = 0, litBoth = 0, litEither = 0, sumStamped = 0, sumTriangles = 0;
        for (size_t i = 0; i < stamped.size(); ++i) {
            // A pixel counts as lit when a channel is more than 24 steps off the background, which
            // keeps faint rims and rounding out of the overlap.
            const bool a = Distance(stamped[i], back) > 24, b = Distance(triangles[i], back) > 24;
            lit += a;
            litBoth += a && b;
            litEither += a || b;
            sumStamped += Distance(stamped[i], back);
            sumTriangles += Distance(triangles[i], back);
        }
        // Guards the two ratios below, which would mean little with next to nothing drawn.
        EXPECT_GT(lit, 2000);
        // Pixels lit in both pictures over pixels lit in either: 1 is a perfect match, and
        // particles that are shifted or of another size pull it down.
        EXPECT_GT(double(litBoth) / double(litEither), 0.85);
        // Compares the summed brightness over the whole picture, which catches shapes that cover
        // the right pixels but are too dim or too bright.
        EXPECT_NEAR(double(sumStamped) / double(sumTriangles), 1.0, 0.15);
        ps->gameObject()->SetActive(false);
    }
}

}  // namespace
}  // namespace qb
