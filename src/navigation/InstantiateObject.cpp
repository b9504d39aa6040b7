/*
 * Waits `delayTime`, then copies the template in a loop until the repeat settings end it.
 */
#include "navigation/InstantiateObject.h"

#include "platform/Log.h"

namespace qb {

void InstantiateObject::Start() {
    // Refused because the loop would have no pause between copies.
    if (repeat && gapTime == 0) {
        Log::Info("You must set gap time between each repeat.");
        return;
    }
    StartRoutine(Run());
}

Routine InstantiateObject::Run() {
    co_await WaitForSeconds(delayTime);
    while (true) {
        if (gameObj) {
            GameObject* copy = Engine::Get().Instantiate(gameObj, isChild ? gameObject() : nullptr);
            copy->transform.SetPosition(transform().position());
            // A child already turns with its parent, so it gets no rotation of its own.
            copy->transform.localRotation = isChild ? 0.f : transform().localRotation;
            copy->transform.localScale = Vec3::One();
        }
        ++made;
        if (!repeat) break;
        co_await WaitForSeconds(gapTime);
        // `numRepeat` counts the copies after the first: 2 makes three in all.
        if (!infinity && made >= numRepeat + 1) break;
    }
}

}  // namespace qb
