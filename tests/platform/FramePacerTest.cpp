#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "GameFixture.h"
#include "platform/core/Engine.h"
#include "platform/gfx/Display.h"
#include "platform/input/Input.h"
#include "platform/render/Canvas.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qb {
namespace {

// An engine that draws only the frames that show something new, as the window does, over the
// real game's scenes, headless with a fixed 1/60 s clock.
class FramePacerTest : public test::GameTest {
protected:
    // 1/60 s a frame, or no time at all: then nothing may move.
    struct SteppedClock : Clock {
        double now = 0, step = 1.0 / 60.0;
        double Now() override { return now; }
        void Tick() override { now += step; }
    };
    SteppedClock* clock_ = nullptr;
    void SetUp() override {
        test::GameTest::SetUp();
        engine.reset();
        auto clock = std::make_unique<SteppedClock>();
        clock_ = clock.get();
        engine = std::make_unique<Engine>(EngineOptions{.assetsDir = QB_SOURCE_ASSETS,
                                                        .dataDir = dataDir,
                                                        .createDisplay = true,
                                                        .drawOnlyChanges = true,
                                                        .clock = std::move(clock)});
        SceneCatalog::RegisterAll(engine->scenes());
    }
    FramePacer& pacer() { return engine->pacer(); }
    std::uint64_t DrawnDuring(int frames) {
        const std::uint64_t before = pacer().framesDrawn;
        Frames(frames);
        return pacer().framesDrawn - before;
    }
    // What the display shows now against a frame drawn whatever it shows.
    void ExpectShownIsWhatAFullDrawShows(const std::string& what) {
        const std::vector<uint32_t> shown = engine->display()->ReadPixels();
        pacer().Redraw();
        Frames(1);
        ASSERT_TRUE(pacer().lastFrameDrawn);
        const std::vector<uint32_t> full = engine->display()->ReadPixels();
        ASSERT_EQ(shown.size(), full.size());
        size_t differing = 0;
        for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != full[i];
        EXPECT_EQ(differing, 0u) << what << ": pixels the skipped frames left out";
    }
    GameObject* StillScreen() {
        GameObject* canvas = engine->CreateObject("Still");
        canvas->AddComponent<Canvas>();
        GameObject* bg = canvas->CreateChild("Bg");
        bg->transform.Stretch();
        bg->AddComponent<Image>()->color = {120, 190, 230, 255};
        GameObject* card = canvas->CreateChild("Card");
        card->transform.MakeRect({600, 300}, {0, 0});
        auto* img = card->AddComponent<Image>();
        img->shape = Image::Shape::RoundedRect;
        img->shadowBlur = 16;
        GameObject* label = card->CreateChild("Label");
        label->transform.Stretch();
        auto* text = label->AddComponent<Text>();
        text->SetText("كلمة");
        text->fontSize = 80;
        return canvas;
    }
};

// A screen where nothing moves draws its first frame and then none, whatever the number of frames;
// a tween draws every frame it runs, and a change of a text draws one frame.
TEST_F(FramePacerTest, AStillScreenDrawsNoFramesUntilSomethingChanges) {
    engine->scenes().Register(90, "Still", [](Scene&) {});
    engine->scenes().LoadScene(90);
    Frames(2);
    GameObject* canvas = StillScreen();
    GameObject* card = canvas->FindChild("Card");
    EXPECT_EQ(DrawnDuring(1), 1u);
    EXPECT_EQ(DrawnDuring(300), 0u) << "an idle screen drew frames";
    EXPECT_NEAR(engine->NextFrameAfter(10.0) - 10.0, FramePacer::kLongestWait, 1e-9);

    engine->tweens().ScaleTo(card, {1.2f, 1.2f, 1}, 0.5f);
    EXPECT_NEAR(engine->NextFrameAfter(10.0) - 10.0, FramePacer::kFrame, 1e-9) << "a running tween waits";
    EXPECT_GE(DrawnDuring(31), 30u) << "a tween is drawn every frame it runs";
    EXPECT_EQ(DrawnDuring(60), 0u) << "once it ends nothing is drawn";
    ExpectShownIsWhatAFullDrawShows("after a tween");

    canvas->FindChild("Label")->GetComponent<Text>()->SetText("قلم");
    EXPECT_EQ(DrawnDuring(10), 1u);
    ExpectShownIsWhatAFullDrawShows("after a new text");

    engine->tweens().DelayedCall(0.1f, [] {});
    EXPECT_NEAR(engine->NextFrameAfter(10.0) - 10.0, 0.1, 0.02) << "a delayed call sets the next frame";
    pacer().NoteInput(10.0);
    EXPECT_NEAR(engine->NextFrameAfter(10.0) - 10.0, FramePacer::kFrame, 1e-9) << "input brings the full rate";
}

// The game's screens settle: scenery is drawn at its own rate, and with the clock stopped nothing is
// drawn at all, while what the screen shows is every pixel a full draw gives: nothing that changes
// the picture escapes the pacer.
TEST_F(FramePacerTest, TheGameScreensSettleAndShowWhatAFullDrawShows) {
    for (int scene : {0, 1, 2}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        clock_->step = 1.0 / 60.0;
        engine->scenes().LoadScene(scene);
        Frames(240);
        if (scene != 1)  // the map greets a fresh player with the prize wheel and its running lights
            EXPECT_LE(DrawnDuring(120), std::uint64_t(2 * Component::kSceneryRate + 2));
        // Stopped right after a drawn frame, so that no scenery waits for its turn.
        for (int i = 0; i < 60 && !pacer().lastFrameDrawn; ++i) Frames(1);
        clock_->step = 0;
        // A step that counts frames rather than time may still finish; then all is still.
        EXPECT_LE(DrawnDuring(60), 2u) << "frames drawn with the clock stopped";
        EXPECT_EQ(DrawnDuring(60), 0u) << "frames drawn with the clock stopped";
        ExpectShownIsWhatAFullDrawShows("scene " + std::to_string(scene));
    }
}

// Headless runs without the pacer draw every frame, as before.
TEST(FramePacerDefaults, EveryFrameIsDrawnWithoutThePacer) {
    Engine engine(EngineOptions{
        .assetsDir = QB_SOURCE_ASSETS, .dataDir = std::filesystem::temp_directory_path(), .createDisplay = true});
    engine.scenes().Register(0, "Empty", [](Scene&) {});
    engine.scenes().LoadScene(0);
    engine.RunFrames(20);
    EXPECT_EQ(engine.pacer().framesDrawn, 20u);
    EXPECT_NEAR(engine.NextFrameAfter(1.0) - 1.0, FramePacer::kFrame, 1e-9);
}

}  // namespace
}  // namespace qb
