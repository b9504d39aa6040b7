/*
 * Hides the background and buttons, waits out the animation in real time and destroys the
 * tutorial.
 */
#include "navigation/HandTutorialController.h"

#include "platform/core/Engine.h"

namespace qb {

void HandTutorialController::Awake() {
    if (GameObject* g = bg.get()) g->SetActive(false);
    if (GameObject* g = buttonsHolder.get()) g->SetActive(false);
    StartRoutine(Run());
}

Routine HandTutorialController::Run() {
    // A clip of 1 s gives 2.37 s.
    co_await WaitRealtime(kPlays * handAnim.Length());
    co_await NextFrame();
    // Without a `mainTutorial` it removes its own object.
    GameObject* target = mainTutorial ? mainTutorial.get() : gameObject();
    Engine::Get().Destroy(target);
}

}  // namespace qb
