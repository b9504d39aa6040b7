// What a player notices on every screen, at a tall phone, a large phone and a wide window: every
// label is readable against what is drawn behind it (WCAG AA: 4.5:1, or 3:1 for large text), its
// text fits its box, no two labels or two buttons of a screen sit on each other.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "GameFixture.h"
#include "game/MainController.h"
#include "platform/core/Engine.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/gfx/Display.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/render/Canvas.h"
#include "platform/render/Graphic.h"
#include "platform/render/Renderer2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/Prefs.h"
#include "ui/dialogs/Dialog.h"

namespace qb::test {
namespace {

double Channel(uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(Color c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }
double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Color FromPixel(uint32_t p) { return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255}; }

bool Intersects(const Rect& a, const Rect& b, float minShare) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    if (w <= 0 || h <= 0) return false;
    return w * h > minShare * std::min(a.w * a.h, b.w * b.h);
}

bool IsAncestor(const GameObject* a, const GameObject* b) {
    for (const GameObject* p = b; p; p = p->parent())
        if (p == a) return true;
    return false;
}

const GameObject* RootOf(const GameObject* g) {
    while (g->parent()) g = g->parent();
    return g;
}

float GroupAlpha(const GameObject* g) {
    float a = 1;
    for (const GameObject* p = g; p; p = p->parent())
        if (auto* cg = p->GetComponent<CanvasGroup>()) a *= cg->alpha;
    return a;
}

class ScreenAudit : public GameTest {
protected:
    ScreenAudit() { drawn = true; }

    void Open(int w, int h) {
        engine.reset();
        engine = std::make_unique<Engine>(EngineOptions{
            .assetsDir = QB_SOURCE_ASSETS, .dataDir = dataDir, .width = w, .height = h, .createDisplay = true});
        SceneCatalog::RegisterAll(engine->scenes());
        // Frames on the way to a screen are drawn only when they change (as in a window); the
        // audit draws what it looks at itself.
        engine->pacer().drawOnlyChanges = true;
        w_ = w;
        h_ = h;
    }
    std::string Run(const std::string& script) {
        ScriptPlayer player = ScriptPlayer::FromText(script);
        for (int i = 0; i < 60 * 60; ++i) {
            bool more = player.Step(*engine);
            engine->Frame();
            if (player.failed()) return player.error();
            if (!more) return "";
        }
        return "script did not end";
    }

    // Labels drawn on screen-space canvases, fully shown; with a window open, the window's only
    // (the screen behind it is dimmed on purpose).
    std::vector<Text*> Labels() {
        std::vector<Text*> out;
        std::set<const GameObject*> windows;
        engine->scenes().ForEachLoaded([&](Scene& s) {
            for (auto& r : s.roots()) {
                std::vector<Dialog*> dialogs;
                if (r->activeInHierarchy()) r->GetComponentsInChildren<Dialog>(dialogs);
                for (Dialog* d : dialogs)
                    if (d->isShowing) windows.insert(r.get());
            }
        });
        engine->scenes().ForEachLoaded([&](Scene& s) {
            for (auto& r : s.roots()) {
                if (!r->activeInHierarchy()) continue;
                if (!windows.empty() && !windows.count(r.get())) continue;
                auto* canvas = r->GetComponent<Canvas>();
                if (!canvas || canvas->renderMode != Canvas::Mode::ScreenSpace) continue;
                std::vector<Text*> texts;
                r->GetComponentsInChildren<Text>(texts);
                for (Text* t : texts)
                    if (!t->text().empty() && t->color.a >= 230 && t->enabled() && GroupAlpha(t->gameObject()) > 0.97f)
                        out.push_back(t);
            }
        });
        return out;
    }

