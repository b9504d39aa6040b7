#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/Random.h"
#include "platform/core/Clock.h"

namespace qb {
namespace {

// A window without a GPU draws on the CPU into its own pixels: the player sees the very frames the
// headless runs (and so the screenshot tests) draw, scenery, text and windows included.
class WindowPixelsTest : public test::GameTest {
protected:
    std::vector<uint32_t> FramesOf(int scene, bool headless, int frames) {
        engine.reset();
        PreferenceDatabase::CloseShared();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        PreferenceDatabase::OpenShared(dataDir);
        ResetStatics();
        Random::Seed(20261223);
        engine = std::make_unique<Engine>(EngineOptions{.assetsDir = QB_SOURCE_ASSETS,
                                                        .dataDir = dataDir,
                                                        .headless = headless,
                                                        .createDisplay = true,
                                                        .clock = std::make_unique<FixedClock>()});
        if (!engine->display()) return {};
        EXPECT_EQ(engine->display()->Headless(), headless);
        SceneCatalog::RegisterAll(engine->scenes());
        engine->scenes().LoadScene(scene);
        Frames(frames);
        // What the window shows is the last frame it drew.
        return engine->display()->ReadPixels();
    }
};

TEST_F(WindowPixelsTest, AWindowWithoutAGpuShowsTheHeadlessFrames) {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    for (int scene : {0, 1, 2}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        const std::vector<uint32_t> headless = FramesOf(scene, true, 150);
        const std::vector<uint32_t> window = FramesOf(scene, false, 150);
        ASSERT_FALSE(headless.empty());
        ASSERT_EQ(window.size(), headless.size());
        size_t differing = 0;
        for (size_t i = 0; i < window.size(); ++i) differing += (window[i] & 0xFFFFFFu) != (headless[i] & 0xFFFFFFu);
        EXPECT_EQ(differing, 0u) << "pixels the window shows otherwise";
    }
}

}  // namespace
}  // namespace qb
