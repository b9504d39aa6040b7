/*
 * Runs particle systems frame by frame and checks how many particles live, where they are and when
 * a system ends. Tests start from a silent system, switch on the one or two settings they examine
 * and step the engine at 60 frames per second, so expected counts follow from frames / 60.
 * Settings are changed after the component is added but before the first frame, which is when a
 * system starts. The drawing tests add a display and a canvas and read single pixels instead of
 * counts.
 */
#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticlePresets.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/gfx/Display.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/TextureCache.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer2D.h"

namespace qb {
namespace {

using PS = ParticleSystem;

class ParticleSystemTest : public test::EngineTest {
protected:
    // A quiet system: nothing emitted unless a test asks for it, particles stay where they start.
    PS* Make(GameObject* g = nullptr) {
        // This Make() hides the one in EngineTest, so a plain object has to be asked for as
        // EngineTest::Make.
        if (!g) g = EngineTest::Make("fx");
        auto* ps = g->AddComponent<PS>();
        ps->rateOverTime = 0;
        ps->startSpeed = 0;
        // Ten seconds outlasts the tests that keep this value, so their counts are simply the sum
        // of what was emitted.
        ps->startLifetime = 10;
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstsLiveTheirLifetimeThenTheSystemStopsAndDestroysItself) {
    PS* ps = Make();
    ps->loop = false;
    ps->duration = 0.2f;
    // A burst is time, count, cycles and interval. The second one emits 5 at 0.1 s and 5 more at
    // 0.15 s, which brings the total to 20 + 5 + 5 = 30.
    ps->bursts = {{0, 20, 1, 0}, {0.1f, 5, 2, 0.05f}};
    ps->startLifetime = 0.5f;
    ps->stopAction = PS::StopAction::Destroy;
    int stopped = 0;
    ps->onStopped = [&] { ++stopped; };
    // The system destroys its own object, so the last checks use this handle and the counter and
    // leave `ps` alone.
    Handle<GameObject> obj = ps->gameObject();
    Frames(1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 20);
    Frames(6);  // 0.117 s: the second burst's first cycle
    EXPECT_EQ(ps->particleCount(), 25);
    Frames(3);  // 0.167 s: its second cycle
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_FALSE(ps->isEmitting() && ps->time() > 0.2f);
    Frames(20);  // 0.5 s: the first burst has died
    EXPECT_EQ(ps->particleCount(), 10);
    // Playing lasts until the last particle dies, while emitting ends with the duration of 0.2 s.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    // The last particles, born at about 0.15 s, die at about 0.65 s, and 40 frames reach 0.667 s.
    Frames(10);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(obj);
}

TEST_F(ParticleSystemTest, ContinuousRateAndLoopingBurstsAddUp) {
    PS* ps = Make();
    ps->rateOverTime = 30;
    ps->duration = 0.5f;
    ps->bursts = {{0, 4, 1, 0}};
    Frames(55);  // 0.92 s: two cycles begun
    // 30 per second for 0.917 s gives about 27, and the burst fires at 0 and again at 0.5 s.
    EXPECT_NEAR(ps->particleCount(), 27 + 2 * 4, 1);
    EXPECT_TRUE(ps->isEmitting());

    ps->maxParticles = 70;
    // Uncapped, 1.917 s would give about 57 from the rate and 4 * 4 from the bursts, some 73 in
    // all, so the limit of 70 is what decides.
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 70);
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieOrClearsThem) {
    PS* ps = Make();
    ps->rateOverTime = 60;
    ps->startLifetime = 0.25f;
    // With 60 per second living 0.25 s, the count levels off near 15.
    Frames(30);
    EXPECT_GT(ps->particleCount(), 10);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // still playing out
    Frames(20);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    Frames(10);
    EXPECT_GT(ps->particleCount(), 0);
    // Clears at once, with no frame needed, unlike the plain Stop() above.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->Emit(3);  // by hand, even when stopped
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, PlayOnAwakeWaitsForStartAndReplaysOnReEnable) {
    PS* manual = Make();
    // Still in time, although the component is already added, because playing begins with the
    // first frame.
    manual->playOnAwake = false;
    manual->rateOverTime = 60;
    PS* automatic = Make();
    automatic->bursts = {{0, 5, 1, 0}};
    automatic->loop = false;
    Frames(10);
    EXPECT_EQ(manual->particleCount(), 0);
    EXPECT_FALSE(manual->isPlaying());
    EXPECT_EQ(automatic->particleCount(), 5);

    automatic->gameObject()->SetActive(false);
    automatic->gameObject()->SetActive(true);
    // Re-enabling empties the system straight away, but the burst is replayed only in the next
    // frame.
    EXPECT_EQ(automatic->particleCount(), 0);
    Frames(1);
    EXPECT_EQ(automatic->particleCount(), 5);

    manual->startDelay = 0.5f;
    manual->Play();
    // 0.333 s is still within the delay. After 40 frames, 0.667 s, it has emitted for about 0.167
    // s, or 10 particles.
    Frames(20);
    EXPECT_EQ(manual->particleCount(), 0);
    Frames(20);
    EXPECT_GT(manual->particleCount(), 5);
}

TEST_F(ParticleSystemTest, MotionFollowsSpeedGravityAndDrag) {
    PS* ps = Make();
    ps->bursts = {{0, 1, 1, 0}};
    ps->loop = false;
    ps->startSpeed = 100;
    ps->direction = 0;
    ps->spread = 0;
    ps->gravity = {0, -100};
    // After one second x = 100 * 1 and y = -100 / 2, with a tolerance for stepping in frames.
    Frames(60);
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 100, 3);
    EXPECT_NEAR(p.position.y, -50, 3);
    EXPECT_NEAR(p.velocity.y, -100, 2);

