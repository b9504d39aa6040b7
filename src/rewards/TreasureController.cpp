/*
 * Starts the treasure's effect and motion through a shared instance. The first controller to wake
 * takes the handle and releases it when destroyed; Burst skips a part whose handle is empty.
 */
#include "rewards/TreasureController.h"

#include "platform/fx/ParticleSystem.h"

namespace qb {

void TreasureController::Awake() {
    if (!instance) instance = this;
}

void TreasureController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void TreasureController::Burst() {
    if (ParticleSystem* fx = treasureFx.get()) fx->Play();
    if (Component* c = linearComponent.get()) c->SetEnabled(true);
}

}  // namespace qb
