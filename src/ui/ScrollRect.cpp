/*
 * Moves a content rect under a drag, lets it glide on after release and pulls it back inside its
 * limits. Normalized positions are computed from the content's anchored position, which rests
 * between 0 and minus the scrollable range on each axis. OnDrag measures the velocity that
 * LateUpdate spends once the drag has ended.
 */
#include "ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace qb {

Vec2 ScrollRect::Scrollable() const {
    GameObject* c = content.get();
    if (!c) return {0, 0};
    Vec2 view = gameObject()->transform.size(), size = c->transform.size();
    return {std::max(0.0f, size.x - view.x), std::max(0.0f, size.y - view.y)};
}

Vec2 ScrollRect::normalizedPosition() const {
    GameObject* c = content.get();
    if (!c) return {0, 0};
    Vec2 range = Scrollable();
    Vec2 p = c->transform.anchoredPosition;
    return {range.x > 0 ? -p.x / range.x : 0, range.y > 0 ? -p.y / range.y : 0};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    GameObject* c = content.get();
    if (!c) return;
    Vec2 range = Scrollable();
    Vec2& p = c->transform.anchoredPosition;
    // Content 900 wide in a 300 wide view has a range of 600, so n.x = 0.5 puts it at -300.
    if (horizontal) p.x = -n.x * range.x;
    if (vertical) p.y = -n.y * range.y;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    dragging_ = true;
    velocity = {0, 0};
    last_ = e.worldPosition;
    if (onBeginDrag) onBeginDrag(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (GameObject* c = content.get()) {
        Vec2 d = e.worldPosition - last_;
        if (horizontal) c->transform.anchoredPosition.x += d.x;
        if (vertical) c->transform.anchoredPosition.y += d.y;
        // The floor keeps a zero-length frame from dividing by zero.
        float dt = std::max(1e-3f, Engine::Get().time().unscaledDeltaTime);
        velocity = {horizontal ? d.x / dt : 0, vertical ? d.y / dt : 0};
    }
    last_ = e.worldPosition;
    if (onDrag) onDrag(e);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    dragging_ = false;
    if (onEndDrag) onEndDrag(e);
}

void ScrollRect::LateUpdate() {
    GameObject* c = content.get();
    if (!c || dragging_) return;
    float dt = Engine::Get().time().unscaledDeltaTime;
    Vec2& p = c->transform.anchoredPosition;
    p.x += velocity.x * dt;
    p.y += velocity.y * dt;
    // Raising to dt makes the decay independent of frame rate: at the default 0.135, 13.5% of the
    // speed is left after one second.
    velocity = velocity * std::pow(decelerationRate, dt);
    // Past the ends the content springs back.
    Vec2 range = Scrollable();
    auto spring = [&](float& v, float lo, float& vel) {
        if (v > 0 || v < lo) {
            float target = std::clamp(v, lo, 0.0f);
            // With the default elasticity of 0.1, a 0.02 s frame closes a fifth of the overshoot;
            // the cap at 1 stops a long frame from passing the target.
            v += (target - v) * std::min(1.0f, dt / std::max(0.01f, elasticity));
            vel = 0;
        }
    };
    spring(p.x, -range.x, velocity.x);
    spring(p.y, -range.y, velocity.y);
}

}  // namespace qb
