// The level selection over the map, headless with the software renderer at 540x960: the time
// from a tap on the sub-world to the end of the first frame that shows its level grid, and one
// frame of the grid at rest and while it slides from page to page (the map is drawn below it).
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchGame.h"
#include "platform/core/Engine.h"
#include "progress/Prefs.h"
#include "scenes/LevelGridScreen.h"
#include "scenes/SceneCatalog.h"
#include "ui/SnapScrollRect.h"

namespace {

using namespace qb;

// The map of a player at level 151, from which the grid opens.
struct GridRun : bench::BenchGame {
    explicit GridRun(const char* name) : BenchGame(name) {
        Prefs::unlockedLevel(150);
        Open(SceneCatalog::kLevelMap, 120);
    }
};

void BM_OpenLevelGrid(benchmark::State& state) {
    GridRun run("qb-bench-grid-open");
    Engine& e = *run.engine;
    for (auto _ : state) {
        state.PauseTiming();
        LevelGridScreen* screen = LevelGridScreen::Open();
        e.RunFrames(30);  // the world page has popped in
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        screen->ShowLevels(0, 0);
        e.Frame();
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        state.PauseTiming();
        screen->Close();
        e.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLevelGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

LevelGridScreen* OpenGrid(Engine& e) {
    LevelGridScreen* screen = LevelGridScreen::Open();
    e.RunFrames(30);
    screen->ShowLevels(0, 0);
    e.RunFrames(30);
    return screen;
}

void BM_LevelGridFrameAtRest(benchmark::State& state) {
    GridRun run("qb-bench-grid-rest");
    Engine& e = *run.engine;
    OpenGrid(e);
    for (auto _ : state) e.Frame();
}
BENCHMARK(BM_LevelGridFrameAtRest)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Pages back and forth so most frames slide and some fill a new page.
void BM_LevelGridFrameWhilePaging(benchmark::State& state) {
    GridRun run("qb-bench-grid-frame");
    Engine& e = *run.engine;
    LevelGridScreen* screen = OpenGrid(e);
    int frame = 0, dir = 1;
    for (auto _ : state) {
        if (++frame % 20 == 0) {
            SnapScrollRect* snap = screen->levelPages.get();
            if (snap->index == snap->screens - 1) dir = -1;
            if (snap->index == 0) dir = 1;
            snap->MoveToPage(snap->index + dir);
        }
        e.Frame();
    }
}
BENCHMARK(BM_LevelGridFrameWhilePaging)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
