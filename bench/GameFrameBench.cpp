// Per-frame CPU cost of the game screen, headless: update plus software rendering at 540x960.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "platform/core/Engine.h"
#include "progress/GameState.h"
#include "scenes/SceneCatalog.h"

namespace {

void BM_GameSceneFrame(benchmark::State& state) {
    using namespace qb;
    bench::BenchGame game("qb-bench-frame");
    GameState::currentLevel = static_cast<int>(state.range(0));
    game.Open(SceneCatalog::kGame, 300);  // past the opening banner and tutorial start, first text rasterised
    for (auto _ : state) game.engine->Frame();
    GameState::currentLevel = 0;
}
BENCHMARK(BM_GameSceneFrame)
    ->Arg(0)
    ->Arg(419)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
