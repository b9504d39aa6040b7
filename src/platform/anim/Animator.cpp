/*
 * Runs the state machine that chooses a clip and poses the object with it. Each frame Update hands
 * a time step to Step, which enters the default state if needed, takes a pending transition,
 * advances the state time, fires the clip events passed, follows further transitions and finally
 * samples the pose. States refer to each other by name and are looked up on use, so transitions
 * may be added before their target states. Enter is the one place where a state begins, and it
 * also resets the range from which events are fired.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace qb {

namespace {
const std::string kNone;
}

// Reusing a name replaces the clip and speed in place, and the state keeps its position. The
// returned reference points into a vector, so adding another state can invalidate it; finish
// adjusting it first.
Animator::State& Animator::AddState(const std::string& name, AnimationClip clip, float stateSpeed) {
    for (State& s : states_)
        if (s.name == name) {
            s.clip = std::move(clip);
            s.speed = stateSpeed;
            return s;
        }
    if (defaultState_.empty()) defaultState_ = name;
    states_.push_back({name, std::move(clip), stateSpeed});
    return states_.back();
}

Animator::Transition& Animator::AddTransition(const std::string& from, const std::string& to,
                                              const std::string& trigger, bool hasExitTime, float exitTime) {
    transitions_.push_back({from, to, trigger, hasExitTime, exitTime, false});
    return transitions_.back();
}

Animator::Transition& Animator::AddExitTransition(const std::string& from, const std::string& to, float exitTime) {
    transitions_.push_back({from, to, "", true, exitTime, false});
    return transitions_.back();
}

Animator::Transition& Animator::AddAnyStateTransition(const std::string& to, const std::string& trigger) {
    transitions_.push_back({"", to, trigger, false, 1, false});
    return transitions_.back();
}

void Animator::SetupDialog(AnimationClip open, AnimationClip close, AnimationClip idle) {
    AddState("Idle", std::move(idle));
    AddState("Open", std::move(open));
    AddState("Close", std::move(close));
    // AddState picks a default only when none is set, so this makes Idle the default even if
    // states were added earlier.
    SetDefaultState("Idle");
    AddExitTransition("Open", "Idle");
    AddTransition("Open", "Close", "hide");
    AddTransition("Idle", "Close", "hide");
    // "show" always (re)starts the opening, so a trigger set while opening cannot linger.
    AddAnyStateTransition("Open", "show").canTransitionToSelf = true;
}

const Animator::State* Animator::FindState(const std::string& name) const {
    for (const State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const Animator::State* Animator::Current() const { return FindState(current_); }

void Animator::EnsureStarted() {
    if (started_) return;
    // Set before entering, so a callback from Enter that calls Step does not enter the default
    // state again.
    started_ = true;
    if (current_.empty() && FindState(defaultState_)) Enter(defaultState_, 0, 0);
}

const std::string& Animator::GetCurrentStateName() const {
    if (!current_.empty()) return current_;
    // Before the first step nothing has been entered yet, so the default state is reported if it
    // exists.
    return FindState(defaultState_) ? defaultState_ : kNone;
}

float Animator::GetClipLength(const std::string& stateName) const {
    const State* s = FindState(stateName);
    return s ? s->clip.Length() : 0.0f;
}

float Animator::normalizedTime() const {
    const State* s = Current();
    if (!s) return 0;
    const float len = s->clip.Length();
    return len > 0 ? stateTime_ / len : 1.0f;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    const State* s = FindState(stateName);
    if (!s) return;
    started_ = true;
    const float t = normalizedTime * s->clip.Length();
    // Events before the starting point are skipped: starting a 2 second clip at 0.5 sets the state
    // time to 1 and fires events from 1 on. An unknown name leaves the current state untouched.
    Enter(stateName, t, t);
}

void Animator::Enter(const std::string& name, float time, float eventsFrom) {
    current_ = name;
    stateTime_ = time;
    eventFrom_ = eventsFrom;
    // Lets an event exactly at the starting time fire on the next FireEvents call; later ranges
    // exclude their lower end so no event fires twice.
    eventInclusive_ = true;
    Sample();
    if (onStateEnter) onStateEnter(name);
}

bool Animator::TryTransition() {
    const State* cur = Current();
    if (!cur) return false;
    const float len = cur->clip.Length();
    const float norm = len > 0 ? stateTime_ / len : 1.0f;
    auto check = [&](const Transition& t) {
        if (!t.trigger.empty() && !GetTrigger(t.trigger)) return false;
        if (t.from.empty() && t.to == current_ && !t.canTransitionToSelf) return false;
        // Exit-time transitions fire once the threshold is reached; in a zero-length state at once.
        if (t.hasExitTime && norm < t.exitTime) return false;
        // A transition to an unknown state is passed over and its trigger stays set.
        return FindState(t.to) != nullptr;
    };
    // The first pass looks at transitions from any state, the second at those from the current
    // state.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Transition& t : transitions_) {
            if ((pass == 0) != t.from.empty()) continue;
            if (pass == 1 && t.from != current_) continue;
            if (!check(t)) continue;
            if (!t.trigger.empty()) triggers_.erase(t.trigger);
            // Time past an exit threshold carries into the next state so chains keep their rhythm.
            Sample();  // the state's pose at the moment it is left (an ending clip reaches its end)
            float carry = 0;
            // With a 2 second clip, exit time 1 and state time 2.3, the next state starts at 0.3.
            // Its events are still counted from 0, so those within the carried time are not lost.
            if (t.hasExitTime && len > 0) carry = std::max(0.0f, stateTime_ - t.exitTime * len);
            Enter(t.to, carry, 0);
            return true;
        }
    }
    return false;
}

void Animator::Step(float dt) {
    EnsureStarted();
    const State* cur = Current();
    if (!cur) return;
    // Triggers set since the last step act before time moves on.
    if (TryTransition()) cur = Current();
    stateTime_ += dt * speed * cur->speed;
    // Runs before the exit checks below, so events near the end of a clip fire before its state is
    // left.
    FireEvents();
    // Several zero-length or short states may pass in one step; bounded to stay safe from cycles.
    for (int hops = 0; hops < 8 && TryTransition(); ++hops) FireEvents();
    Sample();
}

void Animator::FireEvents() {
    const State* s = Current();
    const float from = eventFrom_, to = stateTime_;
    const bool inclusive = eventInclusive_;
    // The range is moved on before any callback runs, so a callback that steps the animator does
    // not fire the same events again. When time runs backwards, nothing fires.
    eventFrom_ = to;
    eventInclusive_ = false;
    if (!s || s->clip.events.empty() || to < from) return;
    const float len = s->clip.Length();
    auto inRange = [&](float at) { return (inclusive ? at >= from : at > from) && at <= to; };
    // Collected first: a callback may change the animator (even add states).
    std::vector<std::function<void()>> due;
    for (const auto& e : s->clip.events) {
        if (!e.fn) continue;
        if (!s->clip.loop || len <= 0) {
            if (inRange(e.time)) due.push_back(e.fn);
            continue;
        }
        // k counts rounds of the loop. For length 1, an event at 0.25 and a step from 0.9 to 2.3,
        // round 0 is out of range, and rounds 1 and 2 fire at 1.25 and 2.25.
        for (float k = std::max(0.0f, std::floor((from - e.time) / len)); k * len + e.time <= to; ++k)
            if (inRange(k * len + e.time)) due.push_back(e.fn);
    }
    const std::string state = current_;
    for (auto& fn : due) {
        fn();
        if (current_ != state) break;  // the callback moved the animator on
    }
}

void Animator::Sample() {
    const State* s = Current();
    if (!s || !gameObject()) return;
    s->clip.Sample(*gameObject(), s->clip.LocalTime(stateTime_));
}

void Animator::OnEnable() {
    // The first enable changes nothing, so a state played beforehand survives. After a disable,
    // the state and triggers are cleared, and the default state is entered on the next step.
    if (!wasDisabled_ || keepStateOnDisable) return;
    wasDisabled_ = false;
    started_ = false;
    current_.clear();
    triggers_.clear();
}

void Animator::OnDisable() { wasDisabled_ = true; }

float Animator::AmbientRate() const {
    const State* s = Current();
    // Tests the clip's explicit length, so a looping clip timed only by its keys reports 0, as
    // does an animator with any transition.
    return transitions_.empty() && s && s->clip.loop && s->clip.length > 0 ? kSceneryRate : 0.0f;
}

void Animator::Update() {
    const Time& t = Engine::Get().time();
    Step(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

}  // namespace qb
