#pragma once

namespace qb {

class GameObject;
class ParticleSystem;

// Ready-made effects. Each adds a configured ParticleSystem to `obj` (some add child objects
// with extra layers) and returns the main one; sizes are in canvas units. Fields can be adjusted
// before the first frame, e.g. `playOnAwake` or `stopAction`.
class ParticlePresets {
public:
    // Golden twinkles around a coin as it lands (one short shot).
    static ParticleSystem* CoinSparkle(GameObject* obj);
    // Paper confetti blown upwards that flutters down (level won).
    static ParticleSystem* ConfettiBurst(GameObject* obj);
    // A ring of stars flying out with a flash and glitter (a star filled).
    static ParticleSystem* StarBurst(GameObject* obj);
    // A soft glowing trail left behind a moving object (loops; world space).
    static ParticleSystem* SoftGlowTrail(GameObject* obj);
};

}  // namespace qb
