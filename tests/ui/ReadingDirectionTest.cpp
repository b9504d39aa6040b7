// Bars fill the way the screen reads: from the right edge.
#include <gtest/gtest.h>

#include "../platform/EngineFixture.h"
#include "game/FillMask.h"
#include "platform/core/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Image.h"
#include "scenes/HudWidgets.h"

namespace qb {
namespace {

class ReadingDirection : public test::EngineTest {};

TEST_F(ReadingDirection, AProgressTrackFillsFromItsRightEdge) {
    GameObject* canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
    FillMask* fill = ui::MakeProgressTrack(canvas, "Track", {400, 40}, {0, 0});
    // The mask is a child of the track, so the parent's rectangle is the full width to compare
    // with.
    const Rect track = fill->gameObject()->parent()->transform.WorldRect();
    for (float amount : {0.3f, 0.75f}) {
        // On a track 400 wide, 0.3 should show 120 units and 0.75 should show 300, both ending at
        // the same right edge.
        fill->fillAmount = amount;
        Frames(1);
        const Rect shown = fill->transform().WorldRect();
        EXPECT_NEAR(shown.Max().x, track.Max().x, 0.5f) << amount;
        EXPECT_NEAR(shown.w, track.w * amount, 0.5f) << amount;
        // The bar is a child of the mask, yet must keep the track's full width while its parent
        // narrows; otherwise the picture would shrink or slide as it fills.
        const Rect bar = fill->gameObject()->FindChild("Bar")->transform.WorldRect();
        EXPECT_NEAR(bar.Max().x, track.Max().x, 0.5f) << "the bar stays put under the mask";
        EXPECT_NEAR(bar.w, track.w, 0.5f);
    }
}

}  // namespace
}  // namespace qb
