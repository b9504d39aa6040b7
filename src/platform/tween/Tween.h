#pragma once
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/tween/Ease.h"

namespace qb {

// One running tween: a stepper that consumes delta time and applies eased progress to its target.
// Setters chain: tweens.ScaleTo(obj, {1,1,1}, 0.2f).SetEase(Ease::OutBack).OnComplete(...).
class Tween {
public:
    using Apply = std::function<void(float eased)>;

    Tween(GameObject* target, float duration, Apply apply)
        : target_(target), hasTarget_(target != nullptr), duration_(duration), apply_(std::move(apply)) {}

    Tween& SetEase(Ease e) {
        ease_ = e;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    Tween& SetUnscaled(bool on = true) {
        unscaled_ = on;
        return *this;
    }
    Tween& SetLoops(int loops, bool yoyo = false) {
        loops_ = loops;
        yoyo_ = yoyo;
        return *this;
    }
    Tween& SetId(int id) {
        id_ = id;
        return *this;
    }
    Tween& OnStart(std::function<void()> f) {
        onStart_ = std::move(f);
        return *this;
    }
    Tween& OnUpdate(std::function<void()> f) {
        onUpdate_ = std::move(f);
        return *this;
    }
    Tween& OnComplete(std::function<void()> f) {
        onComplete_ = std::move(f);
        return *this;
    }

    // Advances by dt; returns false once finished (or its target is gone).
    bool Step(float scaledDt, float unscaledDt);
    // Jumps to the end and runs the completion callback.
    void Complete();
    void Kill() { killed_ = true; }
    bool killed() const { return killed_; }
    GameObject* target() const { return target_.get(); }
    int id() const { return id_; }
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    // Seconds of its delay still to run (0 once it runs), and whether it loops forever.
    float delayLeft() const { return delay_; }
    bool forever() const { return loops_ < 0; }

private:
    Handle<GameObject> target_;
    bool hasTarget_;
    float duration_;
    Apply apply_;
    Ease ease_ = Ease::OutSine;
    float delay_ = 0, elapsed_ = 0;
    bool unscaled_ = false, started_ = false, killed_ = false, yoyo_ = false;
    int loops_ = 1, loop_ = 0, id_ = 0;
    std::function<void()> onStart_, onUpdate_, onComplete_;
};

}  // namespace qb
