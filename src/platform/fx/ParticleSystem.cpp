/*
 * Simulates particles and draws them as triangles, cached stamps or textured quads. Play seeds the
 * random sequence and resets the cycle; each Update then calls Simulate, which moves and removes
 * the old particles before it emits new ones through Spawn. Draw only reads the particles: it
 * takes the texture path, or tries DrawStamped for each particle and falls back to DrawParticle.
 * playing_ outlives emitting_: it stays set until the last particle here and in the child systems
 * is gone, and then Finish runs the callback and the stop action.
 */
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/fx/MeshBatch.h"
#include "platform/fx/ParticleStamps.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/TextureCache.h"

namespace qb {

namespace {
constexpr float kDeg = kPi / 180.0f;
// Shared by all systems, so the seed a system gets depends on the order in which they are played.
std::uint32_t g_autoSeed = 0x9e3779b9u;

Vec2 FromAngle(float deg) { return {std::cos(deg * kDeg), std::sin(deg * kDeg)}; }
}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

// Each call advances rng_, so adding, removing or reordering calls in Spawn changes the look of
// existing effects for the same seed.
float ParticleSystem::Random01() {
    // splitmix64: small, fast and the same everywhere.
    std::uint64_t z = (rng_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result stays below 1: at most 16777215 /
    // 16777216.
    return float(z >> 40) / float(1ull << 24);
}

Affine ParticleSystem::EmitterToWorld() const { return gameObject() ? transform().WorldMatrix() : Affine{}; }

template <class F>
void ParticleSystem::ForChildren(F&& fn) const {
    if (!gameObject()) return;
    // The systems are collected before fn is called on them, so fn does not run in the middle of
    // the walk. The walk starts at the children, which leaves this object out.
    std::vector<ParticleSystem*> all;
    for (auto& child : gameObject()->children()) child->GetComponentsInChildren<ParticleSystem>(all, true);
    for (ParticleSystem* ps : all) fn(*ps);
}

bool ParticleSystem::IsAliveWithChildren() const {
    bool alive = IsAlive();
    ForChildren([&](ParticleSystem& ps) { alive = alive || ps.IsAlive(); });
    return alive;
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren) ForChildren([](ParticleSystem& ps) { ps.Clear(false); });
}

void ParticleSystem::Play(bool withChildren) {
    // Children get false, so they do not pass the call on a second time.
    if (withChildren) ForChildren([](ParticleSystem& ps) { ps.Play(false); });
    // Overwrites the public randomSeed, which therefore shows the seed of the current run.
    if (autoRandomSeed) randomSeed = (g_autoSeed = g_autoSeed * 1664525u + 1013904223u);
    rng_ = randomSeed;
    playing_ = true;
    emitting_ = true;
    startedOnce_ = true;
    time_ = 0;
    delayLeft_ = startDelay;
    emitCarry_ = 0;
    // One counter per burst. Simulate indexes this by burst, so a burst added later needs another
    // Play() first.
    burstFired_.assign(bursts.size(), 0);
    // A Simulate that comes next starts the path at the emitter's present position, so a move made
    // between runs yields no particles by distance.
    havePos_ = false;
}

void ParticleSystem::Stop(bool clear, bool withChildren) {
    // Children stop first, so the check below sees their new state.
    if (withChildren) ForChildren([clear](ParticleSystem& ps) { ps.Stop(clear, false); });
    emitting_ = false;
    if (clear) particles_.clear();
    // With particles still alive here or in a child, Simulate calls Finish later.
    if (playing_ && particles_.empty() && !IsAliveWithChildren()) Finish();
}

void ParticleSystem::Finish() {
    // The flags drop before the callback, so isPlaying() is already false inside it; the stop
    // action comes after it.
    playing_ = false;
    emitting_ = false;
    if (onStopped) onStopped();
    if (!gameObject()) return;
    switch (stopAction) {
        case StopAction::Destroy:
            Engine::Get().Destroy(gameObject());
            break;
        case StopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case StopAction::None:
        // Nothing more to do for Callback: onStopped has been called above for every action.
        case StopAction::Callback:
            break;
    }
}

void ParticleSystem::Start() {
    // A system that was played by hand before its first frame is not restarted.
    if (playOnAwake && !startedOnce_) Play();
}

void ParticleSystem::OnEnable() {
    // The first enabling is left to Start; only a return after OnDisable replays from here.
    if (!wasDisabled_) return;
    wasDisabled_ = false;
    if (playOnAwake) {
        particles_.clear();
        Play();
    }
}

void ParticleSystem::Update() {
    const Time& t = Engine::Get().time();
    Simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::Emit(int count) {
    if (!havePos_) {
        curEmitterPos_ = prevEmitterPos_ = EmitterToWorld().Apply({0, 0});
        havePos_ = true;
    }
    // Born with age 0 at the end of the emitter's path; Spawn ignores requests beyond
    // maxParticles.
    for (int i = 0; i < count; ++i) Spawn(0, 1);
}

void ParticleSystem::Spawn(float lead, float at) {
    if (int(particles_.size()) >= maxParticles) return;
    Particle p;
    Vec2 offset{0, 0};
    float dirDeg = direction;
    if (emitter == Emitter::Circle) {
        const float a = Random01() * 360.0f;
        // The square root spreads particles evenly over the area: half the radius encloses a
        // quarter of the disc, and a draw of 0.25 gives exactly half the radius.
        const float r = emitFromEdge ? emitterRadius : emitterRadius * std::sqrt(Random01());
        offset = FromAngle(a) * r;
        if (radial) dirDeg = a;
    } else if (emitter == Emitter::Rect) {
        offset = {(Random01() - 0.5f) * emitterSize.x, (Random01() - 0.5f) * emitterSize.y};
    }
    // spread is the full width of the cone: 60 means up to 30 degrees to either side.
    dirDeg += (Random01() - 0.5f) * spread;
    // Pick draws a number even when min equals max, so changing a range does not shift the draws
    // that follow it.
    const float speed = Pick(startSpeed);
    Vec2 vel = FromAngle(dirDeg) * speed;
    // The lower bound keeps age / lifetime defined when drawing.
    p.lifetime = std::max(1e-3f, Pick(startLifetime));
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.angularVelocity = Pick(angularVelocity);
    p.flutter = Random01() * 2 * kPi;
    p.flutterSpeed = 4 + Random01() * 6;
    // With four colours a draw of 0.74 gives 2.96, so index 2. The min guards against the product
    // rounding up to the size.
    p.color = startPalette.empty()
                  ? startColor
                  : startPalette[std::min(startPalette.size() - 1, size_t(Random01() * startPalette.size()))];
    if (worldSpace) {
        const Affine m = EmitterToWorld();
        // Along the emitter's path over this step, so fast emitters leave an even stream.
        const Vec2 base = Lerp(prevEmitterPos_, curEmitterPos_, at);
        p.position = base + m.ApplyVector(offset);
        const Vec2 rv = m.ApplyVector(vel);
        // Only the direction is taken from the emitter's matrix, so its scale changes the offset
        // but not the speed.
        p.velocity = rv.Normalized() * speed;
        p.rotation += m.RotationDeg();
    } else {
        p.position = offset;
        p.velocity = vel;
    }
    // The head start is a straight line; gravity, drag and sway act from the next Simulate on.
    p.position += p.velocity * lead;
    p.age = lead;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    dt *= simulationSpeed;
    if (dt < 0) dt = 0;
    // A system that is playing without particles goes on, because it may be waiting for its
    // children before it can finish.
    if (!playing_ && particles_.empty()) return;

    // Existing particles move first; the newborn of this step are placed by their share of it.
    const float keep = drag > 0 ? std::exp(-drag * dt) : 1.0f;
    // The exponential makes drag independent of the frame rate: with drag 2, two steps of 0.05 s
    // and one of 0.1 s both keep 0.819 of the velocity.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        // Sway shifts the position and leaves the velocity alone, so drag does not damp it.
        if (sway != 0) p.position.x += std::sin(p.flutter) * sway * dt;
        p.rotation += p.angularVelocity * dt;
        p.flutter += p.flutterSpeed * dt;
    }
    // remove_if keeps the order of the survivors, so the drawing order does not jump when a
    // particle dies.
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());

