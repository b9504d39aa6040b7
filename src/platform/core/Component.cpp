/*
 * Passes a component's enabling and its routines on to the one engine, which delivers OnEnable and
 * OnDisable and holds the running routines.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace qb {

Component::~Component() { Kill(); }

Transform& Component::transform() const { return gameObject_->transform; }
const std::string& Component::name() const { return gameObject_->name; }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only the flag is stored; Activate reads it when the object becomes
    // active.
    if (!Engine::Exists() || !gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (on)
        Engine::Get().Activate(this);
    else
        Engine::Get().Deactivate(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) {
    // Returns 0 without starting anything when the component is off or being destroyed.
    if (!isActiveAndEnabled() || destroying_) return 0;
    Engine& e = Engine::Get();
    return e.routines().Start(this, std::move(routine), e.time());
}

void Component::StopRoutine(RoutineId id) { Engine::Get().routines().Stop(id); }

void Component::StopAllRoutines() {
    if (Engine::Exists()) Engine::Get().routines().StopAll(this);
}

}  // namespace qb
