// Per-frame CPU cost of the game screen, headless: update plus software rendering at 540x960.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/GameState.h"
#include "platform/PreferenceDatabase.h"
#include "platform/core/Engine.h"
#include "scenes/SceneCatalog.h"

namespace {

void BM_GameSceneFrame(benchmark::State& state) {
    using namespace qb;
    auto dir = std::filesystem::temp_directory_path() / "qb-bench-frame";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    PreferenceDatabase::OpenShared(dir);
    {
        EngineOptions o;
        o.headless = true;
        o.assetsDir = QB_SOURCE_ASSETS;
        o.dataDir = dir;
        Engine engine(std::move(o));
        SceneCatalog::RegisterAll(engine.scenes());
        GameState::currentLevel = static_cast<int>(state.range(0));
        engine.scenes().LoadScene(SceneCatalog::kGame);
        engine.RunFrames(300);  // past the opening banner and tutorial start, first text rasterised
        for (auto _ : state) engine.Frame();
    }
    PreferenceDatabase::CloseShared();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameSceneFrame)->Arg(0)->Arg(419)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
