// The daily-reward window headless with the software renderer at 540x960: the cost of one frame
// while the prize wheel turns with its lights running (a new spin starts whenever one stops, so
// every measured frame turns the wheel).
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "navigation/LevelMapDialogController.h"
#include "platform/core/Engine.h"
#include "rewards/SpinWheel.h"
#include "scenes/SceneCatalog.h"

namespace {

using namespace qb;

void BM_DailyWheelFrameWhileSpinning(benchmark::State& state) {
    bench::BenchGame run("qb-bench-wheel");
    run.Open(SceneCatalog::kLevelMap, 120);
    Engine& e = *run.engine;
    LevelMapDialogController* map = LevelMapDialogController::instance.get();
    map->ShowDailyReward();
    e.RunFrames(60);
    SpinWheel* wheel = SpinWheel::instance.get();
    if (!wheel) {
        state.SkipWithError("no wheel");
        return;
    }
    auto spin = [&] {
        map->hasReward = true;
        wheel->spinnig = false;
        wheel->Spin();
        e.RunFrames(2);
    };
    spin();
    for (auto _ : state) {
        if (!wheel->IsTurning()) {
            state.PauseTiming();
            spin();
            state.ResumeTiming();
        }
        e.Frame();
    }
}
BENCHMARK(BM_DailyWheelFrameWhileSpinning)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
