/*
 * Builds clips as one curve per animated property and writes their values onto an object. The key
 * methods fill the curve map and return the clip for chaining, which is how the ready-made clips
 * are put together. For playback, LocalTime first turns a running state time into a time inside
 * the clip, and Sample then evaluates the curves there; Sample itself neither wraps nor clamps the
 * time it is given.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/Motion.h"
#include "platform/core/GameObject.h"
#include "platform/render/Canvas.h"

namespace qb {

AnimationClip& AnimationClip::Key(Property p, float time, float value, Ease ease) {
    curves_[p].AddKey(time, value, ease);
    return *this;
}

AnimationClip& AnimationClip::ScaleKey(float time, float s, Ease ease) {
    Key(Property::ScaleX, time, s, ease);
    return Key(Property::ScaleY, time, s, ease);
}

AnimationClip& AnimationClip::PositionKey(float time, float x, float y, Ease ease) {
    Key(Property::PositionX, time, x, ease);
    return Key(Property::PositionY, time, y, ease);
}

const AnimationCurve* AnimationClip::Curve(Property p) const {
    auto it = curves_.find(p);
    return it == curves_.end() ? nullptr : &it->second;
}

float AnimationClip::Length() const {
    // An explicit length wins even when keys lie beyond it; event times never extend the clip.
    if (length > 0) return length;
    float end = 0;
    for (auto& [p, c] : curves_) end = std::max(end, c.EndTime());
    return end;
}

float AnimationClip::LocalTime(float stateTime) const {
    const float len = Length();
    if (len <= 0) return 0;
    if (!loop) return std::clamp(stateTime, 0.0f, len);
    // With a length of 1, a looping state time of 2.5 gives 0.5 and -0.25 gives 0.75. Exactly 1
    // wraps to 0, whereas a clip that does not loop stays at its end.
    float t = std::fmod(stateTime, len);
    return t < 0 ? t + len : t;
}

void AnimationClip::Sample(GameObject& obj, float t) const {
    Transform& tr = obj.transform;
    // Properties without a curve keep whatever value the object already has. The custom pose runs
    // last, so it can override the curves.
    for (auto& [p, curve] : curves_) {
        const float v = curve.Evaluate(t);
        switch (p) {
            case Property::ScaleX:
                tr.localScale.x = v;
                break;
            case Property::ScaleY:
                tr.localScale.y = v;
                break;
            case Property::Rotation:
                tr.localRotation = v;
                break;
            case Property::PositionX:
                (tr.isRect ? tr.anchoredPosition.x : tr.localPosition.x) = v;
                break;
            case Property::PositionY:
                (tr.isRect ? tr.anchoredPosition.y : tr.localPosition.y) = v;
                break;
            case Property::Alpha: {
                auto* group = obj.GetComponent<CanvasGroup>();
                if (!group) group = obj.AddComponent<CanvasGroup>();
                group->alpha = std::clamp(v, 0.0f, 1.0f);
                break;
            }
        }
    }
    if (pose) pose(obj, t);
}

AnimationClip AnimationClip::PopIn(float s) {
    AnimationClip c("Open", s);
    // Reduced motion drops the scaling but keeps the fade. With s = 0 all keys fall on time 0 and
    // replace each other, leaving the final pose.
    if (Motion::reduced)
        c.ScaleKey(0, 1.0f);
    else
        c.ScaleKey(0, 0.6f).ScaleKey(s * 0.7f, 1.05f, Ease::OutCubic).ScaleKey(s, 1.0f, Ease::InOutSine);
    c.AlphaKey(0, 0).AlphaKey(s * 0.5f, 1, Ease::OutQuad);
    return c;
}

AnimationClip AnimationClip::PopOut(float s) {
    AnimationClip c("Close", s);
    if (Motion::reduced)
        c.ScaleKey(0, 1.0f);
    else
        c.ScaleKey(0, 1.0f).ScaleKey(s * 0.3f, 1.04f, Ease::OutSine).ScaleKey(s, 0.7f, Ease::InCubic);
    // The second key holds full opacity for the first 30% of the clip; without it the fade would
    // start at once.
    c.AlphaKey(0, 1).AlphaKey(s * 0.3f, 1).AlphaKey(s, 0, Ease::InQuad);
    return c;
}

AnimationClip AnimationClip::Hold(std::string clipName) {
    AnimationClip c(std::move(clipName), 1, true);
    c.ScaleKey(0, 1).AlphaKey(0, 1);
    return c;
}

AnimationClip AnimationClip::FadeIn(float s) {
    AnimationClip c("FadeIn", s);
    c.AlphaKey(0, 0).AlphaKey(s, 1, Ease::OutSine);
    return c;
}

AnimationClip AnimationClip::FadeOut(float s) {
    AnimationClip c("FadeOut", s);
    c.AlphaKey(0, 1).AlphaKey(s, 0, Ease::InSine);
    return c;
}

AnimationClip AnimationClip::Pulse(float period, float amount) {
    AnimationClip c("Pulse", period, true);
    // The last key repeats the first value, so the loop restarts without a jump.
    c.ScaleKey(0, 1).ScaleKey(period * 0.5f, amount, Ease::InOutSine).ScaleKey(period, 1, Ease::InOutSine);
    return c;
}

AnimationClip AnimationClip::Shake(float s, float amplitude, float restX, float restY) {
    AnimationClip c("Shake", s);
    const int swings = 6;
    if (Motion::reduced) amplitude = 0;
    c.PositionKey(0, restX, restY);
    for (int i = 1; i < swings; ++i) {
        const float decay = 1.0f - float(i) / swings;
        // Sides alternate while the swing shrinks: amplitude 12 gives offsets of 10, -8, 6, -4 and
        // 2 before the final key returns to restX.
        const float x = restX + (i % 2 ? amplitude : -amplitude) * decay;
        c.Key(Property::PositionX, s * float(i) / swings, x, Ease::InOutSine);
    }
    c.Key(Property::PositionX, s, restX, Ease::InOutSine);
    return c;
}

}  // namespace qb
