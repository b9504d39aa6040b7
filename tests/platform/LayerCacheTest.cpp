/*
 * Draws two identical screens, one through a LayerCache and one without, and compares their
 * pixels. Only one canvas is active at a time, so each shot holds one version of the screen. The
 * cache's counters then show whether matching pixels came from reuse or from drawing again. Every
 * change has to be made to both screens, or the comparison means nothing.
 */
#include "EngineFixture.h"
#include "platform/gfx/Display.h"
#include "platform/render/Canvas.h"
#include "platform/render/LayerCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qb {
namespace {

// The same little screen drawn with and without a cached layer must give the same pixels, while
// it settles, after a change, and once settled again.
class LayerCacheTest : public test::EngineTest {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which creates the display that ReadPixels() needs.
        createDisplay = true;
        EngineTest::SetUp();
    }
    // What a test needs to switch a screen on or off and to change its card and text.
    struct Screen {
        GameObject* canvas;
        Image* card;
        Text* label;
    };
    // The translucent card, its shadow and the translucent dot make blending over the gradient
    // part of the comparison. The label is a child of the card, so a CanvasGroup on the card
    // covers both.
    Screen Build(bool cached) {
        GameObject* canvas = Make(cached ? "Cached" : "Plain");
        canvas->AddComponent<Canvas>();
        if (cached) canvas->AddComponent<LayerCache>();
        GameObject* bg = canvas->CreateChild("bg");
        bg->transform.Stretch();
        auto* bgi = bg->AddComponent<Image>();
        bgi->color = {120, 190, 230, 255};
        bgi->gradientBottom = Color{250, 210, 170, 255};
        GameObject* card = canvas->CreateChild("card");
        card->transform.MakeRect({700, 400}, {0, 300});
        auto* ci = card->AddComponent<Image>();
        ci->shape = Image::Shape::RoundedRect;
        ci->color = {255, 250, 240, 230};
        ci->shadowBlur = 20;
        GameObject* label = card->CreateChild("label");
        label->transform.Stretch();
        auto* t = label->AddComponent<Text>();
        t->fontSize = 80;
        t->color = {60, 40, 80, 255};
        t->SetText("Quillet");
        GameObject* dot = canvas->CreateChild("dot");
        dot->transform.MakeRect({200, 200}, {0, -400});
        auto* di = dot->AddComponent<Image>();
        di->shape = Image::Shape::Circle;
        di->color = {240, 120, 40, 200};
        return {canvas, ci, t};
    }
    // Hides the other canvas before the frame runs, so the pixels read back come from `show`
    // alone.
    std::vector<uint32_t> Shot(GameObject* show, GameObject* hide) {
        show->SetActive(true);
        hide->SetActive(false);
        Frames(1);
        return engine->display()->ReadPixels();
    }
};

TEST_F(LayerCacheTest, CachedAndPlainDrawTheSamePixels) {
    Screen cached = Build(true), plain = Build(false);
    auto* cache = cached.canvas->GetComponent<LayerCache>();
    auto compare = [&](const char* when) {
        // The cached screen goes first: hiding it drops its layer, so the opposite order would
        // compare a fresh layer instead of the settled one.
        auto a = Shot(cached.canvas, plain.canvas);
        auto b = Shot(plain.canvas, cached.canvas);
        EXPECT_TRUE(a == b) << when;
    };
    compare("first frame");
    // Shows only the cached screen, frame after frame, so that its layer can settle.
    for (int i = 0; i < 20; ++i) Shot(cached.canvas, plain.canvas);
    compare("settled");
    EXPECT_GT(cache->reuses, 0) << "a settled screen is copied from the layer";
    EXPECT_EQ(cache->endedAt, "");
    int redraws = cache->redraws;
    cached.card->color = plain.card->color = {200, 255, 200, 230};
    cached.label->SetText("Blitz");
    plain.label->SetText("Blitz");
    compare("right after a change");
    for (int i = 0; i < 20; ++i) Shot(cached.canvas, plain.canvas);
    compare("settled again");
    EXPECT_GT(cache->redraws, redraws);

    // A card fading out is drawn over the layer; the still content under it is not redrawn.
    auto* fadeA = cached.card->gameObject()->AddComponent<CanvasGroup>();
    auto* fadeB = plain.card->gameObject()->AddComponent<CanvasGroup>();
    // The last compare() hid the cached screen, so it has to settle again before the redraw count
    // is taken as a baseline.
    for (int i = 0; i < 20; ++i) Shot(cached.canvas, plain.canvas);
    redraws = cache->redraws;
    for (int step = 1; step <= 10; ++step) {
        // Alpha goes from 0.92 down to 0.2. The plain screen gets the same value without being
        // shown, which keeps it ready for the comparison after the loop.
        fadeA->alpha = fadeB->alpha = 1.0f - 0.08f * static_cast<float>(step);
        Shot(cached.canvas, plain.canvas);
    }
    EXPECT_EQ(cache->endedAt, "card");
    // Ten fade steps may cost one redraw in total, so nine or more of them leave the layer alone.
    EXPECT_LE(cache->redraws - redraws, 1) << "the layer before the card stays as it is";
    compare("while fading");  // (showing the plain screen drops the layer)
    for (int i = 0; i < 20; ++i) Shot(cached.canvas, plain.canvas);
    compare("faded and settled");
    EXPECT_EQ(cache->endedAt, "");
}

}  // namespace
}  // namespace qb
