// Word-stack costs: building the board of every shipped level (the worker thread's job, timed one
// level at a time, with the 99th percentile over all of them), and a headless frame of the mode's
// play screen (update plus software rendering at 540x960) while a row of tiles has just been found
// and the tiles above it fall.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

#include "BenchGame.h"
#include "platform/core/Engine.h"
#include "wordstack/BoardCreator.h"
#include "wordstack/GameManager_.h"
#include "wordstack/GridHandler.h"
#include "wordstack/LevelData.h"

namespace {

using namespace qb;
using namespace qb::wordstack;
using Clock = std::chrono::steady_clock;

std::vector<LevelData> ShippedLevels() {
    std::ifstream in(std::filesystem::path(QB_SOURCE_ASSETS) / "wordstack" / "packs.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<LevelData> out;
    for (auto& pack : LevelFiles::ParsePackList(text.str()))
        for (auto& l : pack.LevelDatas) {
            l.Load(QB_SOURCE_ASSETS);
            out.push_back(l);
        }
    return out;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

void BM_WordStackBoardBuildAllLevels(benchmark::State& state) {
    const auto levels = ShippedLevels();
    std::vector<double> ms;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        for (auto& l : levels) {
            int rows = 0, cols = 0;
            BoardCreator::PreferredSize(l.words, rows, cols);
            const auto t0 = Clock::now();
            auto board = BoardCreator::Create(l.words, rows, cols, seed++);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            benchmark::DoNotOptimize(board);
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["p50_ms"] = Percentile(ms, 0.50);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["max_ms"] = Percentile(ms, 1.0);
}
BENCHMARK(BM_WordStackBoardBuildAllLevels)->Unit(benchmark::kMillisecond);

void BM_WordStackFrameWhileTilesFall(benchmark::State& state) {
    bench::BenchGame game("qb-bench-wordstack");
    game.Open(11, 90);
    GameManager_* m = GameManager_::instance.get();
    if (!m) {
        state.SkipWithError("no word-stack manager");
        return;
    }
    // The largest shipped level on the play screen.
    PackInfo& pack = m->packInfos.back();
    m->progress.LastCompletedLevel = m->LevelCount();
    m->StartLevel(static_cast<int>(m->packInfos.size()) - 1, static_cast<int>(pack.LevelDatas.size()) - 1);
    game.engine->RunFrames(60);
    GridHandler* grid = GridHandler::instance.get();
    LevelData* level = m->ActiveLevel();
    int rows = 0, cols = 0;
    BoardCreator::PreferredSize(level->words, rows, cols);
    const BoardData full = *BoardCreator::Create(level->words, rows, cols, 7);
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        grid->Setup(full);
        game.engine->RunFrames(2);
        std::vector<GridPos> bottom;
        for (int c = 0; c < full.cols; ++c)
            if (!full.Blank(0, c)) bottom.push_back({0, c});
        grid->NotifyWordFound(bottom);
        game.engine->RunFrames(9);  // past the short pause before the tiles drop
        state.ResumeTiming();
        const auto t0 = Clock::now();
        game.engine->Frame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        benchmark::DoNotOptimize(grid->numTilesMoving);
    }
    state.counters["tiles"] = static_cast<double>(full.TileCount());
    state.counters["median_ms"] = Percentile(ms, 0.5);
}
BENCHMARK(BM_WordStackFrameWhileTilesFall)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
