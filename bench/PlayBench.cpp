// Puzzle play costs: loading a 7-letter level with 12 answers into the wheel, the grid and the
// extra words; checking a drawn word; a headless game-screen frame (update plus software
// rendering at 540x960) during a drag while found letters fly into the grid; and a headless
// frame of the particle effects a won level plays.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "BenchGame.h"
#include "game/ExtraWord.h"
#include "game/LevelSource.h"
#include "game/LineWord.h"
#include "game/Pan.h"
#include "game/WordRegion.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticlePresets.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Canvas.h"
#include "progress/GameState.h"
#include "scenes/SceneCatalog.h"
#include "ui/dialogs/DialogController.h"

namespace {

using namespace qb;

// Level index 408: seven letters, twelve answers.
constexpr int kBigLevel = 408;

// The game screen on a fresh data folder, for the length of one benchmark.
struct GameScreen : bench::BenchGame {
    explicit GameScreen(bool draw, int level = kBigLevel) : BenchGame("qb-bench-play", draw) {
        GameState::currentLevel = level;
        Open(SceneCatalog::kGame, 300);  // past the opening banner: a level being played
    }
    ~GameScreen() { GameState::currentLevel = 0; }
    Vec2 TilePixel(int letter) const {
        Vec2 c = Pan::instance->ImageLetters[static_cast<size_t>(letter)]->transform.position().xy();
        int w, h;
        engine->ScreenSize(w, h);
        return Canvas::CanvasToScreen(c, w, h);
    }
};

void BM_LoadSevenLetterLevel(benchmark::State& state) {
    GameScreen screen(false);
    for (auto _ : state) {
        auto level = Tavimo::Utils::Load(0, 0, kBigLevel);
        Pan::instance->Load(*level);
        WordRegion::instance->Load(*level);
        ExtraWord::instance->SetThisLevelExtraWords(*level);
        benchmark::DoNotOptimize(WordRegion::instance->cellSize);
        state.PauseTiming();
        screen.engine->Frame();  // the replaced tiles and rows are destroyed at the end of a frame
        state.ResumeTiming();
    }
    state.counters["answers"] = WordRegion::instance->numWords;
    state.counters["letters"] = Pan::instance->numLetters;
}
BENCHMARK(BM_LoadSevenLetterLevel)->Unit(benchmark::kMicrosecond);

// Arg 0: the outcome of a drawn word (a wrong word, checked against every row and valid word);
// arg 1: the whole check of an answer already found (preview colours and fade included).
void BM_CheckDrawnWord(benchmark::State& state) {
    GameScreen screen(false);
    WordRegion* w = WordRegion::instance.get();
    std::string wrong = Pan::instance->panWord;  // all seven letters: no word of the level
    if (state.range(0) == 0) {
        for (auto _ : state) benchmark::DoNotOptimize(w->Classify(wrong));
    } else {
        std::string found = w->lines[0]->answer;
        w->CheckAnswer(found);
        for (auto _ : state) {
            w->CheckAnswer(found);
            state.PauseTiming();
            screen.engine->Frame();  // the replaced fade tween is dropped in the frame
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckDrawnWord)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_DragFrameWithFlyingLetters(benchmark::State& state) {
    GameScreen screen(true);
    Input& in = screen.engine->input();
    int n = Pan::instance->numLetters;
    in.PointerDown(screen.TilePixel(0));
    screen.engine->Frame();
    WordRegion* w = WordRegion::instance.get();
    LineWord* longest = w->lines.back();
    int frame = 0;
    for (auto _ : state) {
        // Sweep across the tiles, back and forth, so the drag keeps collecting and backtracking.
        int k = frame % (2 * n);
        in.PointerMove(screen.TilePixel(k < n ? k : 2 * n - 1 - k));
        if (frame % 30 == 0) longest->ShowAnswer();  // a word's letters fly in, 0.15 s apart
        screen.engine->Frame();
        ++frame;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DragFrameWithFlyingLetters)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The frames after a wrong word is released: its preview fades out over the still game screen.
void BM_FrameWhileTheDrawnWordFades(benchmark::State& state) {
    GameScreen screen(true, 2);  // a three-letter level with nothing else moving
    Input& in = screen.engine->input();
    int frame = 0;
    for (auto _ : state) {
        if (frame % 90 == 0) {  // draw two tiles (no answer of the level) and let go, untimed
            state.PauseTiming();
            in.PointerDown(screen.TilePixel(0));
            screen.engine->Frame();
            in.PointerMove(screen.TilePixel(Pan::instance->numLetters - 1));
            screen.engine->Frame();
            in.PointerUp(screen.TilePixel(Pan::instance->numLetters - 1));
            screen.engine->Frame();
            state.ResumeTiming();
        }
        screen.engine->Frame();
        ++frame;
    }
}
BENCHMARK(BM_FrameWhileTheDrawnWordFades)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The frames of the pause window popping open and fading in over the game screen, again and again.
void BM_FrameWhileAWindowOpens(benchmark::State& state) {
    GameScreen screen(true, 2);
    DialogController* dialogs = DialogController::instance.get();
    int frame = 0;
    for (auto _ : state) {
        if (frame % 24 == 0) {  // the opening takes 0.3 s (18 frames); then close it, untimed
            state.PauseTiming();
            dialogs->CloseCurrentDialog();
            for (int i = 0; i < 20; ++i) screen.engine->Frame();
            dialogs->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
            state.ResumeTiming();
        }
        screen.engine->Frame();
        ++frame;
    }
}
BENCHMARK(BM_FrameWhileAWindowOpens)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A star burst, a coin sparkle and a glow trail circling the screen, replayed every second, over
// an empty canvas: what the particles alone cost a frame.
void BM_EffectsFrame(benchmark::State& state) {
    Engine engine(EngineOptions{.assetsDir = QB_SOURCE_ASSETS, .dataDir = std::filesystem::temp_directory_path()});
    engine.scenes().Register(0, "Effects", [](Scene&) {});
    engine.scenes().LoadScene(0);
    engine.Frame();
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto place = [&](const char* name, Vec2 at) {
        GameObject* g = canvas->CreateChild(name);
        g->transform.MakeRect({10, 10}, at);
        return g;
    };
    ParticleSystem* burst = ParticlePresets::StarBurst(place("Stars", {0, 300}));
    ParticleSystem* coin = ParticlePresets::CoinSparkle(place("Coin", {-250, 600}));
    GameObject* mover = place("Trail", {0, 0});
    ParticlePresets::SoftGlowTrail(mover);
    std::vector<ParticleSystem*> systems;
    canvas->GetComponentsInChildren<ParticleSystem>(systems, true);
    int frame = 0;
    long particles = 0;
    for (auto _ : state) {
        if (frame % 60 == 0) {
            burst->Play();
            coin->Play();
        }
        const float t = float(frame) / 60.0f;
        mover->transform.anchoredPosition = {std::cos(t * 3.2f) * 300, -300 + std::sin(t * 6.4f) * 140};
        engine.Frame();
        ++frame;
        for (ParticleSystem* ps : systems) particles += ps->particleCount();
    }
    state.counters["particles"] = benchmark::Counter(double(particles), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
