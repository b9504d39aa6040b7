/*
 * Sets up ready-made particle effects on a game object by adding particle systems and filling in
 * their fields. Each preset returns the system it put on the object itself, so a caller can adjust
 * it further. The burst effects first go through OneShot and then apply their own values, while
 * the trail is set to loop. StarBurst also creates child objects for its extra layers.
 */
#include "platform/fx/ParticlePresets.h"

#include "platform/core/GameObject.h"
#include "platform/fx/ParticleSystem.h"

namespace qb {

namespace {
using PS = ParticleSystem;

// Zeroes the steady rate so that emission is left to the bursts. Call it before the preset's own
// settings, because it overwrites loop, duration and rateOverTime.
void OneShot(PS* ps, float duration) {
    ps->loop = false;
    ps->duration = duration;
    ps->rateOverTime = 0;
}
}  // namespace

ParticleSystem* ParticlePresets::CoinSparkle(GameObject* obj) {
    auto* ps = obj->AddComponent<PS>();
    OneShot(ps, 0.5f);
    ps->randomSeed = 0xC011;
    // Has to come after OneShot, which clears the rate. At 16 per second over 0.5 s it adds about
    // 8 sparkles to the burst of 12.
    ps->rateOverTime = 16;
    ps->bursts = {{0, 12, 1, 0}};
    ps->shape = PS::Shape::Sparkle;
    ps->additive = true;
    ps->emitter = PS::Emitter::Circle;
    ps->emitterRadius = 40;
    ps->startLifetime = {0.35f, 0.8f};
    ps->startSpeed = {40, 220};
    ps->startSize = {30, 70};
    ps->startRotation = {-20, 20};
    ps->angularVelocity = {-90, 90};
    ps->drag = 2.0f;
    ps->gravity = {0, -60};
    // Starts and ends at size 0, so sparkles neither pop in nor vanish abruptly; the peak comes a
    // fifth of the way through life.
    ps->sizeOverLifetime = AnimationCurve({{0, 0}, {0.2f, 1, Ease::OutBack}, {1, 0, Ease::InQuad}});
    ps->colorOverLifetime = {
        {0, Color::FromRGB(0xffffff)}, {0.35f, Color::FromRGB(0xffe066)}, {1, Color::FromRGB(0xffa31a, 0)}};
    return ps;
}

ParticleSystem* ParticlePresets::ConfettiBurst(GameObject* obj) {
    auto* ps = obj->AddComponent<PS>();
    OneShot(ps, 0.3f);
    ps->randomSeed = 0xC0FE;
    // The second burst at 0.15 s falls inside the 0.3 s duration. Together they make 160 pieces,
    // well under the limit of 400.
    ps->bursts = {{0, 110, 1, 0}, {0.15f, 50, 1, 0}};
    ps->maxParticles = 400;
    ps->shape = PS::Shape::Confetti;
    ps->emitter = PS::Emitter::Rect;
    ps->emitterSize = {240, 20};
    ps->direction = 90;
    ps->spread = 75;
    ps->startLifetime = {2.6f, 3.8f};
    ps->startSpeed = {1600, 3300};
    ps->startSize = {26, 40};
    ps->startRotation = {0, 360};
    ps->angularVelocity = {-360, 360};
    ps->gravity = {0, -1100};
    ps->drag = 2.4f;
    ps->sway = 110;
    ps->startPalette = {Color::FromRGB(0xff4d6d), Color::FromRGB(0xffd23f), Color::FromRGB(0x3ddc97),
                        Color::FromRGB(0x4cc9f0), Color::FromRGB(0x9d4edd), Color::FromRGB(0xff8c42),
                        Color::FromRGB(0xf7f7ff)};
    // The keys stay white and only alpha changes: opaque up to 0.8 of the life, half faded at 0.9,
    // clear at 1.
    ps->colorOverLifetime = {
        {0, Color::FromRGB(0xffffff)}, {0.8f, Color::FromRGB(0xffffff)}, {1, Color::FromRGB(0xffffff, 0)}};
    return ps;
}

// Only the star system is returned. The flash and glitter sit on the "Flash" and "Glitter"
// children, so changes made through the returned pointer leave them as they are.
ParticleSystem* ParticlePresets::StarBurst(GameObject* obj) {
    // Flash behind, glitter around, stars on top.
    GameObject* flashObj = obj->CreateChild("Flash");
    auto* flash = flashObj->AddComponent<PS>();
    OneShot(flash, 0.1f);
    flash->bursts = {{0, 1, 1, 0}};
    // A single particle with no speed: it swells in place from 0.3 to 1.1 on the size curve while
    // its alpha falls from 230 to 0. At 0.45 s it is gone before the glitter and stars.
    flash->startSpeed = 0;
    flash->startSize = 420;
    flash->startLifetime = 0.45f;
    flash->additive = true;
    flash->sizeOverLifetime = AnimationCurve({{0, 0.3f}, {0.35f, 1, Ease::OutCubic}, {1, 1.1f}});
    flash->colorOverLifetime = {{0, Color::FromRGB(0xfff6d0, 230)}, {1, Color::FromRGB(0xffb347, 0)}};

    GameObject* glitterObj = obj->CreateChild("Glitter");
    auto* glitter = glitterObj->AddComponent<PS>();
    OneShot(glitter, 0.1f);
    glitter->randomSeed = 0x611;
    glitter->bursts = {{0, 24, 1, 0}};
    glitter->shape = PS::Shape::Sparkle;
    glitter->additive = true;
    glitter->startSpeed = {150, 520};
    glitter->startSize = {14, 34};
    glitter->startLifetime = {0.5f, 1.0f};
    glitter->drag = 2.5f;
    glitter->sizeOverLifetime = AnimationCurve({{0, 1}, {1, 0, Ease::InQuad}});
    glitter->colorOverLifetime = {{0, Color::FromRGB(0xffffff)}, {1, Color::FromRGB(0xffd166, 0)}};

    auto* ps = obj->AddComponent<PS>();
    OneShot(ps, 0.1f);
    ps->randomSeed = 0x57A2;
    ps->bursts = {{0, 10, 1, 0}};
    ps->shape = PS::Shape::Star;
    ps->emitter = PS::Emitter::Circle;
    ps->emitterRadius = 20;
    ps->radial = true;
    ps->spread = 20;
    ps->startSpeed = {520, 820};
    ps->drag = 3.2f;
    ps->startLifetime = {0.8f, 1.1f};
    ps->startSize = {44, 72};
    ps->startRotation = {-30, 30};
    ps->angularVelocity = {-200, 200};
    ps->gravity = {0, -240};
    // Overshoots to 1.1 early, settles at 0.9, then shrinks away over the last 30% of the life,
    // while the colour fades out from 0.75 on.
    ps->sizeOverLifetime =
        AnimationCurve({{0, 0.3f}, {0.15f, 1.1f, Ease::OutBack}, {0.7f, 0.9f}, {1, 0, Ease::InCubic}});
    ps->colorOverLifetime = {{0, Color::FromRGB(0xfffbe6)},
                             {0.25f, Color::FromRGB(0xffd23f)},
                             {0.75f, Color::FromRGB(0xffc21a)},
                             {1, Color::FromRGB(0xff9f1c, 0)}};
    return ps;
}

ParticleSystem* ParticlePresets::SoftGlowTrail(GameObject* obj) {
    auto* ps = obj->AddComponent<PS>();
    ps->loop = true;
    ps->duration = 1;
    ps->randomSeed = 0x7A11;
    ps->worldSpace = true;
    // The time rate keeps the glow alive while the object rests, about 17 particles at the longest
    // life of 0.7 s; the distance rate adds more as it moves, so that a fast trail has fewer gaps.
    ps->rateOverTime = 24;
    ps->rateOverDistance = 0.12f;
    // With lives up to 0.7 s, 400 leaves room for roughly 570 new particles a second.
    ps->maxParticles = 400;
    ps->shape = PS::Shape::SoftDot;
    ps->additive = true;
    ps->emitter = PS::Emitter::Circle;
    ps->emitterRadius = 8;
    ps->startSpeed = {0, 30};
    ps->startLifetime = {0.45f, 0.7f};
    ps->startSize = {56, 84};
    // Shrinks only to 0.45, so the end of the trail disappears through the alpha reaching 0, not
    // through size.
    ps->sizeOverLifetime = AnimationCurve({{0, 1}, {1, 0.45f, Ease::InSine}});
    ps->colorOverLifetime = {
        {0, Color::FromRGB(0xe6f4ff, 170)}, {0.4f, Color::FromRGB(0x8fb8ff, 110)}, {1, Color::FromRGB(0x7b5cff, 0)}};
    return ps;
}

}  // namespace qb
