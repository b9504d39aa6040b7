// Cost of the effects per frame, headless at 540x960 on the software renderer: simulation plus
// drawing of a full confetti burst, and a long glowing drag line.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/ParticlePresets.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Canvas.h"

namespace {

// Times whole engine frames with one effect on an otherwise empty canvas. Each benchmark takes its
// own engine from MakeEngine, which has already loaded an empty scene and run a frame, then adds
// its objects before the timed loop, so setup is not measured. One item is one frame, which makes
// items per second the frame rate.
std::unique_ptr<qb::Engine> MakeEngine() {
    auto engine = std::make_unique<qb::Engine>(qb::EngineOptions{
        .assetsDir = QB_SOURCE_ASSETS, .dataDir = std::filesystem::temp_directory_path(), .createDisplay = true});
    engine->scenes().Register(0, "Bench", [](qb::Scene&) {});
    engine->scenes().LoadScene(0);
    engine->Frame();
    return engine;
}

void BM_ConfettiFrame(benchmark::State& state) {
    auto engine = MakeEngine();
    qb::GameObject* canvas = engine->CreateObject("Canvas");
    canvas->AddComponent<qb::Canvas>();
    qb::GameObject* fx = canvas->CreateChild("confetti");
    qb::ParticleSystem* ps = qb::ParticlePresets::ConfettiBurst(fx);
    ps->loop = true;  // keep it full for the whole run
    ps->duration = 1.5f;
    // Half a second at 60 frames a second lets the burst emit before timing starts.
    engine->RunFrames(30);
    for (auto _ : state) engine->Frame();
    // A snapshot after the last frame, not an average over the run.
    state.counters["particles"] = ps->particleCount();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConfettiFrame)->Unit(benchmark::kMicrosecond);

// The baseline: subtract its time from the other benchmarks to get what an effect adds.
void BM_EmptyFrame(benchmark::State& state) {
    auto engine = MakeEngine();
    engine->CreateObject("Canvas")->AddComponent<qb::Canvas>();
    for (auto _ : state) engine->Frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// Arg: glow on (1) or off (0).
void BM_GlowLineFrame(benchmark::State& state) {
    auto engine = MakeEngine();
    qb::GameObject* canvas = engine->CreateObject("Canvas");
    canvas->AddComponent<qb::Canvas>();
    auto* line = canvas->CreateChild("line")->AddComponent<qb::LineRenderer>();
    std::vector<qb::Vec2> pts;
    // The curve stays within 380 units sideways and 600 up or down. At i = 199 the angles are 19.9
    // and 25.87 radians, about 3.2 and 4.1 turns, so the line crosses itself.
    for (int i = 0; i < 200; ++i) pts.push_back({std::cos(i * 0.1f) * 380, std::sin(i * 0.13f) * 600});
    line->SetPositions(pts);
    line->SetWidth(34);
    line->glowWidth = state.range(0) ? 26.0f : 0.0f;
    line->SetColors({255, 138, 61, 255}, {255, 61, 127, 255});
    for (auto _ : state) engine->Frame();
    state.SetItemsProcessed(state.iterations());
}
// The two runs differ only in glowWidth, so the gap between them is the price of the glow.
BENCHMARK(BM_GlowLineFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
