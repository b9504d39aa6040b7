#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameFixture.h"
#include "navigation/LevelsMap.h"
#include "platform/PreferenceDatabase.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptPlayer.h"
#include "progress/GameState.h"
#include "progress/SceneStatus.h"
#include "scenes/SceneCatalog.h"

namespace qb::test {

// The real game over a fresh data folder, headless without drawing, driven frame by frame
// (scripts in the game's own script language, or direct calls).
class NavTest : public GameTest {
protected:
    void Load(int scene, int frames = 4) {
        engine->scenes().LoadScene(scene);
        engine->RunFrames(frames);
    }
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
    int ActiveScene() const {
        return engine->scenes().activeScene() ? engine->scenes().activeScene()->buildIndex() : -1;
    }
};

}  // namespace qb::test
