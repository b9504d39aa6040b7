/*
 * Checks that a texture is built once per name and handed back on later requests, that image files
 * load by path, and that both survive a change of renderer. The fixture ties each cache to the
 * renderer of its display and to the test temp directory, from which relative image names are
 * resolved. What the cache returns is drawn with a Painter and read back as pixels, so colour is
 * checked as well as identity.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "GfxFixture.h"
#include "platform/gfx/TextureCache.h"

namespace qb {
namespace {

using testing::GfxTest;

class TextureCacheTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        cache_ = std::make_unique<TextureCache>(display_->Renderer(), ::testing::TempDir());
    }
    // The cache is released here, while the fixture's display and its renderer still exist.
    void TearDown() override { cache_.reset(); }
    std::unique_ptr<TextureCache> cache_;
};

TEST_F(TextureCacheTest, GeneratedTexturesKeepTheirColourAtSoftEdges) {
    int calls = 0;
    auto gen = [&calls](Painter& p, int w, int h) {
        ++calls;
        // The radius is 40 / 2 - 2 = 18, which leaves a two-pixel margin so the soft rim fits
        // inside the texture.
        p.FillCircle({w / 2.0f, h / 2.0f}, w / 2.0f - 2, Color{255, 0, 0, 255});
    };
    SDL_Texture* t = cache_->Generate("dot", 40, 40, gen);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(cache_->Generate("dot", 40, 40, gen), t);
    EXPECT_EQ(calls, 1);
    int w = 0, h = 0;
    EXPECT_EQ(cache_->Find("dot", &w, &h), t);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(cache_->Find("nothing"), nullptr);
    // Straight alpha: over white, the red channel stays full even on the anti-aliased rim; a
    // premultiplied texture would darken the rim.
    P().Clear(kWhite);
    P().DrawTexture(t, {0, 0, 40, 40}, Color{255, 255, 255, 255});
    int rim = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const Color c = At(x, y);
            EXPECT_GE(c.r, 253) << x << "," << y;
            // Green is 255 on the white ground and 0 inside the red disc, so a value between them
            // marks a partly covered rim pixel. Counting these proves that the red check above
            // really met soft edges.
            if (c.g > 10 && c.g < 245) ++rim;
        }
    EXPECT_GT(rim, 20);
}

TEST_F(TextureCacheTest, ImagesByPathAndRendererChange) {
    P().FillRect({0, 0, 30, 20}, kBlue);
    const std::string file = "qb-gfx-image.png";
    ASSERT_TRUE(display_->SaveScreenshot(::testing::TempDir() + file));
    int w = 0, h = 0;
    SDL_Texture* img = cache_->Get(file, &w, &h);
    ASSERT_NE(img, nullptr);
    // The size is that of the whole screenshot, not of the 30 by 20 rectangle painted into it.
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(cache_->Get(file), img);
    EXPECT_EQ(cache_->Get("missing.png", &w, &h), nullptr);
    EXPECT_EQ(cache_->Get("missing.png"), nullptr);  // failure remembered, logged once

    cache_->Generate("g", 8, 8, [](Painter& p, int, int) { p.FillRect({0, 0, 8, 8}, Color{0, 255, 0, 255}); });
    // A new renderer: everything comes back without the generators being run again.
    auto other = Display::CreateHeadless(50, 50);
    cache_->SetRenderer(other->Renderer());
    SDL_Texture* g = cache_->Find("g");
    ASSERT_NE(g, nullptr);
    ASSERT_NE(cache_->Get(file), nullptr);
    Painter p2(other->Renderer());
    p2.DrawTexture(g, {0, 0, 50, 50}, Color{255, 255, 255, 255});
    EXPECT_EQ(other->PixelAt(25, 25), (Color{0, 255, 0, 255}));
    cache_.reset();  // before its renderer goes
}

}  // namespace
}  // namespace qb
