#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/gfx/Display.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/TransitionLayer.h"
#include "ui/dialogs/DialogCatalog.h"
#include "ui/dialogs/DialogController.h"

namespace qb {
namespace {

class TransitionLayerTest : public test::GameTest {
protected:
    TransitionLayerTest() { drawn = true; }
    // Mean difference per channel between what shows now and the same moment drawn with the
    // window's parts painted one by one.
    double DifferenceFromPlainDraw(TransitionLayer& layer) {
        const std::vector<uint32_t> shown = engine->display()->ReadPixels();
        layer.SetEnabled(false);
        engine->renderer()->Render();
        const std::vector<uint32_t> plain = engine->display()->ReadPixels();
        layer.SetEnabled(true);
        double sum = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            for (int s = 0; s < 32; s += 8) sum += std::abs(int(shown[i] >> s & 255) - int(plain[i] >> s & 255));
        return sum / (double(shown.size()) * 4);
    }
};

// The pause window opening over the game: painted once at rest, then only scaled and faded; the
// frames look like the window painted part by part (up to the resampling of the picture), and at
// rest it is drawn as usual, pixel for pixel.
TEST_F(TransitionLayerTest, AnOpeningWindowIsPaintedOnceAndLooksTheSame) {
    engine->scenes().LoadScene(SceneCatalog::kGame);
    Frames(300);
    DialogController::instance->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    GameObject* window = engine->Find(DialogCatalog::ObjectName(DialogType::Pause));
    ASSERT_NE(window, nullptr);
    auto* layer = window->GetComponent<TransitionLayer>();
    ASSERT_NE(layer, nullptr);
    Frames(6);
    EXPECT_EQ(layer->redraws, 1);
    EXPECT_GE(layer->reuses, 4);
    EXPECT_LT(DifferenceFromPlainDraw(*layer), 3.0);
    Frames(60);  // open, at rest
    const int redraws = layer->redraws, reuses = layer->reuses;
    Frames(2);
    EXPECT_EQ(layer->redraws + layer->reuses, redraws + reuses) << "a window at rest is drawn as usual";
    EXPECT_EQ(DifferenceFromPlainDraw(*layer), 0.0);

    DialogController::instance->CloseCurrentDialog();
    Frames(4);
    EXPECT_LE(layer->redraws, redraws + 1) << "closing paints the window at most once more";
    EXPECT_LT(DifferenceFromPlainDraw(*layer), 3.0);
}

}  // namespace
}  // namespace qb