    if (playing_ && emitting_) {
        const Vec2 now = EmitterToWorld().Apply({0, 0});
        if (!havePos_) {
            lastEmitterPos_ = now;
            havePos_ = true;
        }
        prevEmitterPos_ = lastEmitterPos_;
        curEmitterPos_ = now;
        float step = dt;
        // Only the time left after the delay emits: 0.01 s of delay in a 0.016 s step leaves 0.006
        // s. While the delay uses up whole steps, lastEmitterPos_ still follows the emitter, so
        // that movement emits nothing later.
        if (delayLeft_ > 0) {
            const float used = std::min(delayLeft_, step);
            delayLeft_ -= used;
            step -= used;
        }
        // Walk the cycle in pieces so a loop boundary inside this step re-arms the bursts.
        float t = time_;
        for (int guard = 0; step > 0 && emitting_ && guard < 256; ++guard) {
            // With duration 1, t = 0.99 and a step of 0.03, the first piece is 0.01 and the next
            // 0.02, starting from 0.
            const float piece = std::min(step, duration - t);
            const float end = t + piece;
            for (size_t i = 0; i < bursts.size(); ++i) {
                const Burst& b = bursts[i];
                // Fires every repeat due by the end of this piece: time 0.5, interval 0.1 and 3
                // cycles give 0.5, 0.6 and 0.7. The counter prevents a second firing, and the
                // small tolerance catches a burst that falls on the boundary.
                while (burstFired_[i] < std::max(1, b.cycles) && b.time + burstFired_[i] * b.interval <= end + 1e-6f) {
                    const float at = b.time + burstFired_[i] * b.interval;
                    for (int k = 0; k < b.count && int(particles_.size()) < maxParticles; ++k)
                        Spawn(std::max(0.0f, end - at), 1);
                    // Counted even when the system was full, so a burst without room is lost, not
                    // postponed.
                    ++burstFired_[i];
                }
            }
            // The fraction carries over between steps: a rate of 10 adds 0.16 per 0.016 s, so the
            // seventh step reaches 1.12, emits one and keeps 0.12.
            emitCarry_ += std::max(0.0f, rateOverTime) * piece;
            // True only in the last piece of a step, so the distance travelled is counted once
            // even when the cycle wraps.
            if (rateOverDistance > 0 && piece == step)
                emitCarry_ += rateOverDistance * (now - prevEmitterPos_).Length();
            // A jump of the emitter (or a stall) cannot ask for more than the system can hold.
            emitCarry_ = std::min(emitCarry_, float(std::max(0, maxParticles)) + 1.0f);
            const int n = int(emitCarry_);
            emitCarry_ -= n;
            // Particles without room are dropped, as the carry has already been reduced by all n.
            const int room = std::min(n, std::max(0, maxParticles - int(particles_.size())));
            for (int k = 0; k < room; ++k) {
                // For n = 4 and a piece of 0.016 s, f runs 0.25, 0.5, 0.75, 1 and the ages are
                // 0.012, 0.008, 0.004 and 0.
                const float f = (k + 1.0f) / n;  // later ones are younger
                Spawn(piece * (1 - f), f);
            }
            step -= piece;
            t = end;
            if (t >= duration - 1e-6f) {
                // A cycle shorter than a millisecond does not loop. With duration 0 a single pass
                // fires the bursts due at time 0 and emission ends.
                if (loop && duration >= 1e-3f) {
                    t = 0;
                    std::fill(burstFired_.begin(), burstFired_.end(), 0);
                } else {
                    emitting_ = false;
                }
            }
        }
        time_ = t;
        lastEmitterPos_ = now;
    }
    // Comes last, as the callback and the stop action may change or remove the object.
    if (playing_ && !emitting_ && particles_.empty() && !IsAliveWithChildren()) Finish();
}

