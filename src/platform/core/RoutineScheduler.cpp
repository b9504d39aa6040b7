/*
 * Runs coroutines in step with the frame loop. The wait functions turn a delay into a WaitState
 * with an absolute deadline and the current frame number; Start runs a routine up to its first
 * wait and keeps it in a slot. Resume walks the slots once per phase, asks Ready about the
 * innermost routine's wait and lets Drive carry on from there. Stopping only marks slots dead;
 * they leave the vector at the end of the outermost Resume, so indexes held by a pass in progress
 * stay valid.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/Log.h"

#include <algorithm>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace qb {

namespace {
// Notes the frame in which the wait begins. Ready compares it with the current frame, which is why
// even a wait of 0 seconds lasts until a later frame.
WaitState Make(WaitKind kind, double until = 0) {
    WaitState w;
    w.kind = kind;
    w.until = until;
    w.frame = Engine::Exists() ? Engine::Get().time().frameCount : 0;
    return w;
}
}  // namespace

// Stores a deadline, not a duration: 0.3 seconds asked for at game time 12.0 gives `until` 12.3.
// Without an engine the clock counts as 0.
detail::WaitAwaiter WaitForSeconds(double seconds) {
    double now = Engine::Exists() ? Engine::Get().time().time : 0;
    return {Make(WaitKind::Seconds, now + seconds)};
}
detail::WaitAwaiter WaitRealtime(double seconds) {
    double now = Engine::Exists() ? Engine::Get().time().realtimeSinceStartup : 0;
    return {Make(WaitKind::Realtime, now + seconds)};
}
detail::WaitAwaiter NextFrame() { return {Make(WaitKind::NextFrame)}; }
detail::WaitAwaiter EndOfFrame() { return {Make(WaitKind::EndOfFrame)}; }
detail::WaitAwaiter WaitForFixedStep() { return {Make(WaitKind::FixedStep)}; }
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    WaitState w = Make(WaitKind::Until);
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineScheduler::Activity RoutineScheduler::Pending(const Time& time) const {
    Activity a;
    a.nextWake = std::numeric_limits<double>::infinity();
    for (const Slot& s : slots_) {
        if (s.dead) continue;
        Routine::Handle h = Innermost(s.root);
        const WaitState& w = h.promise().wait;
        switch (w.kind) {
            case WaitKind::Seconds:
                // An overdue wait counts as 0: a deadline of 5.5 gives 0.3 at time 5.2, and 0 at
                // time 6.0.
                a.nextWake = std::min(a.nextWake, std::max(0.0, w.until - time.time));
                break;
            case WaitKind::Realtime:
                a.nextWake = std::min(a.nextWake, std::max(0.0, w.until - time.realtimeSinceStartup));
                break;
            case WaitKind::Until:
                a.polling = true;
                break;
            default:
                // These waits carry no deadline to sleep towards, so the loop has to keep running
                // frames.
                a.everyFrame = true;
                break;
        }
    }
    return a;
}

void RoutineScheduler::Clear() {
    // The slots are moved out first, so a destructor in a routine's frame that calls Stop or
    // StopAll does not touch the vector being walked.
    auto slots = std::move(slots_);
    slots_.clear();
    for (auto& s : slots)
        if (!s.dead) DestroyChain(s.root);
}

// Follows the child links to the routine that is really suspended: if A awaits B and B awaits C,
// the result is C. Drive clears a link before its child's handle could be followed again.
Routine::Handle RoutineScheduler::Innermost(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

void RoutineScheduler::DestroyChain(Routine::Handle root) {
    // Children first: a parent's frame may refer to the child it awaits.
    std::vector<Routine::Handle> chain;
    // All handles are collected before any is destroyed, because each child link lives in a
    // promise that goes away with its frame.
    for (Routine::Handle h = root; h; h = h.promise().child) chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

// Resumes the innermost routine and keeps going until something has to wait. If A awaits B, B
// starts at once; when B ends, its frame is destroyed and A continues in the same call.
bool RoutineScheduler::Drive(Routine::Handle root) {
    Routine::Handle h = Innermost(root);
    for (;;) {
        h.resume();
        // An exception ends only the routine that threw it. It is logged here and not passed on,
        // so an awaiting parent continues as if the child had returned normally.
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Routine failed: ") + ex.what());
            } catch (...) {
                Log::Error("Routine failed");
            }
            h.promise().error = nullptr;
        }
        if (!h.done()) {
            if (h.promise().wait.kind == WaitKind::Child) {
                h = h.promise().child;  // start the awaited routine at once
                continue;
            }
            return true;
        }
        // Read before destroy(), which frees the promise holding it. The parent's Routine object
        // gave up ownership in await_suspend, so the frame is not destroyed twice.
        Routine::Handle parent = h.promise().parent;
        h.destroy();
        if (!parent) return false;
        parent.promise().child = {};
        h = parent;  // the parent goes on in the same step
    }
}

// Returns 0 for an empty routine. One that finishes during its first run still gets an id, but no
// slot, so a later Stop with that id finds nothing.
RoutineId RoutineScheduler::Start(Component* owner, Routine routine, const Time&) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    RoutineId id = nextId_++;
    ++resumeDepth_;
    bool alive = Drive(h);
    --resumeDepth_;
    if (alive) slots_.push_back({id, Handle<Component>(owner), owner, h});
    return id;
}

void RoutineScheduler::Kill(Slot& s) {
    if (s.dead) return;
    // Set before the chain is destroyed, so a destructor in it that stops the same routine returns
    // at once.
    s.dead = true;
    // A routine that stops itself is destroyed once it has suspended.
    if (s.running)
        s.destroyLater = true;
    else
        DestroyChain(s.root);
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& s : slots_)
        if (s.id == id) Kill(s);
}

// Compares the raw address without following it, so it still matches when the owner's handle
// already reads as null.
void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& s : slots_)
        if (s.ownerRaw == owner) Kill(s);
}

bool RoutineScheduler::Ready(const WaitState& w, WaitKind phase, const Time& t) const {
    switch (w.kind) {
        case WaitKind::FixedStep:
            return phase == WaitKind::FixedStep;
        case WaitKind::EndOfFrame:
            return phase == WaitKind::EndOfFrame;
        case WaitKind::Child:
            return false;
        default:
            break;
    }
    // The remaining kinds resume only in the NextFrame phase and in a later frame: a wait begun in
    // frame 10 is first considered in frame 11.
    if (phase != WaitKind::NextFrame || t.frameCount <= w.frame) return false;
    switch (w.kind) {
        case WaitKind::Seconds:
            // The small tolerance keeps rounding in the summed clock from costing an extra frame.
            return t.time >= w.until - 1e-9;
        case WaitKind::Realtime:
            return t.realtimeSinceStartup >= w.until - 1e-9;
        case WaitKind::Until:
            // An empty predicate counts as met; calling it would throw std::bad_function_call.
            return !w.predicate || w.predicate();
        default:
            return true;
    }
}

void RoutineScheduler::Resume(WaitKind phase, const Time& time) {
    ++resumeDepth_;
    // Routines started while resuming wait for the next pass.
    size_t count = slots_.size();
    for (size_t i = 0; i < count && i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.dead) continue;
        Component* owner = s.owner.get();
        // Disabling or deactivating the owner ends its routines instead of pausing them; enabling
        // it again does not bring them back.
        if (!owner || owner->IsDestroying() || !owner->isActiveAndEnabled()) {
            s.dead = true;
            DestroyChain(s.root);
            continue;
        }
        Routine::Handle inner = Innermost(s.root);
        if (!Ready(inner.promise().wait, phase, time)) continue;
        Routine::Handle root = s.root;
        s.running = true;
        bool alive = Drive(root);
        // `s` may be stale: Drive can start routines that grow the vector.
        Slot& after = slots_[i];
        after.running = false;
        // When Drive returns false it has already destroyed the frames, so the slot only needs
        // marking.
        if (!alive)
            after.dead = true;
        else if (after.destroyLater)
            DestroyChain(root);
    }
    --resumeDepth_;
    // Only the outermost pass erases, since a nested one would shift the slots under the index of
    // the pass around it.
    if (resumeDepth_ == 0) std::erase_if(slots_, [](const Slot& s) { return s.dead; });
}

}  // namespace qb
