#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"

namespace qb {

class GameObject;

// A timed pose of one object: keyframe curves on its transform and fade group, plus an optional
// function for anything else. `Sample(obj, t)` poses the object at t seconds into the clip.
class AnimationClip {
public:
    enum class Property { ScaleX, ScaleY, Rotation, PositionX, PositionY, Alpha };
    // Custom posing, called after the curves with the clip time in seconds.
    using PoseFn = std::function<void(GameObject&, float t)>;

    AnimationClip() = default;
    explicit AnimationClip(std::string clipName, float clipLength = 0, bool looping = false)
        : name(std::move(clipName)), length(clipLength), loop(looping) {}

    std::string name;
    // Seconds. When left at 0 the clip lasts until its last key.
    float length = 0;
    bool loop = false;
    PoseFn pose;

    // Keys: positions are `anchoredPosition` for a rect transform, `localPosition` otherwise;
    // rotation is `localRotation` in degrees; alpha drives the object's CanvasGroup (added on first
    // use when missing).
    AnimationClip& Key(Property p, float time, float value, Ease ease = Ease::Linear);
    AnimationClip& ScaleKey(float time, float uniformScale, Ease ease = Ease::Linear);
    AnimationClip& AlphaKey(float time, float alpha, Ease ease = Ease::Linear) {
        return Key(Property::Alpha, time, alpha, ease);
    }
    AnimationClip& PositionKey(float time, float x, float y, Ease ease = Ease::Linear);
    AnimationClip& RotationKey(float time, float degrees, Ease ease = Ease::Linear) {
        return Key(Property::Rotation, time, degrees, ease);
    }
    AnimationClip& WithPose(PoseFn fn) {
        pose = std::move(fn);
        return *this;
    }

    // Called by an animator when its state time passes `time` (every round when looping; an
    // event at 0 fires as the state is entered).
    struct Event {
        float time = 0;
        std::function<void()> fn;
    };
    std::vector<Event> events;
    AnimationClip& AddEvent(float time, std::function<void()> fn) {
        events.push_back({time, std::move(fn)});
        return *this;
    }

    const AnimationCurve* Curve(Property p) const;
    bool HasCurves() const { return !curves_.empty(); }
    float Length() const;
    // Clip-local time for a state time (wrapped when looping, clamped otherwise).
    float LocalTime(float stateTime) const;
    void Sample(GameObject& obj, float t) const;

    // Ready-made clips. A dialog pops in (scaled from 0.6 with a small overshoot, fading in) and
    // shrinks away fading out; `Hold` keeps a still pose (scale 1, alpha 1) for an idle state.
    static AnimationClip PopIn(float seconds = 0.35f);
    static AnimationClip PopOut(float seconds = 0.25f);
    static AnimationClip Hold(std::string clipName = "Idle");
    static AnimationClip FadeIn(float seconds = 0.3f);
    static AnimationClip FadeOut(float seconds = 0.3f);
    // A gentle looping breathing scale (buttons, lamps): 1 -> amount -> 1.
    static AnimationClip Pulse(float period = 1.2f, float amount = 1.06f);
    // A short horizontal shake around the current resting position (x offsets in units).
    static AnimationClip Shake(float seconds = 0.4f, float amplitude = 12, float restX = 0, float restY = 0);

private:
    std::map<Property, AnimationCurve> curves_;
};

}  // namespace qb