void ParticleSystem::Draw(DrawContext& ctx) {
    if (particles_.empty()) return;
    // World-space particles already include the object's transform from Spawn, so applying it
    // again would move them twice.
    const Affine m = worldSpace ? ctx.toScreen : ctx.toScreen * transform().WorldMatrix();
    if (shape == Shape::Texture) {
        int tw = 0, th = 0;
        SDL_Texture* tex = texture.empty() ? nullptr : ctx.textures.Find(texture, &tw, &th);
        if (!tex && !texture.empty()) tex = ctx.textures.Get(texture, &tw, &th);
        if (!tex) return;
        const float aspect = tw > 0 && th > 0 ? float(th) / float(tw) : 1.0f;
        for (const Particle& p : particles_) {
            const float t = p.age / p.lifetime;
            const float size = p.size * (sizeOverLifetime.empty() ? 1.0f : sizeOverLifetime.Evaluate(t));
            Color c = Multiply(Multiply(p.color, colorOverLifetime.Evaluate(t)), color);
            const Vec2 ux = m.ApplyVector(FromAngle(p.rotation));
            // The root of the determinant is the mean scale: factors of 2 and 8 give 4, so a
            // stretched object keeps the picture's proportions.
            const float px = size * std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
            if (c.a == 0 || px < 0.2f) continue;
            const Vec2 centre = m.Apply(p.position);
            ctx.painter.DrawTexture(tex, RectF::FromCenter(centre, {px, px * aspect}), c,
                                    std::atan2(ux.y, ux.x) / kDeg);
        }
        return;
    }
    MeshBatch batch;
    // Confetti changes its height as it flips, which the round masks cannot show.
    const bool stamps = shape != Shape::Confetti && ctx.painter.CanDrawMasks();
    for (const Particle& p : particles_) {
        if (stamps && DrawStamped(p, m, ctx, batch)) continue;
        DrawParticle(batch, p, m, ctx);
    }
    batch.Flush(ctx.painter, additive);
}

