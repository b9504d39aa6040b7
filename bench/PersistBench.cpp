// Cost of keeping progress: one GameDataController::Save() (save file with fsync and rename, then
// every backup key in one synchronous=FULL WAL transaction), its two halves on their own, and a
// facade read of an enciphered int. The data folder is a temp dir on the same disk as /tmp.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/PreferenceDatabase.h"
#include "platform/ProtectedPrefs.h"
#include "progress/CPlayerPrefs.h"
#include "progress/CoinSeal.h"
#include "progress/CurrencyController.h"
#include "progress/GameDataController.h"
#include "progress/GameDataFile.h"
#include "progress/Prefs.h"
#if __has_include("platform/SaveBatch.h")
#include "platform/SaveBatch.h"
#define QB_BENCH_BATCH 1
#endif

namespace {

namespace fs = std::filesystem;

struct TempFolder {
    fs::path path;
    TempFolder() {
        // Prefer a disk-backed folder: tmpfs would hide the cost of flushing.
        std::string base = fs::exists("/var/tmp") ? "/var/tmp" : fs::temp_directory_path().string();
        std::string tmpl = base + "/qb-bench-XXXXXX";
        path = mkdtemp(tmpl.data());
    }
    ~TempFolder() {
        qb::PreferenceDatabase::CloseShared();
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_GameDataSave(benchmark::State& state) {
    TempFolder dir;
    qb::PreferenceDatabase::OpenShared(dir.path);
    qb::GameDataController gdc;
    qb::GameDataController::instance = &gdc;
    gdc.SetUp(dir.path);
    int i = 0;
    for (auto _ : state) {
        gdc.levelScore[static_cast<std::size_t>(i % 420)] += 1;
        gdc.findedNormalWordsNum = ++i;
        gdc.Save();
    }
    qb::GameDataController::instance.reset();
}
BENCHMARK(BM_GameDataSave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What one hint keeps: the price, the shown letter, and the frame's commit after it. Where saves
// are batched, the action's scope makes them one.
void BM_HintActionSave(benchmark::State& state) {
    TempFolder dir;
    qb::CPlayerPrefs::_useRijndael = true;
    qb::PreferenceDatabase::OpenShared(dir.path);
    qb::GameDataController gdc;
    qb::GameDataController::instance = &gdc;
    gdc.SetUp(dir.path);
    gdc.coins = 1000000;
    gdc.coinSeal = qb::CoinSeal::For(gdc.coins);
    int i = 0;
    for (auto _ : state) {
#ifdef QB_BENCH_BATCH
        qb::SaveBatch batch;
#endif
        qb::CurrencyController::CurrencyCoinManageDecrease(1);
        qb::Prefs::levelProgress({std::string(1 + i++ % 5, '1'), "000"});
        qb::PreferenceDatabase::Shared().Commit();
    }
    qb::GameDataController::instance.reset();
}
BENCHMARK(BM_HintActionSave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The stores of a player who has played all 420 levels: stars, the wheel's order, hints, each
// level's extra words (9, the shipped levels' average) and three found. The save file carries all
// of these rows.
void FillLateGame() {
    std::vector<std::string> extras;
    for (int k = 0; k < 9; ++k) extras.push_back("كلمة" + std::to_string(k));
    for (int level = 0; level < 420; ++level) {
        qb::PreferenceDatabase::Shared().Set(qb::PreferenceDatabase::Store::Plain, qb::Prefs::StarsKey(level + 1), 3);
        qb::Prefs::SetPanWordIndexes(0, 0, level, {3, 1, 4, 0, 2, 5});
        qb::Prefs::AddToNumHint(0, 0, level);
        qb::Prefs::SetLevelExtraWords(0, 0, level, extras);
        qb::Prefs::SetLevelFindedExtraWords(0, 0, level, {extras[0], extras[1], extras[2]});
    }
}

// One hint's saves late in the game, with every level's rows in the save file.
void BM_LateGameHintSave(benchmark::State& state) {
    TempFolder dir;
    qb::CPlayerPrefs::_useRijndael = true;
    qb::PreferenceDatabase::OpenShared(dir.path);
    qb::GameDataController gdc;
    qb::GameDataController::instance = &gdc;
    gdc.SetUp(dir.path);
    gdc.coins = 1000000;
    gdc.coinSeal = qb::CoinSeal::For(gdc.coins);
    FillLateGame();
    gdc.Save();
    int i = 0;
    for (auto _ : state) {
#ifdef QB_BENCH_BATCH
        qb::SaveBatch batch;
#endif
        qb::CurrencyController::CurrencyCoinManageDecrease(1);
        qb::Prefs::levelProgress({std::string(1 + i++ % 5, '1'), "000"});
        qb::PreferenceDatabase::Shared().Commit();
    }
    state.counters["saveFileKB"] =
        static_cast<double>(std::filesystem::file_size(qb::GameDataFile::PathIn(dir.path))) / 1024.0;
    qb::GameDataController::instance.reset();
}
BENCHMARK(BM_LateGameHintSave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The sealed block of those rows alone (no disk).
void BM_SealLateGameRows(benchmark::State& state) {
    qb::PreferenceDatabase::CloseShared();
    FillLateGame();
    std::size_t bytes = 0;
    for (auto _ : state) bytes = qb::PreferenceDatabase::Shared().SealRows(nullptr).size();
    state.counters["blockKB"] = static_cast<double>(bytes) / 1024.0;
    qb::PreferenceDatabase::CloseShared();
}
BENCHMARK(BM_SealLateGameRows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SaveFileOnly(benchmark::State& state) {
    TempFolder dir;
    std::vector<std::uint8_t> bytes(8192, 7);
    for (auto _ : state) qb::AtomicFile::Write(dir.path / "file.dat", bytes);
}
BENCHMARK(BM_SaveFileOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PrefsTransactionOnly(benchmark::State& state) {
    TempFolder dir;
    qb::PreferenceDatabase::OpenShared(dir.path);
    int i = 0;
    for (auto _ : state) {
        qb::ProtectedPrefs::SetInt("Coins_DataBackUp", ++i);
        qb::ProtectedPrefs::Save();
    }
}
BENCHMARK(BM_PrefsTransactionOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FacadeReadEncipheredInt(benchmark::State& state) {
    TempFolder dir;
    qb::PreferenceDatabase::OpenShared(dir.path);
    qb::CPlayerPrefs::_useRijndael = true;
    qb::CPlayerPrefs::SetInt("unlocked_level", 137);
    int sum = 0;
    for (auto _ : state) {
        sum += qb::CPlayerPrefs::GetInt("unlocked_level");
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FacadeReadEncipheredInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
