#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/fx/ColorGradient.h"
#include "platform/render/Graphic.h"

namespace qb {

class MeshBatch;

// Particles drawn as soft dots, stars, sparkles, confetti or a texture. Emits in bursts and/or
// continuously (per second, or per unit the emitter travels) for `duration` seconds, once or in a
// loop. Randomness comes from `randomSeed`, re-applied by every Play(), so the same setup gives the
// same particles run after run.
//
// Units are those of the object's layer (canvas units under a screen canvas). Particles live in the
// object's local space and move with it, or with `worldSpace` in world space so they stay behind a
// moving emitter (trails). Angles are degrees, counter-clockwise, 0 = right, 90 = up.
class ParticleSystem : public Graphic {
public:
    enum class Shape { SoftDot, Star, Sparkle, Confetti, Texture };
    enum class Emitter { Point, Circle, Rect };
    enum class StopAction { None, Disable, Destroy, Callback };

    // A value picked uniformly in [min, max].
    struct Range {
        float min = 0, max = 0;
        Range() = default;
        Range(float v) : min(v), max(v) {}
        Range(float lo, float hi) : min(lo), max(hi) {}
    };
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 10;
        int cycles = 1;
        float interval = 0.1f;
    };
    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1;
        float size = 1, rotation = 0, angularVelocity = 0;
        float flutter = 0, flutterSpeed = 0;  // confetti flip phase (radians) and rate
        Color color;
    };

    // Main.
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0;
    Range startLifetime{1};
    Range startSpeed{100};
    Range startSize{30};  // diameter (units)
    Range startRotation{0};
    Range angularVelocity{0};  // degrees per second
    Color startColor{255, 255, 255, 255};
    // When not empty, each particle takes one of these at random instead of startColor.
    std::vector<Color> startPalette;
    // Multipliers over the particle's life (0 at birth, 1 at death); empty means constant.
    ColorGradient colorOverLifetime;
    AnimationCurve sizeOverLifetime;
    Vec2 gravity{0, 0};  // units/s²
    float drag = 0;      // velocity lost per second, as a fraction
    float sway = 0;      // sideways drift (units/s) swinging with the flutter (falling paper)

    // Emission.
    float rateOverTime = 10;
    float rateOverDistance = 0;  // particles per unit the emitter moves
    std::vector<Burst> bursts;
    int maxParticles = 500;

    // Where and which way particles start.
    Emitter emitter = Emitter::Point;
    float emitterRadius = 0;    // Circle
    Vec2 emitterSize{0, 0};     // Rect
    bool emitFromEdge = false;  // Circle: on the rim only
    bool radial = false;        // Circle: direction away from the centre instead of `direction`
    float direction = 90;
    float spread = 360;  // width of the direction cone

    // Look.
    Shape shape = Shape::SoftDot;
    // For Shape::Texture: the name of a generated texture (TextureCache::Generate) or an image path.
    std::string texture;
    bool additive = false;  // colours add up to light

    // Simulation.
    bool worldSpace = false;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    std::uint32_t randomSeed = 1;
    // Give every Play() a fresh seed from a global sequence (still the same run to run).
    bool autoRandomSeed = false;
    StopAction stopAction = StopAction::None;
    // Called once the system has finished (stopped and every particle gone), whatever stopAction.
    std::function<void()> onStopped;

    ParticleSystem();
    ~ParticleSystem() override;

    // Restarts the cycle (a running system starts over; living particles stay). With children,
    // the particle systems on child objects do the same, so a layered effect acts as one.
    void Play(bool withChildren = true);
    // Stops emitting; the particles alive live on unless `clear`.
    void Stop(bool clear = false, bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits that many particles now, whether playing or not.
    void Emit(int count);
    // Moves the system on by dt seconds (before simulationSpeed). Update calls it every frame.
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool IsAlive() const { return isEmitting() || !particles_.empty(); }
    // Alive itself or any particle system on a child object.
    bool IsAliveWithChildren() const;
    int particleCount() const { return int(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override { wasDisabled_ = true; }
    void Update() override;
    void Draw(DrawContext& ctx) override;
    // Idle (nothing alive, nothing to emit) it draws nothing.
    bool StaticContent() const override { return !IsAlive(); }
    // A looping emitter is scenery (bubbles, sparkles); a burst plays at the full rate.
    float AmbientRate() const override { return loop && isEmitting() ? kSceneryRate : 0.0f; }

private:
    float Random01();
    float Pick(const Range& r) { return r.min + (r.max - r.min) * Random01(); }
    Affine EmitterToWorld() const;
    // One new particle; `lead` seconds of its life have passed already, `at` in 0..1 places it
    // along the emitter's path over this step (world space).
    void Spawn(float lead, float at);
    // Ends the run once this system and its child systems are done (stop action, onStopped).
    void Finish();
    template <class F>
    void ForChildren(F&& fn) const;
    void DrawParticle(MeshBatch& batch, const Particle& p, const Affine& m, DrawContext& ctx);
    // Draws the particle from cached masks (the headless screen); false when it must be drawn
    // as triangles. Triangles still in `pending` are drawn first.
    bool DrawStamped(const Particle& p, const Affine& m, DrawContext& ctx, MeshBatch& pending);

    std::vector<Particle> particles_;
    std::vector<int> burstFired_;
    std::uint64_t rng_ = 1;
    float time_ = 0;
    float delayLeft_ = 0;
    float emitCarry_ = 0;
    Vec2 lastEmitterPos_, prevEmitterPos_, curEmitterPos_;
    bool havePos_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    bool startedOnce_ = false;
    bool wasDisabled_ = false;
};

}  // namespace qb
