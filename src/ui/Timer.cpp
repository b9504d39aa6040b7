/*
 * Starts a routine on the owner that waits and then runs the task; an empty task is skipped and a
 * null owner throws.
 */
#include "ui/Timer.h"

#include <stdexcept>

#include "platform/core/Component.h"

namespace qb {

namespace {
Routine WaitThenRun(float delay, Timer::Task task) {
    co_await WaitForSeconds(delay);
    if (task) task();
}
}  // namespace

void Timer::Schedule(Component* owner, float delay, Task task) {
    if (!owner) throw std::invalid_argument("Timer.Schedule needs an owner");
    owner->StartRoutine(WaitThenRun(delay, std::move(task)));
}

}  // namespace qb
