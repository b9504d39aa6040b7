#include "EngineFixture.h"
#include "platform/gfx/Display.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qb {
namespace {

class UiWidgetsTest : public test::EngineTest {
protected:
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
    g->transform.MakeRect({10000, 200});
    auto* t = g->AddComponent<Text>();
    t->font = "Amiri-Regular";
    t->fontSize = 40;
    t->SetText("alpha beta gamma delta");
    float one = t->preferredWidth();
    EXPECT_GT(one, 100);
    EXPECT_EQ(t->LineStarts(), (std::vector<int>{0}));
    t->wrap = true;
    g->transform.SetSize({one * 0.6f, 400});
    auto lines = t->Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "alpha beta");
    EXPECT_EQ(lines[1].startChar, 11);
    EXPECT_LE(lines[0].width, one * 0.6f);
    t->SetText("one\ntwo");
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
    Color left = d->PixelAt(270 - 150, 480), right = d->PixelAt(270 + 150, 480);
    EXPECT_EQ(left.r, 200);
    EXPECT_NE(right.r, 200);
}

}  // namespace
}  // namespace qb
