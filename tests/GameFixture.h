#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "KeptPicturesForTests.h"
#include "navigation/LevelsMap.h"
#include "platform/PreferenceDatabase.h"
#include "platform/core/Engine.h"
#include "platform/gfx/Display.h"
#include "progress/GameState.h"
#include "progress/SceneStatus.h"
#include "scenes/SceneCatalog.h"

namespace qb::test {

// The real game (every scene registered) over a fresh data folder, headless and by default without drawing; the
// shared static state is reset before and after each test.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir =
            std::filesystem::temp_directory_path() / ("qb-game-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        PreferenceDatabase::OpenShared(dataDir);
        ResetStatics();
        engine = std::make_unique<Engine>(
            EngineOptions{.assetsDir = QB_SOURCE_ASSETS,
                          .dataDir = dataDir,
                          .createDisplay = drawn,
                          .keptPictures = drawn ? KeptPicturesForTest() : std::filesystem::path()});
        SceneCatalog::RegisterAll(engine->scenes());
    }
    void TearDown() override {
        engine.reset();
        PreferenceDatabase::CloseShared();
        std::filesystem::remove_all(dataDir);
        ResetStatics();
    }
    static void ResetStatics() {
        GameState::currentWorld = GameState::currentSubWorld = GameState::currentLevel = 0;
        GameState::unlockedWorld = GameState::unlockedSubWord = GameState::unlockedLevel = -1;
        SceneStatus::isGameLoadAfterWinLevel = SceneStatus::isGameLoadFromLastLevel =
            SceneStatus::isGameLoadAfterPause = false;
        SceneStatus::winLevelNum = SceneStatus::curLevelNum = 0;
        LevelsMap::buttonPressed = false;
        LevelsMap::gameSceneLoad.reset();
    }
    void Frames(int n) { engine->RunFrames(n); }
    // With `drawn`: writes what the player sees now to a PNG in the temporary folder, to look at.
    void Shoot(const std::string& file) {
        const auto out = std::filesystem::temp_directory_path() / file;
        ASSERT_TRUE(engine->display() && engine->display()->SaveScreenshot(out.string()));
        std::printf("screenshot: %s\n", out.string().c_str());
    }

    // Set in a derived constructor to draw frames (headless) and take screenshots.
    bool drawn = false;
    std::filesystem::path dataDir;
    std::unique_ptr<Engine> engine;
};

}  // namespace qb::test
