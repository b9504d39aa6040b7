// Golden images of Arabic on the software renderer: joined letters, lam-alef ligatures, visual
// order of mixed runs, Arabic-Indic digits and a two-paragraph meaning broken into lines by the
// label and put back in reading order. Set QB_UPDATE_GOLDEN=1 to write new goldens after a change
// that is meant to alter them (and look at them).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../platform/EngineFixture.h"
#include "platform/gfx/Display.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PluginExtension.h"
#include "ui/TextFixer.h"

namespace qb {
namespace {

// Lets a test place labels on a plain canvas, render a frame and compare the result with a stored
// PNG. SetUp builds the canvas and its background. Label adds texts to that canvas, and
// ExpectGolden comes last because it draws and captures whatever the scene holds by then.
class ArabicGoldenTest : public test::EngineTest {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp so the choice is in place when the engine is built;
        // ExpectGolden takes its screenshot from engine->display().
        createDisplay = true;
        EngineTest::SetUp();
        canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
        // Created before any label and stretched over the canvas, so the texts are drawn against a
        // known opaque colour.
        GameObject* bg = canvas->CreateChild("bg");
        bg->transform.Stretch();
        bg->AddComponent<Image>()->color = {255, 250, 241, 255};
    }
    Text* Label(Vec2 pos, Vec2 size, float fontSize, const std::string& font = "NotoNaskhArabic-Regular") {
        GameObject* g = canvas->CreateChild("label");
        g->transform.MakeRect(size, pos);
        auto* t = g->AddComponent<Text>();
        t->font = font;
        t->fontSize = fontSize;
        t->color = {59, 47, 74, 255};
        return t;
    }
    // Compares the frame with the golden image (or writes it when asked to).
    void ExpectGolden(const std::string& name) {
        // Draws the scene as it now stands, so that the screenshot includes labels added since the
        // last frame.
        Frames(1);
        auto golden = std::filesystem::path(QB_TEST_DATA) / "golden" / (name + ".png");
        auto actual = std::filesystem::temp_directory_path() / ("qb-" + name + ".png");
        ASSERT_TRUE(engine->display()->SaveScreenshot(actual.string()));
        // Only the presence of the variable counts, so QB_UPDATE_GOLDEN=0 also overwrites the
        // golden and skips the comparison.
        if (std::getenv("QB_UPDATE_GOLDEN")) {
            std::filesystem::copy_file(actual, golden, std::filesystem::copy_options::overwrite_existing);
            return;
        }
        SDL_Surface* a = IMG_Load(actual.string().c_str());
        SDL_Surface* g = IMG_Load(golden.string().c_str());
        ASSERT_NE(g, nullptr) << "no golden " << golden << " (run with QB_UPDATE_GOLDEN=1)";
        ASSERT_NE(a, nullptr);
        // Both pictures are brought to four bytes per pixel in the same channel order, since the
        // loop below compares raw bytes.
        SDL_Surface* ac = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* gc = SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_RGBA32, 0);
        // The loop takes its bounds from the actual picture alone, so equal sizes keep it inside
        // the golden's pixels.
        ASSERT_EQ(ac->w, gc->w);
        ASSERT_EQ(ac->h, gc->h);
        int differing = 0;
        for (int y = 0; y < ac->h; ++y) {
            // Rows are found through pitch, in bytes, because a surface may pad its rows beyond w
            // * 4.
            auto* ra = static_cast<const uint8_t*>(ac->pixels) + y * ac->pitch;
            auto* rg = static_cast<const uint8_t*>(gc->pixels) + y * gc->pitch;
            // Counts channel bytes, not pixels, so one pixel can add up to four. A difference of 8
            // passes and 9 counts.
            for (int x = 0; x < ac->w * 4; ++x) differing += std::abs(ra[x] - rg[x]) > 8;
        }
        EXPECT_EQ(differing, 0) << name << ": see " << actual;
        for (SDL_Surface* s : {a, g, ac, gc}) SDL_FreeSurface(s);
    }
    GameObject* canvas = nullptr;
};

TEST_F(ArabicGoldenTest, LevelTitleLamAlefAndMixedRuns) {
    Label({0, 700}, {1000, 200}, 110)->SetText(PluginExtension::ConvertArabicNumerals("مرحلة 12"));
    Label({0, 400}, {1000, 200}, 80)->SetText(PluginExtension::ConvertArabicNumerals("لا تلعب بالألوان الآن"));
    Label({0, 120}, {1000, 200}, 70, "Amiri-Regular")
        ->SetText(PluginExtension::ConvertArabicNumerals("ربحت 25 عملة في Quillet Blitz"));
    ExpectGolden("arabic-labels");
}

TEST_F(ArabicGoldenTest, TwoParagraphMeaningReadsTopToBottom) {
    Text* t = Label({0, -300}, {820, 900}, 64);
    t->wrap = true;
    t->alignment = TextAnchor::UpperCenter;
    auto* fixer = t->gameObject()->AddComponent<TextFixer>();
    fixer->myText = t;
    fixer->EnterText = "الكتاب مجموعة من الأوراق المكتوبة يجمعها غلاف واحد\nومنه قولنا: قرأت كتابا جميلا عن البحر";
    fixer->StartFix();
    Frames(3);
    // Comes before ExpectGolden so that a label with too few lines cannot be saved as the new
    // golden.
    ASSERT_GE(t->Lines().size(), 3u) << "both paragraphs wrap";
    ExpectGolden("arabic-meaning");
}

}  // namespace
}  // namespace qb
