#pragma once
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace qb {

class Component;
struct Time;

// Drives the routines of all components. Each routine belongs to a component and is resumed at the
// phase of the frame its wait names; it ends with its owner.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineId Start(Component* owner, Routine routine, const Time& time);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    // Resumes the routines whose wait is over. `phase` is NextFrame (after Update), FixedStep or
    // EndOfFrame.
    void Resume(WaitKind phase, const Time& time);
    size_t Count() const { return slots_.size(); }
    // What the routines ask of the frame loop: whether one waits for the next frame or step
    // (`everyFrame`), one polls a condition (`polling`), and the seconds until the first timed
    // wait ends (infinity when none).
    struct Activity {
        bool everyFrame = false;
        bool polling = false;
        double nextWake = 0;
    };
    Activity Pending(const Time& time) const;
    void Clear();

private:
    struct Slot {
        RoutineId id;
        Handle<Component> owner;
        const Component* ownerRaw;
        Routine::Handle root;
        bool dead = false;
        bool running = false;
        bool destroyLater = false;
    };
    // Runs the innermost routine of a slot and unwinds finished children. Returns false when the
    // whole routine has ended.
    bool Drive(Routine::Handle root);
    static Routine::Handle Innermost(Routine::Handle h);
    static void DestroyChain(Routine::Handle root);
    void Kill(Slot& s);
    bool Ready(const WaitState& w, WaitKind phase, const Time& time) const;

    std::vector<Slot> slots_;
    RoutineId nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace qb
