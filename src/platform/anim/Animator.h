#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace qb {

// A small state machine that poses its object from animation clips. Each state plays one clip;
// transitions move to another state when a trigger is set, when the state's clip reaches its exit
// time, or both. The first state added is the default state, entered when the animator first runs
// and again whenever its object is re-enabled (unless `keepStateOnDisable`).
//
// Triggers stay set until a transition uses them (or ResetTrigger); transitions from the current
// state are checked in the order they were added, "any state" transitions first.
class Animator : public Component {
public:
    struct State {
        std::string name;
        AnimationClip clip;
        float speed = 1;
    };
    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::string trigger;  // empty: exit time only
        bool hasExitTime = false;
        float exitTime = 1;  // normalized time of the source state
        // An "any state" transition into its own target normally does not restart it.
        bool canTransitionToSelf = false;
    };

    float speed = 1;
    bool useUnscaledTime = false;
    bool keepStateOnDisable = false;
    // Called with the state's name every time a state is entered (also the default state).
    std::function<void(const std::string&)> onStateEnter;

    State& AddState(const std::string& name, AnimationClip clip, float stateSpeed = 1);
    // Trigger transition; with hasExitTime it also waits for the exit time.
    Transition& AddTransition(const std::string& from, const std::string& to, const std::string& trigger,
                              bool hasExitTime = false, float exitTime = 1);
    // Transition when the source state's normalized time reaches exitTime (1 = clip end).
    Transition& AddExitTransition(const std::string& from, const std::string& to, float exitTime = 1);
    Transition& AddAnyStateTransition(const std::string& to, const std::string& trigger);
    void SetDefaultState(const std::string& name) { defaultState_ = name; }

    // A window's states: "Idle" (the default, still), "show" plays "Open" (the show clip) which runs
    // back into "Idle"; "hide" leads to "Close" (the hide clip, which holds its last pose); "show"
    // restarts "Open" from any state. Call Step(0) right after setting "show" to pose the first
    // frame of the opening at once.
    void SetupDialog(AnimationClip open = AnimationClip::PopIn(), AnimationClip close = AnimationClip::PopOut(),
                     AnimationClip idle = AnimationClip::Hold());

    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool GetTrigger(const std::string& name) const { return triggers_.count(name) > 0; }

    // Enters the state at once (from normalizedTime of its clip) and poses the object.
    void Play(const std::string& stateName, float normalizedTime = 0);
    const std::string& GetCurrentStateName() const;
    bool IsInState(const std::string& stateName) const { return GetCurrentStateName() == stateName; }
    bool HasState(const std::string& stateName) const { return FindState(stateName) != nullptr; }
    // Seconds of the state's clip; 0 for an unknown state.
    float GetClipLength(const std::string& stateName) const;
    // Time in the current state over its clip length; keeps growing past 1 (loops count up).
    float normalizedTime() const;
    float stateTime() const { return stateTime_; }
    const std::vector<State>& states() const { return states_; }

    // Moves the animator on by dt seconds (before speed factors). Update calls it every frame.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // An animator that only loops one clip forever is scenery (bobbing, twinkling).
    float AmbientRate() const override;

private:
    const State* FindState(const std::string& name) const;
    const State* Current() const;
    void EnsureStarted();
    void Enter(const std::string& name, float time, float eventsFrom);
    // Clip events between the last point reached and the current state time.
    void FireEvents();
    bool TryTransition();
    void Sample();

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::set<std::string> triggers_;
    std::string defaultState_;
    std::string current_;
    float stateTime_ = 0;
    float eventFrom_ = 0;
    bool eventInclusive_ = true;
    bool started_ = false;
    bool wasDisabled_ = false;
};

}  // namespace qb