bool ParticleSystem::DrawStamped(const Particle& p, const Affine& m, DrawContext& ctx, MeshBatch& pending) {
    const float t = p.age / p.lifetime;
    const float size = p.size * (sizeOverLifetime.empty() ? 1.0f : sizeOverLifetime.Evaluate(t));
    const Color c = Multiply(Multiply(p.color, colorOverLifetime.Evaluate(t)), color);
    // True tells Draw that the particle is dealt with, here because nothing would be visible.
    if (c.a == 0 || size <= 0) return true;
    // The same axes as the triangles; masks take round shapes of a sprite's size only (no squash
    // or shear).
    const Vec2 ux = m.ApplyVector(FromAngle(p.rotation)) * (size * 0.5f);
    const Vec2 uy = m.ApplyVector(FromAngle(p.rotation + 90)) * (size * 0.5f);
    const float r = ux.Length();
    if (r < 0.15f) return true;
    // The axes must match in length and be square to each other within 0.1%: at r = 20, a second
    // axis of 20.2 is off by more than 0.02 and goes to triangles.
    if (r > 250.0f || std::fabs(uy.Length() - r) > 1e-3f * r || std::fabs(ux.Dot(uy)) > 1e-3f * r * r) return false;
    // Particles that could not be stamped wait in `pending`: they go first, keeping the order.
    pending.Flush(ctx.painter, additive);
    const Vec2 centre = m.Apply(p.position);
    Painter& painter = ctx.painter;
    const float tip = std::atan2(uy.y, uy.x) / kDeg;  // the first tip of a star points along uy
    switch (shape) {
        case Shape::SoftDot:
            // The layers, factors and colours match those in DrawParticle; change both together,
            // or the look will depend on the route taken.
            return ParticleStamps::Cone(painter, centre, r, c.Faded(0.45f), additive) &&
                   ParticleStamps::Cone(painter, centre, r * 0.5f, c, additive);
        case Shape::Star:
            return ParticleStamps::Star(painter, centre, r, tip, 5, 0.48f, c.Shaded(0.45f), c, r > 1.5f, additive);
        case Shape::Sparkle:
            return ParticleStamps::Cone(painter, centre, r * 0.55f, c.Faded(0.5f), additive) &&
                   ParticleStamps::Star(painter, centre, r, tip, 4, 0.16f, Color{255, 255, 255, c.a}, c, r > 1.5f,
                                        additive);
        case Shape::Confetti:
        case Shape::Texture:
            break;
    }
    return false;
}

