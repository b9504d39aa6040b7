// Renders samples of the effects into the build directory ("fx-demo.png", "fx-demo-particles.png",
// "fx-demo-dialog.png") for a look by eye, and checks that the same scene gives the same pixels.
#include <cmath>
#include <filesystem>

#include "EngineFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/ParticlePresets.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/gfx/Display.h"
#include "platform/gfx/Painter.h"
#include "platform/render/Canvas.h"
#include "platform/render/Graphic.h"

namespace qb {
namespace {

// Backdrop for the demo: a vertical gradient and a letter wheel disc.
struct Backdrop : Graphic {
    void Draw(DrawContext& ctx) override {
        RectF all = ctx.ScreenRect({-540, -960, 1080, 1920});
        ctx.painter.FillRoundedRect(all, 0, Color::FromRGB(0x2a1f5c), Color::FromRGB(0x0d1230));
        Vec2 c = ctx.ToScreen({0, -420});
        ctx.painter.FillCircle(c, 380 * ctx.pixelsPerUnit, Color::FromRGB(0xfdf6e3, 60), Color::FromRGB(0xfdf6e3, 25));
        // Six letter discs, 60 degrees apart on a radius of 260. With sine for x and cosine for y,
        // number 0 sits at the top and they run clockwise: number 1 is at about (225, -290).
        for (int i = 0; i < 6; ++i) {
            float a = i * 3.14159265f / 3;
            Vec2 p = ctx.ToScreen({std::sin(a) * 260, -420 + std::cos(a) * 260});
            ctx.painter.FillCircle(p, 80 * ctx.pixelsPerUnit, Color::FromRGB(0xffffff), Color::FromRGB(0xe8e0f5));
        }
    }
};

// Moves its object round a loop (for the trail).
struct Orbit : Component {
    float t = 0;
    void Update() override {
        // Counts a fixed step for each update instead of asking the clock, so the path depends on
        // the number of frames alone.
        t += 1.0f / 60;
        // y swings twice for each swing of x, which gives a figure of eight around (0, 60), once
        // round in 2 * pi / 3.2, or about 1.96 s.
        transform().anchoredPosition = {std::cos(t * 3.2f) * 300, 60 + std::sin(t * 3.2f * 2) * 140};
    }
};

struct Plain : Graphic {
    void Draw(DrawContext& ctx) override {
        RectF all = ctx.ScreenRect({-540, -960, 1080, 1920});
        ctx.painter.FillRoundedRect(all, 0, Color::FromRGB(0x1b2a6b), Color::FromRGB(0x090c24));
        ctx.painter.FillCircle(ctx.ToScreen({0, 600}), 60 * ctx.pixelsPerUnit, Color::FromRGB(0xffd23f),
                               Color::FromRGB(0xe0a100));
        ctx.painter.FillCircle(ctx.ToScreen({-300, 820}), 34 * ctx.pixelsPerUnit, Color::FromRGB(0xffe27a),
                               Color::FromRGB(0xd99a00));
    }
};

// A dialog-like card that follows its transform (scale about the pivot).
struct Card : Graphic {
    void Draw(DrawContext& ctx) override {
        // Two opposite corners are enough while the card is only moved and scaled; a rotated card
        // would need all four.
        Affine m = ctx.toScreen * transform().WorldMatrix();
        Rect r = transform().rect();
        Vec2 a = m.Apply(r.Min()), b = m.Apply(r.Max());
        // The corners may come out swapped, as screen y can run the other way, so the smaller
        // value and the absolute difference are taken.
        RectF px{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        // Corner radius, shadow and head height are multiplied by the same scale, so a card at 0.6
        // is a smaller picture of the whole one, not a small box with large corners.
        float k = m.ScaleX();
        ctx.painter.SoftShadow(px.Translated({0, 8 * k}), 28 * k, 24 * k, Color::FromRGB(0x000000, 120));
        ctx.painter.FillRoundedRect(px, 28 * k, Color::FromRGB(0xfff8ec), Color::FromRGB(0xf1dcc0));
        RectF head{px.x, px.y, px.w, 70 * k};
        ctx.painter.FillRoundedRect(head, 28 * k, Color::FromRGB(0xff8a3d), Color::FromRGB(0xf25c2a));
    }
};

// Next to the game binary, which is the build directory.
std::string BuildDirFile(const char* name) {
    return (std::filesystem::path(QB_GAME_BINARY).parent_path() / name).string();
}

class FxDemoTest : public test::EngineTest {
protected:
    void SetUp() override {
        // Has to come before the base set-up, or the engine would be built without the display
        // these tests read pixels from.
        createDisplay = true;
        EngineTest::SetUp();
    }
    void BuildScene() {
        GameObject* canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->CreateChild("bg")->AddComponent<Backdrop>();

        // Drag line across the wheel letters.
        auto* drag = canvas->CreateChild("drag")->AddComponent<LineRenderer>();
        std::vector<Vec2> pts;
        // The same formula as the discs of the backdrop, so the line passes through the centres of
        // letters 0, 1, 3 and 4: (0, -160), (225, -290), (0, -680) and (-225, -550).
        for (int i : {0, 1, 3, 4}) {
            float a = i * 3.14159265f / 3;
            pts.push_back({std::sin(a) * 260, -420 + std::cos(a) * 260});
        }
        drag->SetPositions(pts);
        drag->SetWidth(34);
        drag->SetColors(Color::FromRGB(0xff8a3d), Color::FromRGB(0xff3d7f));
        drag->glowWidth = 26;
        drag->glowColor = Color::FromRGB(0xffb26b, 120);

        // A tapered, outlined streak with a three-colour gradient.
        auto* streak = canvas->CreateChild("streak")->AddComponent<LineRenderer>();
        std::vector<Vec2> wave;
        // 41 points, 21 apart, from x = -420 to 420; the sine covers 14 radians, a little over two
        // waves.
        for (int i = 0; i <= 40; ++i) wave.push_back({-420 + i * 21.0f, 520 + std::sin(i * 0.35f) * 90});
        streak->SetPositions(wave);
        streak->startWidth = 8;
        streak->endWidth = 46;
        streak->colorGradient =
            ColorGradient::Three(Color::FromRGB(0x4de1ff), Color::FromRGB(0x9b7bff), Color::FromRGB(0xff6bd6));
        streak->outlineWidth = 5;
        streak->outlineColor = Color::FromRGB(0x0a0a20, 200);

        // A thin bright line with butt caps and bevel joins for comparison.
        auto* thin = canvas->CreateChild("thin")->AddComponent<LineRenderer>();
        // A zigzag, so that the joins at its three inner corners can be seen.
        thin->SetPositions(std::vector<Vec2>{{-420, 260}, {-200, 360}, {0, 240}, {200, 360}, {420, 260}});
        thin->SetWidth(6);
        thin->roundCaps = false;
        thin->roundJoins = false;
        thin->glowWidth = 14;
        thin->glowColor = Color::FromRGB(0x7dfcff, 90);
        thin->startColor = thin->endColor = Color::FromRGB(0xe9feff);
    }
    GameObject* canvas = nullptr;
    // Adds a small rect to the canvas member, which has to be set before the first call.
    GameObject* At(const std::string& name, Vec2 p) {
        GameObject* g = canvas->CreateChild(name);
        g->transform.MakeRect({10, 10}, p);
        return g;
    }
    // One still particle of each look in a row.
    void ShapeRow(float y) {
        // Shapes and colours are matched by index, so the two lists have to keep the same length
        // and order.
        const ParticleSystem::Shape shapes[] = {ParticleSystem::Shape::SoftDot, ParticleSystem::Shape::Star,
                                                ParticleSystem::Shape::Sparkle, ParticleSystem::Shape::Confetti};
        const Color colors[] = {Color::FromRGB(0x7fd6ff), Color::FromRGB(0xffd23f), Color::FromRGB(0xfff1a8),
                                Color::FromRGB(0xff4d6d)};
        for (int i = 0; i < 4; ++i) {
            // Columns 220 apart, centred on the screen: -330, -110, 110 and 330.
            auto* ps = At("shape", {-330.0f + i * 220, y})->AddComponent<ParticleSystem>();
            ps->shape = shapes[i];
            ps->startColor = colors[i];
            // With no steady rate, the single burst at the start is the one source of particles.
            ps->rateOverTime = 0;
            ps->bursts = {{0, 1, 1, 0}};
            ps->startSpeed = 0;
            ps->startSize = 130;
            // Far longer than the 64 frames this scene runs, so the particle is still there when
            // the picture is taken.
            ps->startLifetime = 100;
            ps->startRotation = i == 3 ? 25.0f : 0.0f;
            ps->loop = false;
        }
    }
    // Starts the effects one after another so that each is caught at a good moment in one picture:
    // at the end the confetti is 64 frames old, the stars 24 and the coin sparkle 10. Changing any
    // of these frame counts changes the picture.
    void BuildParticles() {
        canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->CreateChild("bg")->AddComponent<Plain>();
        ShapeRow(-260);
        ParticlePresets::ConfettiBurst(At("confetti", {0, -900}));
        GameObject* mover = At("mover", {0, 0});
        mover->AddComponent<Orbit>();
        ParticlePresets::SoftGlowTrail(mover);
        engine->RunFrames(40);
        ParticlePresets::StarBurst(At("stars", {0, 600}));
        engine->RunFrames(14);
        ParticlePresets::CoinSparkle(At("coin", {-300, 820}));
        engine->RunFrames(10);
    }
};

TEST_F(FxDemoTest, DialogClipsFilmstrip) {
    canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->CreateChild("bg")->AddComponent<Plain>();
    struct Shot {
        const char* state;
        float t;
    };
    // Each time is a share of the clip's length, not seconds: 0.5 of the 0.25 s Close clip is
    // 0.125 s.
    const Shot shots[] = {{"Open", 0.05f}, {"Open", 0.3f},  {"Open", 0.7f},
                          {"Idle", 0},     {"Close", 0.5f}, {"Close", 0.9f}};
    for (int i = 0; i < 6; ++i) {
        // Two columns and three rows. The integer division gives the row, so shot 3 lands at (250,
        // 0), on the right in the middle.
        GameObject* g = At("dialog", {i % 2 ? 250.0f : -250.0f, 560.0f - (i / 2) * 560.0f});
        g->transform.SetSize({420, 460});
        g->AddComponent<Card>();
        auto* a = g->AddComponent<Animator>();
        a->SetupDialog();
        a->Play(shots[i].state, shots[i].t);
        // Play has already set the pose; zero speed keeps the frame below from moving it on before
        // it is drawn.
        a->speed = 0;
    }
    engine->Frame();
    EXPECT_TRUE(engine->display()->SaveScreenshot(BuildDirFile("fx-demo-dialog.png")));
}

// Particles may vary within a scene, but a fresh engine has to repeat the same variation frame for
// frame, or the pixels differ.
TEST_F(FxDemoTest, RendersParticlesTheSameWayEveryRun) {
    BuildParticles();
    auto first = engine->display()->ReadPixels();
    const std::string out = BuildDirFile("fx-demo-particles.png");
    EXPECT_TRUE(engine->display()->SaveScreenshot(out));
    // A second engine, same scene: same pixels.
    TearDown();
    // The canvas went with the first engine; BuildParticles makes a new one before anything is
    // placed on it.
    SetUp();
    BuildParticles();
    EXPECT_EQ(engine->display()->ReadPixels(), first);
}

TEST_F(FxDemoTest, RendersTheSampleSceneTheSameWayTwice) {
    BuildScene();
    engine->RunFrames(30);
    auto first = engine->display()->ReadPixels();
    const std::string out = BuildDirFile("fx-demo.png");
    EXPECT_TRUE(engine->display()->SaveScreenshot(out));
    // Nothing in this scene moves, so one more frame from the same engine has to give the same
    // pixels; a difference would come from the drawing itself.
    engine->Frame();
    EXPECT_EQ(engine->display()->ReadPixels(), first);
}

}  // namespace
}  // namespace qb
