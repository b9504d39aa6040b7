/*
 * Moves to a given point, plays the strike sound and shows the effect object for showTime seconds;
 * Start hides that object at first, and a strike counter decides which timer may hide it again.
 */
#include "game/TunderLightTarget.h"

#include "platform/core/GameObject.h"
#include "platform/fx/ParticleSystem.h"
#include "ui/Sound.h"
#include "ui/Timer.h"

namespace qb {

void TunderLightTarget::Awake() {
    if (!instance) instance = this;
}

void TunderLightTarget::OnDestroy() {
    if (instance == this) instance.reset();
}

void TunderLightTarget::Start() {
    if (GameObject* t = tunder.get()) t->SetActive(false);
}

void TunderLightTarget::SetTargetPossition(Vec3 p) {
    temp = {p.x, p.y, 0};
    transform().SetPosition(temp);
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::tunderLight, 1.0f);
    GameObject* t = tunder.get();
    if (!t) return;
    t->SetActive(true);
    if (auto* fx = t->GetComponent<ParticleSystem>()) fx->Play();
    int shot = ++shot_;
    // A handle, because the object may be destroyed before the timer fires.
    Handle<GameObject> h(t);
    Timer::Schedule(this, showTime, [this, h, shot] {
        if (h && shot == shot_) h->SetActive(false);
    });
}

}  // namespace qb