    // Pixel rect of a canvas rect.
    SDL_Rect Pixels(const Rect& r) const {
        const Vec2 a = Canvas::CanvasToScreen({r.x, r.y}, w_, h_),
                   b = Canvas::CanvasToScreen({r.x + r.w, r.y + r.h}, w_, h_);
        const int x0 = std::clamp(int(std::floor(std::min(a.x, b.x))), 0, w_),
                  x1 = std::clamp(int(std::ceil(std::max(a.x, b.x))), 0, w_);
        const int y0 = std::clamp(int(std::floor(std::min(a.y, b.y))), 0, h_),
                  y1 = std::clamp(int(std::ceil(std::max(a.y, b.y))), 0, h_);
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // The box the text itself takes inside its rect (canvas units).
    static Rect TextBox(Text* t) {
        const Rect r = t->gameObject()->transform.WorldRect();
        const float size = t->EffectiveFontSize();
        float w = 0;
        for (const auto& l : t->Lines()) w = std::max(w, l.width);
        const float h = t->Lines().size() * size * t->lineSpacing;
        const int col = static_cast<int>(t->alignment) % 3, row = static_cast<int>(t->alignment) / 3;
        const float x = col == 0 ? r.x : (col == 1 ? r.x + (r.w - w) / 2 : r.x + r.w - w);
        const float y = row == 0 ? r.y + r.h - h : (row == 1 ? r.y + (r.h - h) / 2 : r.y);
        return {x, y, w, h};
    }

    // Everything wrong with the screen now, one line each.
    std::string Audit(const std::string& screen) {
        std::ostringstream bad;
        const std::string where = screen + " at " + std::to_string(w_) + "x" + std::to_string(h_) + ": ";
        std::vector<Text*> labels = Labels();
        Renderer2D* r = engine->renderer();
        r->Render();
        const std::vector<uint32_t> shown = engine->display()->ReadPixels();
        std::vector<std::pair<Color, Color>> kept;
        for (Text* t : labels) {
            kept.push_back({t->color, t->outlineColor});
            t->color.a = 0;
            t->outlineColor.a = 0;
        }
        r->Render();
        const std::vector<uint32_t> behind = engine->display()->ReadPixels();
        for (size_t i = 0; i < labels.size(); ++i) {
            labels[i]->color = kept[i].first;
            labels[i]->outlineColor = kept[i].second;
        }
        r->Render();

        const float scale = Canvas::ScaleFor(w_, h_);
        for (Text* t : labels) {
            const std::string name = "«" + t->gameObject()->name + "» ";
            const Rect box = t->gameObject()->transform.WorldRect();
            // Fits: the widest line within the rect, the lines within its height.
            const Rect tb = TextBox(t);
            if (tb.w > box.w + 4) bad << where << name << "is wider than its box (" << tb.w << " > " << box.w << ")\n";
            if (tb.h > box.h * 1.35f + 4)
                bad << where << name << "is taller than its box (" << tb.h << " > " << box.h << ")\n";
            // Contrast over the pixels the label's letters cover.
            const SDL_Rect px = Pixels(tb);
            std::vector<double> ratios;
            for (int y = px.y; y < px.y + px.h; ++y)
                for (int x = px.x; x < px.x + px.w; ++x) {
                    const size_t k = size_t(y) * size_t(w_) + size_t(x);
                    const Color a = FromPixel(shown[k]), b = FromPixel(behind[k]);
                    if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) < 60) continue;
                    ratios.push_back(Contrast(t->color, b));
                }
            if (ratios.size() < 12) continue;
            std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 10, ratios.end());
            const double ratio = ratios[ratios.size() / 10];
            const float pxSize = t->EffectiveFontSize() * scale * t->gameObject()->transform.lossyScale().y;
            const bool bold = t->font.find("Bold") != std::string::npos;
            const double need = pxSize >= 24 || (bold && pxSize >= 18.66f) ? 3.0 : 4.5;
            if (ratio < need)
                bad << where << name << "contrast " << ratio << ":1 < " << need << ":1 (" << pxSize << " px)\n";
        }
        // No label runs into a picture beside it (an icon of its button, a badge of its row): the
        // graphics under the label's parent, other than the label, what it lies wholly on, and
        // effects that come and go (particles, twinkles).
        for (Text* t : labels) {
            const Rect tb = TextBox(t);
            GameObject* parent = t->gameObject()->parent();
            if (!parent) continue;
            std::vector<Graphic*> beside;
            for (auto& ch : parent->children())
                if (ch.get() != t->gameObject() && ch->activeInHierarchy())
                    ch->GetComponentsInChildren<Graphic>(beside);
            for (Graphic* g : beside) {
                if (dynamic_cast<Text*>(g) || dynamic_cast<ParticleSystem*>(g) || g->AnimatesByItself() ||
                    !g->enabled() || g->color.a < 128 || GroupAlpha(g->gameObject()) < 0.5f)
                    continue;
                const Rect gr = g->gameObject()->transform.WorldRect();
                const bool under =
                    gr.x <= tb.x && gr.y <= tb.y && gr.x + gr.w >= tb.x + tb.w && gr.y + gr.h >= tb.y + tb.h;
                if (!under && Intersects(tb, gr, 0.04f))
                    bad << where << "«" << t->gameObject()->name << "» runs into «" << g->gameObject()->name << "»\n";
            }
        }
        // No two labels of a screen on each other.
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j) {
                GameObject *a = labels[i]->gameObject(), *b = labels[j]->gameObject();
                if (RootOf(a) != RootOf(b) || IsAncestor(a, b) || IsAncestor(b, a)) continue;
                if (Intersects(TextBox(labels[i]), TextBox(labels[j]), 0.08f))
                    bad << where << "«" << a->name << "» and «" << b->name << "» overlap\n";
            }
        // No two buttons of a screen on each other.
        std::vector<Button*> buttons;
        engine->scenes().ForEachLoaded([&](Scene& s) {
            for (auto& root : s.roots())
                if (root->activeInHierarchy() && root->GetComponent<Canvas>())
                    root->GetComponentsInChildren<Button>(buttons);
        });
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                GameObject *a = buttons[i]->gameObject(), *b = buttons[j]->gameObject();
                if (RootOf(a) != RootOf(b) || IsAncestor(a, b) || IsAncestor(b, a)) continue;
                if (GroupAlpha(a) < 0.5f || GroupAlpha(b) < 0.5f) continue;
                if (Intersects(a->transform.WorldRect(), b->transform.WorldRect(), 0.08f))
                    bad << where << "buttons «" << a->name << "» and «" << b->name << "» overlap\n";
            }
        return bad.str();
    }

    int w_ = 540, h_ = 960;
};

