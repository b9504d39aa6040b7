/*
 * Exercises a display headless and in a window: size, clearing, pixel read-back, PNG screenshots
 * and resizing. A larger demo scene drives the painter, the text renderer and the texture cache
 * together and is rendered twice to compare the frames. Each test has its own display, and
 * whatever was built on that display's renderer is destroyed before it.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "GfxFixture.h"
#include "platform/gfx/TextRenderer.h"
#include "platform/gfx/TextureCache.h"

namespace qb {
namespace {

using testing::GfxTest;

// A screen of the kinds of things the game draws: card, buttons, stars, wheel, grid, text.
void DrawDemoScene(Painter& p, TextRenderer& text, TextureCache& textures, int w, int h) {
    // Positions follow the frame size, but radii, font sizes and most offsets are fixed pixel
    // values, so a much smaller frame would make the parts overlap.
    const float W = float(w), H = float(h);
    p.FillRoundedRect({0, 0, W, H}, 0, Color::FromRGB(0x8fd3ff), Color::FromRGB(0xfbe7c6));
    for (int i = 0; i < 6; ++i)  // light decorations
        p.FillCircle({W * (0.1f + 0.17f * i), H * (0.05f + 0.03f * (i % 3))}, 18 + 6 * (i % 3),
                     Color{255, 255, 255, 70}, Color{255, 255, 255, 0});
    const RectF card{W * 0.1f, H * 0.08f, W * 0.8f, H * 0.27f};
    p.SoftShadow(card.Translated({0, 10}), 28, 30, Color{20, 40, 80, 90});
    p.FillRoundedRect(card, 28, Color::FromRGB(0xffffff), Color::FromRGB(0xeef3fb));
    p.StrokeRoundedRect(card, 28, 3, Color::FromRGB(0x6aa6e8));
    int tw = 0, th = 0;
    // The call fills tw and th, which then centre the line on the frame; with no texture the title
    // is simply left out.
    if (SDL_Texture* t = text.LineTexture("Quillet Blitz", "Amiri-Bold", 40, &tw, &th))
        p.DrawTexture(t, {W / 2 - tw / 2.0f, card.y + 14, float(tw), float(th)}, Color::FromRGB(0x2b4a7a));
    const float starY = card.y + card.h * 0.52f;
    p.Star({W / 2 - 110, starY + 6}, 34, 15, 5, Color::FromRGB(0xffc83a));
    p.Star({W / 2, starY}, 44, 19, 5, Color::FromRGB(0xffc83a));
    p.Star({W / 2 + 110, starY + 6}, 34, 15, 5, Color{200, 200, 210, 255});
    const RectF btn{W / 2 - 120, card.Bottom() - 72, 240, 52};
    p.SoftShadow(btn.Translated({0, 4}), 26, 10, Color{0, 80, 0, 90});
    p.FillRoundedRect(btn, 26, Color::FromRGB(0x8ee06a), Color::FromRGB(0x3fae2a));
    // "play" in presentation forms, visual order (left to right on screen).
    const std::string play = "\xEF\xBA\x90\xEF\xBB\x8C\xEF\xBB\x9F\xEF\xBA\x8D";
    if (SDL_Texture* t = text.LineTexture(play, "NotoNaskhArabic-Bold", 30, &tw, &th))
        p.DrawTexture(t, {btn.Center().x - tw / 2.0f, btn.Center().y - th / 2.0f, float(tw), float(th)},
                      Color{255, 255, 255, 255});
    // Timer pie and coin.
    p.FillCircle({70, H * 0.42f}, 36, Color::FromRGB(0xffffff), Color::FromRGB(0xdddddd));
    p.FillPie({70, H * 0.42f}, 30, 0, 0.7f, Color::FromRGB(0xff6b6b));
    // The callback paints into the 72 by 72 texture through its own painter, in the texture's
    // coordinates. The centre is at 36, so the disc of radius 34 leaves 2 pixels free on each
    // side.
    SDL_Texture* coin = textures.Generate("coin", 72, 72, [](Painter& cp, int cw, int) {
        const Vec2 c{cw / 2.0f, cw / 2.0f};
        cp.FillCircle(c, 34, Color::FromRGB(0xffe27a), Color::FromRGB(0xe0a019));
        cp.StrokeCircle(c, 26, 3, Color::FromRGB(0xfff3b0));
        cp.Star(c, 14, 6, 5, Color::FromRGB(0xfff3b0));
    });
    p.DrawTexture(coin, {W - 106, H * 0.42f - 36, 72, 72}, Color{255, 255, 255, 255});
    // Grid of answer cells.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 5 - row; ++i) {
            // Cells are 56 wide at a step of 62, which leaves gaps of 6. The second row has one
            // cell less and starts half a step (31) further right, so both rows share a centre: at
            // width 540 they span 115 to 419 and 146 to 388.
            const RectF c{W / 2 - 155 + i * 62.f + row * 31.f, H * 0.48f + row * 64.f, 56, 56};
            p.SoftShadow(c.Translated({0, 3}), 12, 6, Color{0, 0, 0, 60});
            p.FillRoundedRect(c, 12, Color::FromRGB(0x7fc4ff), Color::FromRGB(0x3d8fe0));
        }
    // Wheel with the drag line.
    const Vec2 wc{W / 2, H * 0.78f};
    // At height 960 the centre lies at 748.8, so the radius of 180 ends at 928.8, still inside the
    // frame.
    p.FillCircle(wc, 180, Color{255, 255, 255, 120}, Color{255, 255, 255, 60});
    p.StrokeCircle(wc, 180, 2, Color{255, 255, 255, 170});
    std::vector<Vec2> tiles;
    for (int i = 0; i < 6; ++i) {
        // Starts a quarter turn back from the x axis. As y grows downwards, tile 0 is at the top
        // and the others follow clockwise, 60 degrees apart.
        const float a = -1.5708f + i * 6.2832f / 6;
        tiles.push_back({wc.x + 120 * std::cos(a), wc.y + 120 * std::sin(a)});
    }
    // Drawn before the tiles, so that they cover the line's ends and corners.
    p.Polyline({tiles[0], tiles[1], tiles[3], tiles[4]}, 18, Color{255, 140, 40, 220});
    const char* letters[6] = {"\xEF\xBA\x8D", "\xEF\xBB\xA1", "\xEF\xBB\x99",
                              "\xEF\xBA\x8F", "\xEF\xBB\x9D", "\xEF\xBA\xA9"};
    for (int i = 0; i < 6; ++i) {
        p.FillCircle(tiles[i] + Vec2{0, 4}, 44, Color{0, 0, 0, 45}, Color{0, 0, 0, 0});
        p.FillCircle(tiles[i], 40, Color::FromRGB(0xfff6e0), Color::FromRGB(0xf3c66b));
        if (SDL_Texture* t = text.LineTexture(letters[i], "NotoNaskhArabic-Bold", 40, &tw, &th))
            p.DrawTexture(t, {tiles[i].x - tw / 2.0f, tiles[i].y - th / 2.0f, float(tw), float(th)},
                          Color::FromRGB(0x5a3a10));
    }
}

TEST_F(GfxTest, HeadlessSizeClearAndReadBack) {
    Reset(120, 80);
    EXPECT_TRUE(display_->Headless());
    EXPECT_EQ(display_->Width(), 120);
    EXPECT_EQ(display_->Height(), 80);
    P().Clear(Color{10, 20, 30, 255});
    EXPECT_EQ(At(0, 0), (Color{10, 20, 30, 255}));
    // The last pixel of the last row shows that the clear reaches the whole surface.
    EXPECT_EQ(At(119, 79), (Color{10, 20, 30, 255}));
    // One value per pixel, with no padding at the row ends.
    EXPECT_EQ(display_->ReadPixels().size(), 120u * 80u);
    display_->Present();  // harmless without a window
    EXPECT_EQ(At(60, 40), (Color{10, 20, 30, 255}));
}

TEST_F(GfxTest, ScreenshotIsAPngOfTheFrame) {
    Reset(90, 160);
    // Red covers the left 45 of 90 columns, so column 10 must come back red and column 80 white
    // from the fixture's background.
    P().FillRect({0, 0, 45, 160}, kRed);
    const std::string path = ::testing::TempDir() + "qb-gfx-shot.png";
    ASSERT_TRUE(display_->SaveScreenshot(path));
    std::ifstream f(path, std::ios::binary);
    // Zeroed first, so a file that cannot be read shows up as a wrong signature.
    char sig[8] = {};
    f.read(sig, 8);
    EXPECT_EQ(std::string(sig, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 90);
    EXPECT_EQ(s->h, 160);
    // The loader picks its own pixel layout; converting to ARGB makes the constants below
    // comparable. kRed (220, 30, 40) reads as DC, 1E, 28 behind an alpha of FF.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    // The pitch is in bytes, so dividing by 4 gives the row step in pixels.
    auto pixel = [&](int x, int y) { return static_cast<uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x]; };
    EXPECT_EQ(pixel(10, 10), 0xFFDC1E28u);
    EXPECT_EQ(pixel(80, 10), 0xFFFFFFFFu);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    EXPECT_FALSE(display_->SaveScreenshot("/nonexistent-dir/x.png"));
    std::remove(path.c_str());
}

// Same drawing, same pixels: two independent displays render the demo screen identically.
// The frame is also written out (qb-gfx-demo.png in the test temp dir) for looking at.
TEST(GfxDeterminism, TwoRendersAreIdentical) {
    std::vector<uint32_t> frames[2];
    // Each run makes a new display, font renderer and texture cache, so the second cannot reuse
    // pictures the first one made.
    for (int run = 0; run < 2; ++run) {
        auto display = Display::CreateHeadless(540, 960);
        ASSERT_NE(display, nullptr);
        {
            Painter painter(display->Renderer());
            TextRenderer text(display->Renderer(), testing::GfxFontsDir());
            TextureCache textures(display->Renderer(), QB_SOURCE_ASSETS);
            painter.Clear(Color{0, 0, 0, 255});
            DrawDemoScene(painter, text, textures, 540, 960);
            frames[run] = display->ReadPixels();
            if (run == 0) {
                EXPECT_TRUE(display->SaveScreenshot(::testing::TempDir() + "qb-gfx-demo.png"));
            }
        }
    }
    // Without this, two empty read-backs would count as identical.
    ASSERT_EQ(frames[0].size(), 540u * 960u);
    // Compared as a bool so that a failure does not print the contents of frames of 518400 pixels.
    EXPECT_TRUE(frames[0] == frames[1]);
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// With SDL's dummy video driver a window exists without a screen; the renderer is then the
// software fallback, which exercises the windowed path end to end.
TEST(GfxWindowed, DummyDriverWindowDrawsAndResizes) {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    // The size and the pixel scale of 1 expected below suit the dummy driver; a real desktop may
    // scale or resize a window.
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    auto display = Display::CreateWindowed(270, 480, "test");
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->Headless());
    EXPECT_EQ(display->Width(), 270);
    EXPECT_EQ(display->Height(), 480);
    EXPECT_FLOAT_EQ(display->PixelScale(), 1.0f);
    {
        Painter p(display->Renderer());
        p.Clear(Color{255, 255, 255, 255});
        p.FillCircle({135, 240}, 50, Color{220, 30, 40, 255});
        // Pixels and screenshot are read before Present, because SDL treats the back buffer's
        // contents as invalid after presenting.
        EXPECT_EQ(display->PixelAt(135, 240), (Color{220, 30, 40, 255}));
        const std::string path = ::testing::TempDir() + "qb-gfx-window.png";
        EXPECT_TRUE(display->SaveScreenshot(path));
        std::remove(path.c_str());
        display->Present();
    }
    SDL_SetWindowSize(display->Window(), 300, 500);
    // Lets SDL work through the events of the resize before the new size is read.
    SDL_PumpEvents();
    EXPECT_EQ(display->Width(), 300);
    EXPECT_EQ(display->Height(), 500);
}

}  // namespace
}  // namespace qb
