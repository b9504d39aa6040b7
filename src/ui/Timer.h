#pragma once
#include <functional>

namespace qb {

class Component;

// Runs a task after a delay in game time. The wait lives in a routine of the owner component, so
// the task is dropped when the owner is destroyed or disabled first. Never runs before returning.
class Timer {
public:
    using Task = std::function<void()>;
    static void Schedule(Component* owner, float delay, Task task);
};

}  // namespace qb
