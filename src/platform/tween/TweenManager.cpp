/*
 * Builds tweens whose closures write interpolated values to an object, and steps them on each
 * Update. The move, scale and rotate tweens read their start value at creation, not when a delay
 * ends. Closures that write to an object hold a Handle and skip the write once it is gone. Killing
 * only marks a tween; Update removes marked ones after its stepping pass, then takes in those
 * created meanwhile.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <limits>

#include "platform/Motion.h"
#include "platform/tween/CatmullRomPath.h"

namespace qb {

// During Update new tweens go to added_, so they are not stepped in the pass that created them.
// The returned reference survives growth of the lists because each tween has its own allocation;
// it ends when Update erases the tween.
Tween& TweenManager::Add(std::unique_ptr<Tween> t) {
    Tween& ref = *t;
    (updating_ ? added_ : tweens_).push_back(std::move(t));
    return ref;
}

Tween& TweenManager::MoveTo(GameObject* obj, Vec3 to, float duration) {
    // Reduced motion keeps the tween but gives it no duration: its first step after any delay
    // jumps to the end, and the callbacks still run.
    if (Motion::reduced) duration = 0;
    Handle<GameObject> h(obj);
    Vec3 from = obj->transform.position();
    return Add(std::make_unique<Tween>(obj, duration, [h, from, to](float e) {
        if (GameObject* g = h.get()) g->transform.SetPosition(Vec3::Lerp(from, to, e));
    }));
}

Tween& TweenManager::MoveLocalTo(GameObject* obj, Vec3 to, float duration) {
    if (Motion::reduced) duration = 0;
    Handle<GameObject> h(obj);
    Transform& t = obj->transform;
    Vec3 from = t.isRect ? Vec3(t.LocalOffset()) : t.localPosition;
    return Add(std::make_unique<Tween>(obj, duration, [h, from, to](float e) {
        if (GameObject* g = h.get()) g->transform.SetLocalPosition(Vec3::Lerp(from, to, e));
    }));
}

Tween& TweenManager::MovePath(GameObject* obj, std::vector<Vec3> points, float duration) {
    if (Motion::reduced) duration = 0;
    Handle<GameObject> h(obj);
    // std::function needs a copyable closure; sharing the path lets copies use one length table.
    auto path = std::make_shared<CatmullRomPath>(std::move(points));
    return Add(std::make_unique<Tween>(obj, duration, [h, path](float e) {
        if (GameObject* g = h.get()) g->transform.SetPosition(path->PointAtDistance(e));
    }));
}

Tween& TweenManager::MovePathBySpeed(GameObject* obj, std::vector<Vec3> points, float speed) {
    // Built only to learn the length: 300 units at speed 150 take 2 seconds. A speed of zero or
    // less gives duration 0. Linear easing, together with the lookup by distance in MovePath,
    // keeps the speed constant.
    CatmullRomPath probe(points);
    float duration = speed > 0 ? probe.Length() / speed : 0;
    return MovePath(obj, std::move(points), duration).SetEase(Ease::Linear);
}

Tween& TweenManager::ScaleTo(GameObject* obj, Vec3 to, float duration) {
    if (Motion::reduced) duration = 0;
    Handle<GameObject> h(obj);
    Vec3 from = obj->transform.localScale;
    return Add(std::make_unique<Tween>(obj, duration, [h, from, to](float e) {
        if (GameObject* g = h.get()) g->transform.localScale = Vec3::Lerp(from, to, e);
    }));
}

Tween& TweenManager::RotateTo(GameObject* obj, float degrees, float duration) {
    if (Motion::reduced) duration = 0;
    Handle<GameObject> h(obj);
    float from = obj->transform.localRotation;
    return Add(std::make_unique<Tween>(obj, duration, [h, from, degrees](float e) {
        if (GameObject* g = h.get()) g->transform.localRotation = Lerp(from, degrees, e);
    }));
}

// Unlike the movement tweens, this one ignores reduced motion. With a null owner it has no target
// to lose, so it runs until finished or killed.
Tween& TweenManager::Value(float from, float to, float duration, std::function<void(float)> onStep, GameObject* owner) {
    return Add(std::make_unique<Tween>(owner, duration, [from, to, onStep = std::move(onStep)](float e) {
        if (onStep) onStep(Lerp(from, to, e));
    }));
}

Tween& TweenManager::DelayedCall(float delay, std::function<void()> fn, GameObject* owner) {
    // A tween of zero duration with nothing to apply finishes in the first step after its delay,
    // and the completion callback runs `fn`. If a given owner is gone by then, Step returns early
    // and `fn` is not called.
    return Add(std::make_unique<Tween>(owner, 0.f, nullptr)).SetDelay(delay).OnComplete(std::move(fn));
}

int TweenManager::Kill(GameObject* obj, bool complete) {
    int n = 0;
    // Both lists are searched, so a tween created during the current Update is found as well.
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (!t->killed() && t->target() == obj) {
                if (complete) t->Complete();
                t->Kill();
                ++n;
            }
    return n;
}

// Ends the tweens where they stand, without completion callbacks. The entries stay in their lists,
// so a callback may call this while Update is looping.
void TweenManager::KillAll() {
    for (auto& t : tweens_) t->Kill();
    for (auto& t : added_) t->Kill();
}

bool TweenManager::IsTweening(GameObject* obj) const {
    for (auto& t : tweens_)
        if (!t->killed() && t->target() == obj) return true;
    return false;
}

namespace {
// Whether the object or one above it is scenery (see Component::AmbientRate).
bool Scenery(const GameObject* obj) {
    // The walk goes up through the parents, so a child of a moving backdrop counts too; disabled
    // components are ignored.
    for (; obj; obj = obj->parent())
        for (auto& c : obj->components())
            if (c->enabled() && c->AmbientRate() > 0) return true;
    return false;
}
}  // namespace

TweenManager::Activity TweenManager::Pending() const {
    Activity a;
    // Infinity lets std::min take the first delay found: waits of 2 and 0.5 give 0.5.
    a.nextStart = std::numeric_limits<double>::infinity();
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list) {
            if (t->killed()) continue;
            // The delay is tested first, so a tween still waiting counts only towards nextStart,
            // even if it loops forever.
            if (t->delayLeft() > 0)
                a.nextStart = std::min(a.nextStart, double(t->delayLeft()));
            else if (t->forever() || Scenery(t->target()))
                a.scenery = true;
            else
                a.running = true;
        }
    return a;
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    updating_ = true;
    // Step can return false for a lost target without marking the tween, so Kill sets the mark
    // that the erase below looks for.
    for (size_t i = 0; i < tweens_.size(); ++i)
        if (!tweens_[i]->Step(scaledDt, unscaledDt)) tweens_[i]->Kill();
    updating_ = false;
    std::erase_if(tweens_, [](auto& t) { return t->killed(); });
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

}  // namespace qb
