#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/GameState.h"
#include "game/SceneStatus.h"
#include "navigation/LevelsMap.h"
#include "platform/PreferenceDatabase.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptPlayer.h"
#include "scenes/SceneCatalog.h"

namespace qb::test {

// The real game over a fresh data folder, headless without drawing, driven frame by frame
// (scripts in the game's own script language, or direct calls).
class NavTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("qb-nav-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        PreferenceDatabase::OpenShared(dataDir);
        ResetStatics();
        EngineOptions o;
        o.createDisplay = false;
        o.assetsDir = QB_SOURCE_ASSETS;
        o.dataDir = dataDir;
        engine = std::make_unique<Engine>(std::move(o));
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
        SceneStatus::isGameLoadAfterWinLevel = SceneStatus::isGameLoadFromLastLevel = SceneStatus::isGameLoadAfterPause = false;
        SceneStatus::winLevelNum = SceneStatus::curLevelNum = 0;
        LevelsMap::buttonPressed = false;
        LevelsMap::gameSceneLoad.reset();
    }
    void Load(int scene, int frames = 4) {
        engine->scenes().LoadScene(scene);
        engine->RunFrames(frames);
    }
    void Frames(int n) { engine->RunFrames(n); }
    void Seconds(float s) { engine->RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    // Plays a script to its end (at most `maxFrames`); returns the failure, or "" when it passed.
    std::string Run(const std::string& script, int maxFrames = 60 * 120) {
        ScriptPlayer player = ScriptPlayer::FromText(script);
        for (int i = 0; i < maxFrames; ++i) {
            bool more = player.Step(*engine);
            engine->Frame();
            if (player.failed()) return player.error();
            if (!more) return "";
        }
        return "script did not end";
    }
    int ActiveScene() const { return engine->scenes().activeScene() ? engine->scenes().activeScene()->buildIndex() : -1; }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine> engine;
};

}  // namespace qb::test
