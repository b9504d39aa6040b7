/*
 * Advances one tween: the delay runs out first, then come the start callback, the eased value, the
 * update callback, and finally another loop or completion. The killed flag and the target are
 * checked again after callbacks, since these may change either.
 */
#include "platform/tween/Tween.h"

namespace qb {

bool Tween::Step(float scaledDt, float unscaledDt) {
    if (killed_) return false;
    if (hasTarget_ && !target_) return false;
    float dt = unscaled_ ? unscaledDt : scaledDt;
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return true;
        // The part of the step beyond the delay is kept: delay 0.1 and dt 0.3 leave 0.2 for the
        // first movement.
        dt = -delay_;
        delay_ = 0;
    }
    if (!started_) {
        started_ = true;
        if (onStart_) onStart_();
        if (killed_) return false;
    }
    elapsed_ += dt;
    // Frame steps do not add up exactly; a hair short of the end counts as the end.
    bool finishedLoop = duration_ <= 0 || elapsed_ >= duration_ - 1e-5f;
    float t = finishedLoop ? 1 : std::min(elapsed_ / duration_, 1.f);
    bool backwards = yoyo_ && (loop_ % 2 == 1);
    if (apply_) apply_(Evaluate(ease_, backwards ? 1 - t : t));
    if (onUpdate_) onUpdate_();
    if (killed_ || (hasTarget_ && !target_)) return false;
    if (!finishedLoop) return true;
    ++loop_;
    if (loops_ < 0 || loop_ < loops_) {
        // Carries the excess into the next loop, so a duration of 1 reached at 1.03 restarts at
        // 0.03 and the loops do not drift.
        elapsed_ -= duration_;
        return true;
    }
    // Set before the callback, so a Complete call from inside it returns at once instead of
    // running it again.
    killed_ = true;
    if (onComplete_) onComplete_();
    return false;
}

void Tween::Complete() {
    if (killed_) return;
    if (apply_ && (!hasTarget_ || target_)) apply_(1);
    killed_ = true;
    if (onComplete_) onComplete_();
}

}  // namespace qb
