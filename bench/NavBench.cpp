// The level map and the launch into the game screen, headless with the software renderer at
// 540x960: the cost of one map frame while the camera glides on after a fling, and the time from
// the play press (background load released) to the first frame of the game screen.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchGame.h"
#include "navigation/LevelsMap.h"
#include "navigation/MapCamera.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "progress/GameState.h"
#include "scenes/LandTiles.h"
#include "scenes/SceneCatalog.h"

namespace {

using namespace qb;

// The map of a fresh install, faded in, with the game screen staged in the background.
struct MapRun : bench::BenchGame {
    explicit MapRun(const char* name) : BenchGame(name) { Open(SceneCatalog::kLevelMap, 120); }
};

// A flick up the map, then frames while the camera glides on; flicks again whenever it rests
// or reaches an end, so every measured frame scrolls.
void BM_MapFrameWhileScrolling(benchmark::State& state) {
    MapRun run("qb-bench-map");
    Engine& e = *run.engine;
    MapCamera* cam = MapCamera::instance.get();
    float dir = 1;
    LandTiles* ground = e.FindObjectOfType<LandTiles>();
    const int painted0 = ground ? ground->tiles().painted : 0, reused0 = ground ? ground->tiles().reused : 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (cam && (std::fabs(cam->velocity.y) < 2 || cam->gameObject()->transform.localPosition.y > 90000 ||
                    (dir < 0 && cam->gameObject()->transform.localPosition.y < 3000))) {
            if (cam->gameObject()->transform.localPosition.y > 90000) dir = -1;
            if (cam->gameObject()->transform.localPosition.y < 3000) dir = 1;
            cam->velocity = {0, 60 * dir};
        }
        state.ResumeTiming();
        e.Frame();
    }
    if (ground) {
        // Ground tiles painted and copied per frame.
        state.counters["painted"] =
            benchmark::Counter(ground->tiles().painted - painted0, benchmark::Counter::kAvgIterations);
        state.counters["copied"] =
            benchmark::Counter(ground->tiles().reused - reused0, benchmark::Counter::kAvgIterations);
    }
}
BENCHMARK(BM_MapFrameWhileScrolling)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// From the level-info play press (the staged game scene released) to the end of the first frame
// that shows the game screen.
void BM_MapToGameScreen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<MapRun>("qb-bench-launch");
        LevelsMap* map = LevelsMap::_instance.get();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        map->OpenGameScene(1);
        Engine& e = *run->engine;
        while (e.scenes().activeScene()->buildIndex() != SceneCatalog::kGame) e.Frame();
        e.Frame();  // the first frame drawn with the game screen's objects started
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MapToGameScreen)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
