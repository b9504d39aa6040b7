#pragma once
// The whole game (every scene registered) headless over a fresh data folder, for the length of
// one benchmark; the folder goes with it.
#include <filesystem>
#include <memory>

#include "platform/PreferenceDatabase.h"
#include "platform/core/Engine.h"
#include "scenes/SceneCatalog.h"

namespace qb::bench {

struct BenchGame {
    explicit BenchGame(const char* name, bool draw = true) : dir(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        PreferenceDatabase::OpenShared(dir);
        engine = std::make_unique<Engine>(
            EngineOptions{.assetsDir = QB_SOURCE_ASSETS, .dataDir = dir, .createDisplay = draw});
        SceneCatalog::RegisterAll(engine->scenes());
    }
    ~BenchGame() {
        engine.reset();
        PreferenceDatabase::CloseShared();
        std::filesystem::remove_all(dir);
    }
    // Loads a scene and lets it run `frames` frames.
    void Open(int scene, int frames) {
        engine->scenes().LoadScene(scene);
        engine->RunFrames(frames);
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
};

}  // namespace qb::bench
