#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace qb {

// Creates and steps tweens. Tweens that name no easing use ease-out sine; durations default to 1 s.
class TweenManager {
public:
    static constexpr float kDefaultDuration = 1.0f;

    Tween& MoveTo(GameObject* obj, Vec3 worldTo, float duration = kDefaultDuration);
    Tween& MoveLocalTo(GameObject* obj, Vec3 localTo, float duration = kDefaultDuration);
    // Along a Catmull-Rom curve through the points (world space), by time or by speed (units/s).
    Tween& MovePath(GameObject* obj, std::vector<Vec3> points, float duration = kDefaultDuration);
    Tween& MovePathBySpeed(GameObject* obj, std::vector<Vec3> points, float speed);
    Tween& ScaleTo(GameObject* obj, Vec3 to, float duration = kDefaultDuration);
    Tween& RotateTo(GameObject* obj, float degrees, float duration = kDefaultDuration);
    // A number from `from` to `to`; onStep receives each new value.
    Tween& Value(float from, float to, float duration, std::function<void(float)> onStep, GameObject* owner = nullptr);
    // Calls `fn` after `delay` seconds.
    Tween& DelayedCall(float delay, std::function<void()> fn, GameObject* owner = nullptr);

    // Stops every tween on that object (optionally jumping them to their end first).
    int Kill(GameObject* obj, bool complete = false);
    void KillAll();
    bool IsTweening(GameObject* obj) const;
    size_t Count() const { return tweens_.size(); }
    // What the tweens ask of the frame loop: whether some run now (`running`; `scenery`: one that
    // loops forever or moves scenery, see Component::AmbientRate), and the seconds until the first
    // delayed one starts (infinity when none waits).
    struct Activity {
        bool running = false;
        bool scenery = false;
        double nextStart = 0;
    };
    Activity Pending() const;

    void Update(float scaledDt, float unscaledDt);

private:
    Tween& Add(std::unique_ptr<Tween> t);
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> added_;
    bool updating_ = false;
};

}  // namespace qb
