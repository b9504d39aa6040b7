#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "game/Pan.h"
#include "game/WordRegion.h"
#include "platform/PreferenceDatabase.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Canvas.h"
#include "progress/GameDataController.h"
#include "progress/GameState.h"
#include "scenes/SceneCatalog.h"
#include "ui/dialogs/DialogController.h"

namespace qb::test {

// The real game screen, headless and without drawing, over a fresh data folder. Pointer input is
// given in canvas units and turned into the pixels of the 540x960 default screen.
class PlayTest : public GameTest {
protected:
    void OpenLevel(int level) {
        GameState::currentLevel = level;
        engine->scenes().LoadScene(SceneCatalog::kGame);
        engine->RunFrames(4);
    }
    // The pixel showing a canvas point on the current screen.
    Vec2 Pixel(Vec2 canvas) const {
        int w, h;
        engine->ScreenSize(w, h);
        return Canvas::CanvasToScreen(canvas, w, h);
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
    bool Showing(DialogType type) {
        return DialogController::instance && DialogController::instance->IsDialogShowing(type);
    }
};

}  // namespace qb::test
