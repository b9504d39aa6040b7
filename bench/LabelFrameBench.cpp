// A headless frame with 30 Arabic labels that do not change, including labels whose owners set
// the same text again every frame (as countdowns do): no shaping should happen per frame.
#include <benchmark/benchmark.h>

#include "platform/ArabicShaper.h"
#include "platform/core/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Text.h"
#include "ui/CExtension.h"

namespace {

struct Resetter : qb::Component {
    std::vector<qb::Text*> labels;
    void Update() override {
        for (size_t i = 0; i < labels.size(); ++i)
            qb::CExtension::SetText(labels[i], "المرحلة " + std::to_string(i + 1));
    }
};

void BM_ThirtyUnchangedLabels(benchmark::State& state) {
    using namespace qb;
    Engine engine(EngineOptions{.assetsDir = QB_SOURCE_ASSETS});
    engine.scenes().Register(0, "Labels", [](Scene& s) {
        GameObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto* resetter = canvas->AddComponent<Resetter>();
        for (int i = 0; i < 30; ++i) {
            GameObject* g = canvas->CreateChild("L" + std::to_string(i));
            g->transform.MakeRect({480, 90}, {(i % 2) * 520.f - 260, 860 - (i / 2) * 115.f});
            auto* t = g->AddComponent<Text>();
            t->fontSize = 52;
            resetter->labels.push_back(t);
        }
    });
    engine.scenes().LoadScene(0);
    engine.RunFrames(3);
    std::uint64_t before = ArabicShaper::ShapeCalls();
    for (auto _ : state) engine.Frame();
    state.counters["shapes_per_frame"] =
        benchmark::Counter(static_cast<double>(ArabicShaper::ShapeCalls() - before) / state.iterations());
}
BENCHMARK(BM_ThirtyUnchangedLabels)->Unit(benchmark::kMillisecond);

}  // namespace
