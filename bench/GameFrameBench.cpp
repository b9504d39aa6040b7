// Per-frame CPU cost of the game screen, headless: update plus software rendering at 540x960.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer2D.h"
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

// The scan alone: what the game screen looks like this frame (every object's transform, fade and
// graphic state hashed, as the window does each pass to learn whether anything changed), nothing
// drawn.
void BM_GameSceneLook(benchmark::State& state) {
    using namespace qb;
    bench::BenchGame game("qb-bench-look");
    GameState::currentLevel = static_cast<int>(state.range(0));
    game.Open(SceneCatalog::kGame, 300);
    std::uint64_t h = 0;
    for (auto _ : state) h ^= game.engine->renderer()->LookOfFrame().main;
    benchmark::DoNotOptimize(h);
    GameState::currentLevel = 0;
}
BENCHMARK(BM_GameSceneLook)
    ->Arg(0)
    ->Arg(419)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
