#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class ParticleSystem;

// Scene singleton owning the coin collect effect.
class RubyManager : public Component {
public:
    static inline Handle<RubyManager> instance;
    Handle<ParticleSystem> collectParticle;  // scene setting

    void Awake() override;
    void OnDestroy() override;
    // Plays the collect effect from its start (bound to a scene event).
    void PlayCollectParticle();
};

}  // namespace qb
