// The words notebook of a player who has finished every level and found extra words on each:
// the time from the map's notebook button to the end of the frame that shows the list (every
// level read, the words gathered, grouped and the first rows filled). Headless, software renderer.
// first_open_ms is a repetition's first opening; in the first repetition it is a cold one (the
// level words are then read once for the whole process).
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchGame.h"
#include "game/LevelSource.h"
#include "navigation/WordsNotebookDialog.h"
#include "progress/GameDataController.h"
#include "progress/Prefs.h"
#include "scenes/SceneCatalog.h"
#include "ui/dialogs/DialogController.h"

namespace {

using namespace qb;

void BM_OpenWordsNotebook(benchmark::State& state) {
    bench::BenchGame run("qb-bench-notebook");
    run.Open(SceneCatalog::kLevelMap, 120);
    const int levels = Tavimo::Utils::GetNumLevels(0, 0);
    GameDataController::instance->lastLevelCompletedNumber = levels;
    for (int level = 0; level < levels; ++level) {
        auto record = Tavimo::Utils::Load(0, 0, level);
        if (!record) continue;
        std::vector<std::string> extras;
        for (const std::string& w : record->ValidWordList()) extras.push_back(w);
        Prefs::SetLevelFindedExtraWords(0, 0, level, extras);
    }
    size_t words = 0;
    double first = -1;  // the first opening reads every level file; later ones reuse them
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        DialogController::instance->ShowDialog(DialogType::wordsNotebook, DialogShow::REPLACE_CURRENT);
        run.engine->Frame();
        auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        if (first < 0) first = seconds * 1000;
        if (auto* d = run.engine->FindObjectOfType<WordsNotebookDialog>()) {
            words = d->entries().size();
            d->Close();
        }
        run.engine->RunFrames(30);
    }
    state.counters["words"] = static_cast<double>(words);
    state.counters["first_open_ms"] = first;
}
BENCHMARK(BM_OpenWordsNotebook)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
