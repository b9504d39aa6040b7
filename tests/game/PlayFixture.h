#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/GameState.h"
#include "game/Pan.h"
#include "game/WordRegion.h"
#include "platform/PreferenceDatabase.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Canvas.h"
#include "progress/GameDataController.h"
#include "scenes/SceneCatalog.h"
#include "ui/dialogs/DialogController.h"

namespace qb::test {

// The real game screen, headless and without drawing, over a fresh data folder. Pointer input is
// given in canvas units and turned into the pixels of the 540x960 default screen.
class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("qb-play-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        PreferenceDatabase::OpenShared(dataDir);
        GameState::currentWorld = GameState::currentSubWorld = GameState::currentLevel = 0;
        GameState::unlockedWorld = GameState::unlockedSubWord = GameState::unlockedLevel = -1;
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
        GameState::currentWorld = GameState::currentSubWorld = GameState::currentLevel = 0;
        GameState::unlockedWorld = GameState::unlockedSubWord = GameState::unlockedLevel = -1;
    }
    void OpenLevel(int level) {
        GameState::currentLevel = level;
        engine->scenes().LoadScene(SceneCatalog::kGame);
        engine->RunFrames(4);
    }
    void Frames(int n) { engine->RunFrames(n); }
    static Vec2 Pixel(Vec2 canvas) {
        float s = Canvas::ScaleFor(540, 960);
        return {canvas.x * s + 270.f, 480.f - canvas.y * s};
    }
    // Centre of the tile showing letter i.
    static Vec2 TileCentre(int letter) {
        return Pan::instance->ImageLetters[static_cast<size_t>(letter)]->transform.position().xy();
    }
    // Presses on the first letter, moves over the others (one frame each) and releases.
    void DragLetters(const std::vector<int>& letters) {
        Input& in = engine->input();
        in.PointerDown(Pixel(TileCentre(letters.front())));
        Frames(1);
        for (size_t i = 1; i < letters.size(); ++i) {
            in.PointerMove(Pixel(TileCentre(letters[i])));
            Frames(1);
        }
        in.PointerUp(Pixel(TileCentre(letters.back())));
        Frames(1);
    }
    // Letters (by index into the wheel word) that spell `word`, each used once.
    static std::vector<int> Spell(const std::string& word);
    GameDataController& Data() { return *GameDataController::instance; }
    bool Showing(DialogType type) { return DialogController::instance && DialogController::instance->IsDialogShowing(type); }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine> engine;
};

}  // namespace qb::test
