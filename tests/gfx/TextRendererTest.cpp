/*
 * Turns lines of text into textures with TextRenderer and checks their sizes, glyph order, caching
 * and colour. Sizes are compared between the measuring calls and the texture they predict; order
 * is judged by drawing the texture and summing its pixel columns. The TextRenderer is bound to the
 * display's SDL renderer, so a test that calls Reset builds a new one before it draws text. The
 * tests don't free the textures they get, since these stay in the cache.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GfxFixture.h"
#include "platform/gfx/TextRenderer.h"

namespace qb {
namespace {

using testing::GfxTest;

const char* kFont = "Amiri-Regular";

class TextTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        text_ = std::make_unique<TextRenderer>(display_->Renderer(), testing::GfxFontsDir());
    }
    // Dropped while display_ and the SDL renderer it was built on still exist.
    void TearDown() override { text_.reset(); }

    // Alpha coverage of one line drawn on its own, as columns summed over rows.
    std::vector<int> Columns(const std::string& s, int px) {
        P().Clear(Color{0, 0, 0, 255});
        int w = 0, h = 0;
        SDL_Texture* t = text_->LineTexture(s, kFont, px, &w, &h);
        EXPECT_NE(t, nullptr);
        P().DrawTexture(t, {0, 0, float(w), float(h)}, Color{255, 255, 255, 255});
        // White text on black makes the low byte the coverage itself. The result is as wide as the
        // texture, but columns beyond the display stay 0, so the canvas must be wide enough for
        // the line.
        std::vector<int> cols(size_t(w), 0);
        const auto pixels = display_->ReadPixels();
        for (int y = 0; y < h && y < display_->Height(); ++y)
            for (int x = 0; x < w && x < display_->Width(); ++x)
                cols[size_t(x)] += pixels[size_t(y) * display_->Width() + x] & 0xFF;
        return cols;
    }

    std::unique_ptr<TextRenderer> text_;
};

TEST_F(TextTest, MeasureMatchesLineTexture) {
    for (const std::string s : {"Quillet 123", "\xD9\xA1\xD9\xA2\xD9\xA3", "\xEF\xBB\xB3\xEF\xBA\x8E"}) {
        const float w = text_->MeasureWidth(s, kFont, 40);
        EXPECT_GT(w, 0.0f) << s;
        int tw = 0, th = 0;
        SDL_Texture* t = text_->LineTexture(s, kFont, 40, &tw, &th);
        ASSERT_NE(t, nullptr);
        // The match is exact, so a layout made from MeasureWidth fits the drawn line to the pixel.
        EXPECT_EQ(float(tw), w) << s;
        EXPECT_EQ(float(th), text_->TextHeight(kFont, 40));
        EXPECT_EQ(t, text_->LineTexture(s, kFont, 40, &tw, &th)) << "served from the cache";
    }
    EXPECT_GT(text_->LineHeight(kFont, 40), 30.0f);
    EXPECT_GT(text_->Ascent(kFont, 40), 20.0f);
    EXPECT_GT(text_->MeasureWidth("abc", kFont, 60), text_->MeasureWidth("abc", kFont, 30));
}

TEST_F(TextTest, EmptyTextAndMissingFont) {
    int w = 7, h = 7;
    EXPECT_EQ(text_->LineTexture("", kFont, 30, &w, &h), nullptr);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(text_->MeasureWidth("", kFont, 30), 0.0f);
    EXPECT_TRUE(text_->HasFont(kFont));
    EXPECT_TRUE(text_->HasFont("NotoNaskhArabic-Regular.ttf"));
    // An unknown name falls back to a system Arabic font rather than drawing nothing.
    EXPECT_GT(text_->MeasureWidth("abc", "NoSuchFont", 30), 0.0f);
    EXPECT_EQ(text_->LineTexture("abc", kFont, 0, &w, &h), nullptr);
}

// Presentation forms arrive in visual order; the line must keep that order left to right and
// not be reordered or re-joined by the shaping engine inside SDL_ttf.
TEST_F(TextTest, PresentationFormsAreDrawnInTheGivenOrder) {
    Reset(400, 120);
    text_ = std::make_unique<TextRenderer>(display_->Renderer(), testing::GfxFontsDir());
    const std::string alef = "\xEF\xBA\x8D";  // U+FE8D alef, isolated: a thin upright stroke
    const std::string meem = "\xEF\xBB\xA1";  // U+FEE1 meem, isolated
    const std::string kaf = "\xEF\xBB\x99";   // U+FED9 kaf, isolated
    const auto a = Columns(alef, 64), m = Columns(meem, 64), k = Columns(kaf, 64);
    const auto amk = Columns(alef + meem + kaf, 64);
    ASSERT_GE(amk.size(), a.size() + m.size());
    // Compare with the pieces laid side by side in the given order and in the reverse order.
    auto layout = [&](std::vector<std::vector<int>> parts) {
        std::vector<int> out;
        for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        // The whole line may be wider or narrower than its pieces together, so the result is
        // padded or cut to the length that diff walks through.
        out.resize(amk.size(), 0);
        return out;
    };
    auto diff = [&](const std::vector<int>& x) {
        long d = 0;
        for (size_t i = 0; i < amk.size(); ++i) d += std::abs(amk[i] - x[i]);
        return d;
    };
    const long forward = diff(layout({a, m, k}));
    const long reversed = diff(layout({k, m, a}));
    // Some difference may remain even in the right order, so a clear gap is asked for: the
    // reversed layout must differ more than four times as much.
    EXPECT_LT(forward * 4, reversed) << "forward " << forward << " reversed " << reversed;
}

TEST_F(TextTest, ManySizesKeepWorking) {
    float previous = 0;
    for (int px = 10; px < 110; ++px) {  // more sizes than fonts kept open
        const float w = text_->MeasureWidth("size", kFont, px);
        EXPECT_GE(w, previous) << px;
        previous = w;
        int tw = 0, th = 0;
        ASSERT_NE(text_->LineTexture("size", kFont, px, &tw, &th), nullptr) << px;
        EXPECT_EQ(float(tw), w);
    }
    // Compares size 109 with size 10, the first of the 100 sizes used, which must still measure
    // properly after all the others.
    EXPECT_GT(previous, 5 * text_->MeasureWidth("size", kFont, 10));
    EXPECT_GT(text_->LineHeight(kFont, 10), 0.0f);
}

TEST_F(TextTest, LruStaysWithinLimits) {
    // The pixel limit is so high that only the count of three can push entries out.
    text_->SetCacheLimits(3, 1u << 30);
    std::vector<std::string> words = {"one", "two", "three", "four", "five"};
    for (const auto& s : words) ASSERT_NE(text_->LineTexture(s, kFont, 30, nullptr, nullptr), nullptr);
    EXPECT_EQ(text_->CachedTextures(), 3u);
    int w = 0, h = 0;
    ASSERT_NE(text_->LineTexture("one", kFont, 30, &w, &h), nullptr) << "evicted entries are rebuilt";
    EXPECT_EQ(float(w), text_->MeasureWidth("one", kFont, 30));
    text_->SetCacheLimits(100, 1);  // pixel budget: only the newest entry survives
    // The new limits take effect at once, without another draw, and one entry stays even though it
    // is larger than the budget of 1 pixel.
    EXPECT_EQ(text_->CachedTextures(), 1u);
    // Setting a renderer empties the cache, even if it is the same one as before.
    text_->SetRenderer(display_->Renderer());
    EXPECT_EQ(text_->CachedTextures(), 0u);
    EXPECT_EQ(text_->CachedPixels(), 0u);
}

TEST_F(TextTest, TintComesFromTheCaller) {
    Reset(400, 400);
    text_ = std::make_unique<TextRenderer>(display_->Renderer(), testing::GfxFontsDir());
    int w = 0, h = 0;
    SDL_Texture* t = text_->LineTexture("HHH", kFont, 60, &w, &h);
    ASSERT_NE(t, nullptr);
    // The copies are drawn 200 px apart, so a taller line would make them overlap and spoil the
    // counts.
    ASSERT_LT(h, 200);
    P().DrawTexture(t, {0, 0, float(w), float(h)}, kRed);
    P().DrawTexture(t, {0, 200, float(w), float(h)}, kBlue);
    const auto px = display_->ReadPixels();
    auto at = [&](int x, int y) {
        const uint32_t p = px[size_t(y) * 400 + x];
        return Color{uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255};
    };
    int red = 0, blue = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Exact matches count the fully covered pixels and leave out the soft edges, which are
            // blended with the background.
            if (at(x, y) == kRed) ++red;
            if (at(x, 200 + y) == kBlue) ++blue;
        }
    EXPECT_GT(red, 200);
    EXPECT_EQ(red, blue) << "one cached texture serves both colours";
}

}  // namespace
}  // namespace qb
