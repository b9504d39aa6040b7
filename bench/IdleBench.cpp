// What a window costs while the player does nothing: the loop wakes (for a timer, a routine, the
// longest sleep), runs the frame's logic and looks at what the frame would show, and draws nothing
// when nothing changed. bench/idle.sh measures the whole process in a real window.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/PreferenceDatabase.h"
#include "platform/core/Engine.h"
#include "scenes/SceneCatalog.h"

using namespace qb;

namespace {

// 1/60 s a frame until stopped; stopped, the screen holds still.
struct StoppableClock : Clock {
    double now = 0, step = 1.0 / 60.0;
    double Now() override { return now; }
    void Tick() override { now += step; }
};

// A wake of the window's loop on a screen that has settled (home 0, map 1, game 2), the clock
// stopped so that nothing moves: its logic and the look at what it would show, no drawing.
void BM_IdleWake(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "qb-bench-idle";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    PreferenceDatabase::OpenShared(dir);
    auto clock = std::make_unique<StoppableClock>();
    StoppableClock* c = clock.get();
    {
        Engine engine(EngineOptions{.assetsDir = QB_SOURCE_ASSETS,
                                    .dataDir = dir,
                                    .createDisplay = true,
                                    .drawOnlyChanges = true,
                                    .clock = std::move(clock)});
        SceneCatalog::RegisterAll(engine.scenes());
        engine.scenes().LoadScene(int(state.range(0)));
        engine.RunFrames(300);
        c->step = 0;
        engine.RunFrames(10);
        const auto drawnBefore = engine.pacer().framesDrawn;
        for (auto _ : state) engine.Frame();
        state.counters["drawn"] = double(engine.pacer().framesDrawn - drawnBefore);
    }
    PreferenceDatabase::CloseShared();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_IdleWake)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
