/*
 * Keeps a shared handle to the latest manager to wake and restarts its collect effect on request.
 */
#include "progress/RubyManager.h"

#include "platform/fx/ParticleSystem.h"

namespace qb {

void RubyManager::Awake() { instance = this; }

void RubyManager::OnDestroy() {
    // Another manager may have taken the handle since.
    if (instance.get() == this) instance.reset();
}

void RubyManager::PlayCollectParticle() {
    ParticleSystem* p = collectParticle.get();
    if (!p) return;
    p->Stop(true);
    p->Play();
}

}  // namespace qb