    // An emitter that jumps far asks for no more than the system holds.
    PS* jumper = Make();
    jumper->worldSpace = true;
    jumper->rateOverDistance = 1000;
    jumper->maxParticles = 50;
    // Starts the system at the origin, so that the jump counts as distance travelled.
    Frames(1);
    // At 1000 per unit this asks for 1e10 particles, more than a 32-bit int can hold, so the limit
    // has to apply before such a number is used as a count.
    jumper->gameObject()->transform.localPosition = {1e7f, 0, 0};
    Frames(1);
    EXPECT_EQ(jumper->particleCount(), 50);

    PS* dragged = Make();
    dragged->bursts = {{0, 1, 1, 0}};
    dragged->startSpeed = 100;
    dragged->drag = 1;
    Frames(60);
    // Drag of 1 for one second leaves 1/e of the speed, about 36.8. The length is compared because
    // the direction is left at its default.
    EXPECT_NEAR(dragged->particles()[0].velocity.Length(), 100 * std::exp(-1.0f), 2);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindLocalOnesMoveAlong) {
    PS* local = Make();
    local->bursts = {{0, 1, 1, 0}};
    PS* world = Make();
    world->worldSpace = true;
    world->bursts = {{0, 1, 1, 0}};
    Frames(1);
    local->gameObject()->transform.localPosition = {200, 0, 0};
    world->gameObject()->transform.localPosition = {200, 0, 0};
    Frames(1);
    // Stored positions are in the object's own space here and in world space for the other system,
    // so both read 0 after the move. Only the world matrix tells them apart.
    EXPECT_FLOAT_EQ(local->particles()[0].position.x, 0);  // local: moves with the object
    EXPECT_FLOAT_EQ(world->particles()[0].position.x, 0);  // world: stays at the old place
    EXPECT_FLOAT_EQ(local->gameObject()->transform.WorldMatrix().Apply(local->particles()[0].position).x, 200);

    // Per-distance emission leaves particles along the way it went.
    world->rateOverDistance = 0.1f;
    world->Play();
    Frames(1);
    // Taken after a frame of the new play, so whatever Play() itself adds is not counted as
    // emission by distance.
    int before = world->particleCount();
    world->gameObject()->transform.localPosition = {400, 0, 0};
    Frames(1);
    // 200 units at 0.1 per unit make 20 particles, one every 10 units.
    EXPECT_EQ(world->particleCount() - before, 20);
    float minX = 1e9f, maxX = -1e9f;
    // New particles are appended and none die in this frame, so those from index `before` on are
    // the ones left along the way.
    for (size_t i = before; i < world->particles().size(); ++i) {
        minX = std::min(minX, world->particles()[i].position.x);
        maxX = std::max(maxX, world->particles()[i].position.x);
    }
    EXPECT_LT(minX, 220);
    EXPECT_FLOAT_EQ(maxX, 400);
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesOtherSeedOthers) {
    auto run = [&](std::uint32_t seed) {
        PS* ps = Make();
        ps->randomSeed = seed;
        ps->bursts = {{0, 8, 1, 0}};
        ps->startSpeed = {10, 300};
        Frames(5);
        std::vector<float> xs;
        for (auto& p : ps->particles()) xs.push_back(p.position.x);
        // Removes the system before the next run, so each run steps a single fresh one.
        engine->Destroy(ps->gameObject());
        return xs;
    };
    auto a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    // Every Play() starts the sequence again.
    PS* ps = Make();
    ps->bursts = {{0, 3, 1, 0}};
    ps->startSize = {1, 100};
    ps->loop = false;
    Frames(1);
    float first = ps->particles()[0].size;
    // Takes the old particle out; otherwise particles()[0] could be the same one, and the check
    // would compare it with itself.
    ps->Clear();
    ps->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(ps->particles()[0].size, first);
}

TEST_F(ParticleSystemTest, UnscaledSystemsRunWhilePaused) {
    PS* scaled = Make();
    scaled->rateOverTime = 60;
    PS* unscaled = Make();
    unscaled->rateOverTime = 60;
    unscaled->useUnscaledTime = true;
    engine->time().timeScale = 0;
    // Half a second of real time at 60 per second gives 30, while scaled time stands still.
    Frames(30);
    EXPECT_EQ(scaled->particleCount(), 0);
    EXPECT_NEAR(unscaled->particleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, PresetsPlayOutAndFinish) {
    for (auto preset : {&ParticlePresets::CoinSparkle, &ParticlePresets::ConfettiBurst, &ParticlePresets::StarBurst}) {
        GameObject* g = EngineTest::Make("preset");
        PS* ps = preset(g);
        // Set after the preset has filled in its own values, so that the end of the effect shows
        // up as an inactive object.
        ps->stopAction = PS::StopAction::Disable;
        Frames(2);
        EXPECT_GT(ps->particleCount(), 5);
        Frames(60 * 5);
        EXPECT_FALSE(ps->isPlaying());
        EXPECT_FALSE(g->activeSelf());
    }
    GameObject* g = EngineTest::Make("trail");
    PS* trail = ParticlePresets::SoftGlowTrail(g);
    Frames(120);
    EXPECT_TRUE(trail->isEmitting());
    EXPECT_GT(trail->particleCount(), 5);
}

TEST_F(ParticleSystemTest, LayeredEffectPlaysStopsAndEndsAsOne) {
    PS* main = Make();
    main->loop = false;
    main->duration = 0.1f;
    main->bursts = {{0, 2, 1, 0}};
    main->startLifetime = 0.2f;
    main->stopAction = PS::StopAction::Destroy;
    // On a child object, which makes it part of the main system's effect: Play, Clear and Stop on
    // the parent reach it as well.
    PS* layer = Make(main->gameObject()->CreateChild("layer"));
    layer->loop = false;
    layer->duration = 0.1f;
    layer->bursts = {{0, 3, 1, 0}};
    layer->startLifetime = 1.0f;
    Handle<GameObject> obj = main->gameObject();
    Frames(30);  // 0.5 s: the main layer is done, the child still glows
    ASSERT_TRUE(obj);
    EXPECT_EQ(main->particleCount(), 0);
    EXPECT_TRUE(main->IsAliveWithChildren());
    // The parent has no particles left but counts as playing while the child does, and that holds
    // back its Destroy.
    EXPECT_TRUE(main->isPlaying());

    main->Clear();
    main->Play();
    Frames(1);
    EXPECT_EQ(main->particleCount(), 2);
    // Three and not six: Clear() emptied the child too before the replay.
    EXPECT_EQ(layer->particleCount(), 3);
    main->Stop(true);
    // Read before the next frame, because that frame destroys the parent together with this child.
    EXPECT_EQ(layer->particleCount(), 0);
    Frames(1);
    EXPECT_FALSE(obj);
}

class ParticleDrawTest : public ParticleSystemTest {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which reads it to decide on a display.
        createDisplay = true;
        ParticleSystemTest::SetUp();
        canvas = EngineTest::Make("Canvas");
        canvas->AddComponent<Canvas>();
    }
    GameObject* canvas = nullptr;
};

TEST_F(ParticleDrawTest, ShapesDrawWhereTheParticleIsAndSoftDotsFade) {
    PS* ps = Make(canvas->CreateChild("dot"));
    ps->bursts = {{0, 1, 1, 0}};
    ps->startSize = 200;  // 100 px across at (270, 480)
    ps->startColor = {255, 255, 255, 255};
    Frames(1);
    Color centre = engine->display()->PixelAt(270, 480);
    // The radius is 50 px, so the samples lie halfway out, just inside the rim and, at 60, beyond
    // it.
    Color mid = engine->display()->PixelAt(270 + 25, 480);
    Color rim = engine->display()->PixelAt(270 + 45, 480);
    Color out = engine->display()->PixelAt(270 + 60, 480);
    EXPECT_GT(centre.r, mid.r);
    EXPECT_GT(mid.r, rim.r);
    EXPECT_GT(rim.r, out.r);
    EXPECT_EQ(out, (Color{24, 28, 48, 255}));

    // The particle emitted before is drawn in the new shape.
    ps->shape = PS::Shape::Star;
    ps->startColor = {255, 200, 0, 255};
    ps->gameObject()->transform.SetLocalPosition({200, 0, 0});  // moves with it: 100 px right
    Frames(1);
    EXPECT_EQ(engine->display()->PixelAt(270, 480), (Color{24, 28, 48, 255}));
    Color tip = engine->display()->PixelAt(370, 480 - 44);  // the top tip
    EXPECT_GT(tip.r, 200);
    EXPECT_EQ(engine->display()->PixelAt(370 + 45, 480 - 40), (Color{24, 28, 48, 255}));  // between tips
}

TEST_F(ParticleDrawTest, TextureShapeUsesAGeneratedTexture) {
    // Registers the picture under a name, and the system finds it by that same name below.
    engine->renderer()->textures().Generate("fx-test-square", 8, 8, [](Painter& p, int w, int h) {
        p.FillRect({0, 0, float(w), float(h)}, {40, 220, 90, 255});
    });
    PS* ps = Make(canvas->CreateChild("tex"));
    ps->shape = PS::Shape::Texture;
    ps->texture = "fx-test-square";
    ps->bursts = {{0, 1, 1, 0}};
    ps->startSize = 80;  // 40 px
    Frames(1);
    Color c = engine->display()->PixelAt(270, 480);
    EXPECT_NEAR(c.g, 220, 3);
    EXPECT_NEAR(c.r, 40, 3);
    // The square reaches 20 px from its centre, so 25 px is background.
    EXPECT_EQ(engine->display()->PixelAt(270 + 25, 480), (Color{24, 28, 48, 255}));
}

}  // namespace
}  // namespace qb