struct Screen {
    const char* name;
    int scene;
    const char* script;
    // What the player did last, when a script cannot say it, and the wait after it.
    void (*then)() = nullptr;
    const char* thenScript = "";
};

// Every answer found: the game screen's own completion, which opens the win window.
void FinishLevel() {
    if (MainController* mc = MainController::instance.get()) mc->OnComplete();
}

const Screen kScreens[] = {
    {"home", SceneCatalog::kHome, "wait 1s\n"},
    {"map", SceneCatalog::kLevelMap, "wait 1.5s\n"},
    {"level window", SceneCatalog::kLevelMap, "wait 1s\ntap MapLevel_1\nwaitfor LevelInfo\nwait 1s\n"},
    {"level grid", SceneCatalog::kLevelMap, "wait 1s\ntap ButtonLevels\nwait 0.5s\ntap WorldItem_0\nwait 0.5s\n"},
    {"game", SceneCatalog::kGame, "wait 3.5s\n"},
    {"story", SceneCatalog::kFirstStory + 1, "wait 2s\n"},
    {"settings", SceneCatalog::kLevelMap, "wait 1s\ntap ButtonSettings\nwait 1s\n"},
    {"pause", SceneCatalog::kGame, "wait 3.5s\nkey escape\nwait 1s\n"},
    {"win window", SceneCatalog::kGame, "wait 3.5s\n", FinishLevel, "waitfor WinDialog\nwait 3s\n"},
};

class ScreenAuditAt : public ScreenAudit, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ScreenAuditAt, EveryScreenIsReadableAndTidy) {
    const auto [w, h] = GetParam();
    std::string problems;
    // Under the sanitizers software drawing at the large phone's size is slow: there the home
    // screen and the win window stand for the rest (the same code runs at the other sizes).
    const bool trimmed = QB_SANITIZED && w * h > 1200 * 1000;
    for (const Screen& s : kScreens) {
        if (trimmed && s.then == nullptr && std::string(s.name) != "home") continue;
        Open(w, h);
        GameState::currentLevel = 4;
        Prefs::unlockedLevel(4);
        engine->scenes().LoadScene(s.scene);
        engine->RunFrames(2);
        ASSERT_EQ(Run(s.script), "") << s.name;
        if (s.then) {
            s.then();
            ASSERT_EQ(Run(s.thenScript), "") << s.name;
        }
        problems += Audit(s.name);
    }
    EXPECT_EQ(problems, "");
}

// In a wide window the level's opening card and the first lesson's caption stand clear of the
// grid's half and of every button of the screen while they show.
TEST_F(ScreenAudit, OpeningCardAndLessonCaptionClearTheGridAndButtonsInAWideWindow) {
    Open(960, 540);
    GameState::currentLevel = 0;  // the first level teaches with a caption
    engine->scenes().LoadScene(SceneCatalog::kGame);
    engine->RunFrames(2);
    GameObject* grid = engine->Find("WordRegion");
    ASSERT_NE(grid, nullptr);
    for (const char* name : {"PreLevelInfo", "TutorialCaption"}) {
        ASSERT_EQ(Run(std::string("waitfor ") + name + "\nwait 0.5s\n"), "") << name;
        GameObject* overlay = engine->Find(name);
        ASSERT_NE(overlay, nullptr) << name;
        const Rect at = overlay->transform.WorldRect();
        EXPECT_FALSE(Intersects(at, grid->transform.WorldRect(), 0)) << name << " covers the grid";
        std::vector<Button*> buttons;
        engine->scenes().ForEachLoaded([&](Scene& s) {
            for (auto& root : s.roots())
                if (root->activeInHierarchy() && root.get() != RootOf(overlay))
                    root->GetComponentsInChildren<Button>(buttons);
        });
        for (Button* b : buttons)
            if (b->gameObject()->activeInHierarchy() && !IsAncestor(overlay, b->gameObject()))
                EXPECT_FALSE(Intersects(at, b->gameObject()->transform.WorldRect(), 0))
                    << name << " covers «" << b->gameObject()->name << "»";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenAuditAt,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}, std::pair{960, 540}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace qb::test
