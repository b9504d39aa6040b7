/*
 * Gives each engine test a fresh engine with an empty scene already loaded by one frame, plus
 * short ways to step frames and create objects.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "../KeptPicturesForTests.h"
#include "platform/core/Engine.h"

namespace qb::test {

// A headless engine without drawing, stepping a fixed 1/60 s per frame.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>(EngineOptions{.assetsDir = QB_SOURCE_ASSETS,
                                                        .dataDir = std::filesystem::temp_directory_path(),
                                                        .createDisplay = createDisplay,
                                                        .keptPictures = KeptPicturesForTest()});
        engine->scenes().Register(0, "Test", [](Scene&) {});
        engine->scenes().LoadScene(0);
        engine->Frame();
    }
    void TearDown() override { engine.reset(); }
    void Frames(int n) { engine->RunFrames(n); }
    GameObject* Make(const std::string& name) { return engine->CreateObject(name); }

    // Read once, when SetUp builds the engine, so a derived fixture has to change it before
    // calling the base SetUp.
    bool createDisplay = false;
    std::unique_ptr<Engine> engine;
};

}  // namespace qb::test
