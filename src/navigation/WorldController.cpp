/*
 * Lays the pages of a scroll view side by side and opens the one for the unlocked world. Awake
 * fills in handles that weren't set, Start lays the pages out before choosing one, and Update
 * repeats the layout so the pages follow a change in the view's size.
 */
#include "navigation/WorldController.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "progress/Prefs.h"
#include "ui/ScrollRect.h"
#include "ui/SnapScrollRect.h"

namespace qb {

bool WorldController::LayOutPages(GameObject* view, GameObject* content, bool rightToLeft) {
    if (!view || !content) return false;
    const Vec2 page = view->transform.size();
    const auto n = static_cast<float>(content->children().size());
    Transform& ct = content->transform;
    const Vec2 want{page.x * n, page.y};
    const Vec2 had = ct.size();
    bool moved = std::fabs(had.x - want.x) > 0.01f || std::fabs(had.y - want.y) > 0.01f;
    // Keep the same page in view when the width changes.
    const float range = had.x - page.x;
    const float at = range > 0 ? -ct.anchoredPosition.x / range : 0;
    ct.anchorMin = ct.anchorMax = {0, 0.5f};
    ct.pivot = {0, 0.5f};
    ct.SetSize(want);
    // Written only when the size changed, so the layout repeated by Update doesn't disturb the
    // player's scrolling.
    if (moved) ct.anchoredPosition = {-at * std::max(0.0f, want.x - page.x), 0};
    const float step = rightToLeft ? -page.x : page.x;
    // x is a page centre measured from the content's left edge: three pages 400 wide sit at 200,
    // 600 and 1000, or at 1000, 600 and 200 from the right.
    float x = rightToLeft ? want.x - page.x / 2 : page.x / 2;
    for (auto& child : content->children()) {
        Transform& t = child->transform;
        t.isRect = true;
        t.anchorMin = t.anchorMax = {0, 0.5f};
        t.pivot = {0.5f, 0.5f};
        if (t.anchoredPosition.x != x || t.anchoredPosition.y != 0) moved = true;
        t.anchoredPosition = {x, 0};
        t.SetSize(page);
        x += step;
    }
    return moved;
}

void WorldController::Awake() {
    if (!scroll) scroll = gameObject()->GetComponent<ScrollRect>();
    if (!snap) snap = gameObject()->GetComponent<SnapScrollRect>();
}

void WorldController::Start() {
    ScrollRect* s = scroll.get();
    if (!s) return;
    LayOutPages(s->gameObject(), s->content.get(), snap && snap->rightToLeft);
    if (SnapScrollRect* p = snap.get()) p->SetPage(Prefs::unlockedWorld());
}

void WorldController::Update() {
    if (ScrollRect* s = scroll.get()) LayOutPages(s->gameObject(), s->content.get(), snap && snap->rightToLeft);
}

}  // namespace qb
