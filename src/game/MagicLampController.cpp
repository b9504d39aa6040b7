/*
 * Plays a timed reveal when the component starts: Start puts the animator, smoke and genie in
 * their off state, then a coroutine enables the animator, waits out the clip, shows the smoke and,
 * four seconds later, the genie.
 */
#include "game/MagicLampController.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace qb {

void MagicLampController::Start() {
    if (Animator* a = genieLampAnimator.get()) a->SetEnabled(false);
    if (GameObject* g = genieSmoke.get()) g->SetActive(false);
    if (GameObject* g = genie.get()) g->SetActive(false);
    StartRoutine(Shake());
}

Routine MagicLampController::Shake() {
    if (Animator* a = genieLampAnimator.get()) a->SetEnabled(true);
    // Without a clip the wait is zero seconds.
    co_await WaitForSeconds(genieShakeClip ? genieShakeClip->length : 0.0);
    if (GameObject* g = genieSmoke.get()) g->SetActive(true);
    co_await WaitForSeconds(4.0);
    if (GameObject* g = genie.get()) g->SetActive(true);
}

}  // namespace qb
