/*
 * Drives a ScrollRect so that it comes to rest on evenly spaced pages. Awake hooks the drag events
 * and InitPoints gives each page a position from 0 to 1. A release picks a page by nearness or
 * flick direction, MoveToPage sets the target, and Update eases towards it until it is reached or
 * a new drag clears lerp. Positions here are in reading order; Position and SetPosition convert
 * them from and to the scroll rect's own axis.
 */
#include "ui/SnapScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"
#include "ui/CExtension.h"
#include "ui/ScrollRect.h"
#include "ui/Sound.h"
#include "ui/Timer.h"

namespace qb {

void SnapScrollRect::Awake() {
    if (!scroll) scroll = gameObject()->GetComponent<ScrollRect>();
    if (ScrollRect* s = scroll.get()) {
        // The hooks live on the scroll rect and could outlast this component, so they hold a
        // handle and check it on each call.
        Handle<SnapScrollRect> self(this);
        s->onBeginDrag = [self](PointerEventData&) {
            if (auto* m = self.get()) m->OnBeginDrag();
        };
        s->onDrag = [self](PointerEventData&) {
            if (auto* m = self.get()) m->OnDrag();
        };
        s->onEndDrag = [self](PointerEventData&) {
            if (auto* m = self.get()) m->OnEndDrag();
        };
        if (GameObject* c = s->content.get()) screens = static_cast<int>(c->children().size());
    }
    if (screens > 0) InitPoints(screens);
    indicators.clear();
    // Each dot's second child is taken as its lit mark. A dot without one still takes a null slot,
    // so slots keep matching page numbers.
    if (GameObject* root = indicatorRoot.get())
        for (auto& dot : root->children())
            indicators.emplace_back(dot->children().size() > 1 ? dot->children()[1].get() : nullptr);
}

void SnapScrollRect::InitPoints(int n) {
    screens = n;
    points.assign(static_cast<size_t>(std::max(n, 0)), 0.0f);
    if (n > 1) {
        // Five pages give a step of 0.25 and points 0, 0.25, 0.5, 0.75 and 1.
        stepSize = 1.0f / static_cast<float>(n - 1);
        for (int i = 0; i < n; ++i) points[static_cast<size_t>(i)] = stepSize * static_cast<float>(i);
    } else if (n == 1) {
        points[0] = 0;
    }
}

float SnapScrollRect::Position() const {
    ScrollRect* s = scroll.get();
    if (!s) return 0;
    if (!s->horizontal) return s->verticalNormalizedPosition();
    const float h = s->horizontalNormalizedPosition();
    return rightToLeft ? 1.0f - h : h;
}

void SnapScrollRect::SetPosition(float v) {
    ScrollRect* s = scroll.get();
    if (!s) return;
    if (s->horizontal)
        s->SetHorizontalNormalizedPosition(rightToLeft ? 1.0f - v : v);
    else
        s->SetVerticalNormalizedPosition(v);
}

void SnapScrollRect::Update() {
    if (!lerp) return;
    ScrollRect* s = scroll.get();
    if (!s) return;
    float k = s->elasticity * static_cast<float>(speed) * Engine::Get().time().deltaTime;
    float now = Position();
    // Each frame covers a share of what is left, so the move slows near its end and needs the
    // tolerance below to finish. With elasticity 0.1 and speed 10, the share equals deltaTime.
    float next = now + (target - now) * std::min(1.0f, k);
    SetPosition(next);
    if (std::fabs(next - target) < 1e-3f) {
        SetPosition(target);
        lerp = false;
    }
}

int SnapScrollRect::NearestPage(float f) const {
    int best = index;
    float bestDist = 1e9f;
    for (size_t i = 0; i < points.size(); ++i) {
        float d = std::fabs(points[i] - f);
        // The margin keeps rounding noise from favouring a later page: with points 0.25 apart,
        // 0.375 stays with page 1, not 2.
        if (d < bestDist - 1e-6f) {
            bestDist = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Walks from current in the flick's direction to the first page beyond f, but also accepts the
// current page or its neighbour when f is within a fifth of a step of it. With points 0.25 apart,
// current 1 and dir 1, f = 0.27 returns 1, 0.35 returns 2, and 0.52 returns 2 although that page
// is already passed. When no page matches, the end page in that direction is returned.
int SnapScrollRect::FlickPage(float f, int current, int dir) const {
    if (points.size() < 2) return current;
    float near = 0.2f * (points[1] - points[0]);
    for (int i = current; i >= 0 && i < static_cast<int>(points.size()); i += dir) {
        float p = points[static_cast<size_t>(i)];
        bool neighbour = std::abs(i - current) <= 1;
        if (neighbour && std::fabs(p - f) < near) return i;
        if (dir < 0 ? p < f : p > f) return i;
    }
    return dir > 0 ? static_cast<int>(points.size()) - 1 : 0;
}

void SnapScrollRect::OnBeginDrag() { beginDragTimer = static_cast<float>(Engine::Get().time().time); }

void SnapScrollRect::OnDrag() { lerp = false; }

void SnapScrollRect::OnEndDrag() {
    ScrollRect* s = scroll.get();
    float held = static_cast<float>(Engine::Get().time().time) - beginDragTimer;
    if (held > kFlickSeconds) {
        if (!s || (!s->horizontal && !s->vertical)) {
            MoveToPage(index);
            return;
        }
        MoveToPage(NearestPage(Position()));
        return;
    }
    direction = s && s->velocity.x > 0 ? -1 : 1;
    if (rightToLeft) direction = -direction;  // a drag to the right brings the next page in
    // The page is picked when the timer fires, from the position the content has glided to by
    // then.
    Timer::Schedule(this, 0.1f, [this] { MoveToPage(FlickPage(Position(), index, direction)); });
}

void SnapScrollRect::MoveToPage(int i) {
    // std::clamp needs a low bound no higher than the high one, which the inner max ensures when
    // screens is 0.
    i = std::clamp(i, 0, std::max(0, screens - 1));
    index = i;
    target = static_cast<size_t>(i) < points.size() ? points[static_cast<size_t>(i)] : 0;
    lerp = true;
    UpdateIndicators();
    if (onPageChanged) onPageChanged(index);
    if (scaleItem.enabled) Scale(true);
}

// Unlike MoveToPage this jumps: the position is set at once, and lerp is cleared so that Update
// does not go on easing.
void SnapScrollRect::SetPage(int i) {
    i = std::clamp(i, 0, std::max(0, screens - 1));
    index = i;
    target = static_cast<size_t>(i) < points.size() ? points[static_cast<size_t>(i)] : 0;
    lerp = false;
    SetPosition(target);
    UpdateIndicators();
    if (onPageChanged) onPageChanged(index);
    if (scaleItem.enabled) Scale(false);
}

void SnapScrollRect::NextPage() {
    MoveToPage(index + 1);
    if (Sound* s = Sound::instance.get()) s->PlayButton();
}

void SnapScrollRect::PreviousPage() {
    MoveToPage(index - 1);
    if (Sound* s = Sound::instance.get()) s->PlayButton();
}

void SnapScrollRect::UpdateIndicators() {
    for (size_t i = 0; i < indicators.size(); ++i)
        if (GameObject* dot = indicators[i].get()) dot->SetActive(static_cast<int>(i) == index);
    if (Text* t = tabName.get()) CExtension::SetText(t, tabNamePrefix + std::to_string(index + 1));
}

void SnapScrollRect::Scale(bool animated) {
    ScrollRect* s = scroll.get();
    GameObject* c = s ? s->content.get() : nullptr;
    if (!c) return;
    for (size_t i = 0; i < c->children().size(); ++i) {
        GameObject* page = c->children()[i].get();
        float k = static_cast<int>(i) == index ? scaleItem.scaleTo : scaleItem.scaleNormal;
        Vec3 want{k, k, k};
        if (animated)
            Engine::Get().tweens().ScaleTo(page, want, scaleItem.time);
        else
            page->transform.localScale = want;
    }
}

}  // namespace qb
