/*
 * Builds text and image widgets under a canvas and checks their layout numbers and the pixels they
 * draw. The text tests set a box, a font and a size, then read back lines or the size chosen by
 * best fit. One of them works out the expected size with its own search, and the image test draws
 * a frame and samples the display.
 */
#include "EngineFixture.h"
#include "platform/gfx/Display.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qb {
namespace {

class UiWidgetsTest : public test::EngineTest {
protected:
    // The display flag is set ahead of the base set-up so that it is in force when that runs; the
    // canvas is made afterwards, under the running engine.
    void SetUp() override {
        createDisplay = true;
        EngineTest::SetUp();
        canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
    }
    GameObject* canvas = nullptr;
};

TEST_F(UiWidgetsTest, TextWrapsAtSpacesAndReportsLineStarts) {
    GameObject* g = canvas->CreateChild("label");
    // The box is far wider than the text, so the width measured below is that of one unbroken
    // line.
    g->transform.MakeRect({10000, 200});
    auto* t = g->AddComponent<Text>();
    t->font = "Amiri-Regular";
    t->fontSize = 40;
    t->SetText("alpha beta gamma delta");
    float one = t->preferredWidth();
    EXPECT_GT(one, 100);
    EXPECT_EQ(t->LineStarts(), (std::vector<int>{0}));
    t->wrap = true;
    // At 60% of the full width the text must break once. The space at index 10 belongs to neither
    // line's text, so the second line starts at character 11.
    g->transform.SetSize({one * 0.6f, 400});
    auto lines = t->Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "alpha beta");
    EXPECT_EQ(lines[1].startChar, 11);
    EXPECT_LE(lines[0].width, one * 0.6f);
    t->SetText("one\ntwo");
    // The line break sits at index 3 and is not part of a line, so the second line starts at 4.
    EXPECT_EQ(t->LineStarts(), (std::vector<int>{0, 4}));
}

TEST_F(UiWidgetsTest, BestFitShrinksTextIntoItsBox) {
    GameObject* g = canvas->CreateChild("label");
    g->transform.MakeRect({200, 80});
    auto* t = g->AddComponent<Text>();
    t->fontSize = 60;
    t->bestFit = true;
    t->minSize = 10;
    t->SetText("a rather long caption");
    EXPECT_LT(t->EffectiveFontSize(), 60);
    EXPECT_GE(t->EffectiveFontSize(), 10);
    t->minSize = 40;  // a new floor is honoured at once, not after the next text change
    EXPECT_GE(t->EffectiveFontSize(), 40);
}

TEST_F(UiWidgetsTest, BestFitPicksTheSizeThatTryingEverySizeWouldPick) {
    // Sizes far too wide are passed over unmeasured: the size chosen must still be the first one
    // down the steps that fits, for real fonts, Arabic and Latin, one line or several.
    struct Case {
        const char* font;
        const char* text;
        float width, height, size, min;
    } cases[] = {
        {"Amiri-Bold", "كلمات متقاطعة", 300, 400, 140, 20},
        {"Amiri-Bold", "كلمات متقاطعة", 700, 400, 140, 20},
        {"Amiri-Bold", "كلمات متقاطعة", 780, 190, 140, 20},  // the height decides
        {"NotoNaskhArabic-Bold", "سطر\nسطر\nسطر", 900, 100, 90, 10},
        {"NotoNaskhArabic-Bold", "ابدأ اللعب الآن", 120, 200, 90, 10},
        {"NotoNaskhArabic-Bold", "سطر أول\nوسطر ثان أطول منه بكثير", 180, 400, 80, 12},
        {"NotoNaskhArabic-Regular", "a rather long caption that cannot fit", 90, 300, 60, 8},
        {"NotoNaskhArabic-Regular", "fits", 400, 300, 60, 8},
        {"NotoNaskhArabic-Regular", "floor reached before it fits", 5, 300, 60, 30},
    };
    for (const Case& c : cases) {
        GameObject* g = canvas->CreateChild("label");
        g->transform.MakeRect({c.width, c.height});
        auto* t = g->AddComponent<Text>();
        t->font = c.font;
        t->fontSize = c.size;
        t->bestFit = true;
        t->minSize = c.min;
        t->SetText(c.text);
        float want = c.size;
        // The plain search to compare with: start at the full size and go down by 8% a step (140,
        // 128.8, 118.5 and so on) until the text fits within half a unit or the floor is reached.
        // At the floor the size is taken even if the text still does not fit.
        for (;;) {
            float w = 0;
            int lines = 0;
            std::string all = c.text, line;
            // Measures the widest line. The break skips the last increment, so lines holds the
            // number of line breaks, and the height below uses lines + 1.
            for (std::size_t at = 0;; ++lines) {
                const std::size_t nl = all.find('\n', at);
                w = std::max(w, Text::Measure(all.substr(at, nl == std::string::npos ? nl : nl - at), c.font, want));
                if (nl == std::string::npos) break;
                at = nl + 1;
            }
            const float h = float(lines + 1) * Text::LineHeightFor(c.font, want);
            if (want <= c.min || (w <= c.width + 0.5f && h <= c.height + 0.5f)) break;
            want = std::max(c.min, want * 0.92f);
        }
        // The sizes are compared exactly, so the widget has to step down by the same float
        // arithmetic as this loop, floor included.
        EXPECT_EQ(t->EffectiveFontSize(), want) << c.text << " in " << c.width;
    }
}

TEST_F(UiWidgetsTest, ImagesDrawTheirColourAndFillAmountCutsThem) {
    GameObject* g = canvas->CreateChild("bar");
    g->transform.MakeRect({1000, 200}, {0, 0});
    auto* img = g->AddComponent<Image>();
    img->color = {200, 30, 30, 255};
    img->type = Image::Type::Filled;
    img->fillMethod = 0;
    img->fillAmount = 0.5f;
    Frames(1);
    Display* d = engine->display();
    // The samples lie 150 pixels to either side of the bar's centre. Half filled, the bar shows
    // its colour at the left one only.
    Color left = d->PixelAt(270 - 150, 480), right = d->PixelAt(270 + 150, 480);
    EXPECT_EQ(left.r, 200);
    EXPECT_NE(right.r, 200);
}

}  // namespace
}  // namespace qb
