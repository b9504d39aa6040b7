// Drawing cost of a typical game frame on the headless 540x960 software renderer:
// 30 rounded rects (with shadows on a third), 10 gradient circles, a 40-point polyline and
// 30 cached text lines. Reports milliseconds per frame; also the cost of setting up the
// display, painter and text renderer and drawing the first frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/gfx/Display.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/TextRenderer.h"

namespace {

using qb::Color;
using qb::RectF;
using qb::Vec2;

const std::string kFonts = std::string(QB_SOURCE_ASSETS) + "/fonts";

std::vector<std::string> Lines() {
    // Presentation forms and digits, like the labels the game draws.
    const char* forms[] = {"\xEF\xBA\x90\xEF\xBB\x8C\xEF\xBB\x9F\xEF\xBA\x8D", "\xEF\xBB\xA1",
                           "\xEF\xBB\x99\xEF\xBA\x8D", "\xD9\xA1\xD9\xA2\xD9\xA3", "Level"};
    std::vector<std::string> out;
    for (int i = 0; i < 30; ++i) out.push_back(std::string(forms[i % 5]) + " " + std::to_string(i));
    return out;
}

void DrawFrame(qb::Painter& p, qb::TextRenderer& text, const std::vector<std::string>& lines, int frame) {
    p.Clear(Color{0, 0, 0, 255});
    p.FillRoundedRect({0, 0, 540, 960}, 0, Color::FromRGB(0x8fd3ff), Color::FromRGB(0xfbe7c6));
    for (int i = 0; i < 30; ++i) {
        const RectF r{20.0f + (i % 5) * 102.0f, 40.0f + (i / 5) * 70.0f + (frame % 2), 92, 60};
        if (i % 3 == 0) p.SoftShadow(r.Translated({0, 4}), 14, 10, Color{0, 0, 0, 60});
        p.FillRoundedRect(r, 14, Color::FromRGB(0x7fc4ff), Color::FromRGB(0x3d8fe0));
    }
    for (int i = 0; i < 10; ++i)
        p.FillCircle({60.0f + (i % 5) * 105.0f, 560.0f + (i / 5) * 110.0f}, 44, Color::FromRGB(0xfff6e0),
                     Color::FromRGB(0xf3c66b));
    std::vector<Vec2> pts;
    for (int i = 0; i < 40; ++i) pts.push_back({40.0f + i * 11.5f, 820.0f + 40.0f * std::sin(i * 0.3f + frame * 0.1f)});
    p.Polyline(pts, 16, Color{255, 140, 40, 220});
    for (int i = 0; i < 30; ++i) {
        int w = 0, h = 0;
        SDL_Texture* t = text.LineTexture(lines[size_t(i)], "NotoNaskhArabic-Bold", 28, &w, &h);
        p.DrawTexture(t, {24.0f + (i % 5) * 102.0f, 50.0f + (i / 5) * 70.0f, float(w), float(h)},
                      Color{255, 255, 255, 255});
    }
}

void Painter_TypicalFrame(benchmark::State& state) {
    auto display = qb::Display::CreateHeadless(540, 960);
    qb::Painter painter(display->Renderer());
    painter.SetShapeCache(state.range(0) != 0);
    qb::TextRenderer text(display->Renderer(), kFonts);
    const auto lines = Lines();
    DrawFrame(painter, text, lines, 0);  // fills the text cache
    int frame = 0;
    for (auto _ : state) {
        DrawFrame(painter, text, lines, ++frame);
        SDL_RenderFlush(display->Renderer());
        display->Present();
    }
    state.counters["ms_per_frame"] = benchmark::Counter(double(state.iterations()) / 1000.0,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Argument: shape cache on (1, the default) or off (0: every shape triangulated every frame).
BENCHMARK(Painter_TypicalFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Display + painter + text renderer created from nothing, first frame drawn (text not cached).
void Painter_StartupToFirstFrame(benchmark::State& state) {
    const auto lines = Lines();
    for (auto _ : state) {
        auto display = qb::Display::CreateHeadless(540, 960);
        qb::Painter painter(display->Renderer());
        qb::TextRenderer text(display->Renderer(), kFonts);
        DrawFrame(painter, text, lines, 0);
        SDL_RenderFlush(display->Renderer());
    }
    state.counters["ms_to_first_frame"] = benchmark::Counter(double(state.iterations()) / 1000.0,
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(Painter_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