void ParticleSystem::DrawParticle(MeshBatch& batch, const Particle& p, const Affine& m, DrawContext&) {
    const float t = p.age / p.lifetime;
    const float size = p.size * (sizeOverLifetime.empty() ? 1.0f : sizeOverLifetime.Evaluate(t));
    const Color c = Multiply(Multiply(p.color, colorOverLifetime.Evaluate(t)), color);
    if (c.a == 0 || size <= 0) return;
    const Vec2 centre = m.Apply(p.position);
    // Shape axes in pixels (handles the y flip, rotation and scale of the layer and object).
    const Vec2 ux = m.ApplyVector(FromAngle(p.rotation)) * (size * 0.5f);
    const Vec2 uy = m.ApplyVector(FromAngle(p.rotation + 90)) * (size * 0.5f);
    const float r = ux.Length();
    if (r < 0.15f) return;
    const Color clear = c.WithAlpha(0);
    // Maps shape coordinates, where 1 is half the particle's size, to pixels.
    auto at = [&](float x, float y) { return centre + ux * x + uy * y; };
    auto star = [&](int points, float inner, std::vector<Vec2>& out) {
        out.clear();
        for (int i = 0; i < points * 2; ++i) {
            // Starts at a quarter turn, so the first tip lies along uy, as DrawStamped assumes.
            const float a = kPi / 2 + kPi * float(i) / float(points);
            const float rr = i % 2 == 0 ? 1.0f : inner;
            out.push_back(at(std::cos(a) * rr, std::sin(a) * rr));
        }
    };
    std::vector<Vec2> outline;
    switch (shape) {
        case Shape::SoftDot:
            // A wide faint halo over a brighter core: reads as light, not as a flat disc.
            batch.RadialDisc(centre, r, c.Faded(0.45f), clear);
            batch.RadialDisc(centre, r * 0.5f, c, clear);
            break;
        case Shape::Star:
            star(5, 0.48f, outline);
            batch.Fan(centre, c.Shaded(0.45f), outline, c, r > 1.5f);
            break;
        case Shape::Sparkle:
            batch.RadialDisc(centre, r * 0.55f, c.Faded(0.5f), clear);
            star(4, 0.16f, outline);
            batch.Fan(centre, Color{255, 255, 255, c.a}, outline, c, r > 1.5f);
            break;
        case Shape::Confetti: {
            // A paper rectangle turning over: its height follows the flip, its back is darker.
            const float flip = std::cos(p.flutter);
            // The lower bound keeps paper seen edge-on as a thin strip, 0.044 of the half-width,
            // instead of vanishing.
            const float h = 0.55f * std::max(0.08f, std::fabs(flip));
            const Color face = flip >= 0 ? c : c.Shaded(-0.18f);
            outline = {at(-1, -h), at(1, -h), at(1, h), at(-1, h)};
            batch.Fan(centre, face, outline, face, true);
            break;
        }
        // Draw handles textures itself and returns before it gets here.
        case Shape::Texture:
            break;
    }
}

}  // namespace qb
