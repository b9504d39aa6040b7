/*
 * Derives 2D world matrices and rectangles from plain fields that can be written directly, with no
 * dirty flag. Current compares the fields and the parent's stamp with what it cached and
 * recomputes on a difference, walking up to the root first. The setters work the other way,
 * turning a wanted size or position into sizeDelta, anchoredPosition or localPosition.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace qb {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform : nullptr;
}

namespace {
// Shared by all transforms, so each recomputation gets a fresh number; 0 means never computed, or
// no parent.
std::uint64_t g_lastStamp = 0;
std::uint64_t g_lastScope = 0;
std::uint64_t g_openScope = 0;  // 0: none open
int g_scopeDepth = 0;
}  // namespace

Transform::ReadOnlyScope::ReadOnlyScope() {
    // Nested scopes share the number of the outermost one. Numbers are not reused, so a check made
    // in an earlier scope does not count in this one.
    if (g_scopeDepth++ == 0) g_openScope = ++g_lastScope;
}

Transform::ReadOnlyScope::~ReadOnlyScope() {
    if (--g_scopeDepth == 0) g_openScope = 0;
}

// Must hold every own field that Current uses; a change to one left out would go unnoticed and
// leave a stale cache.
Transform::Inputs Transform::CurrentInputs() const {
    return {localPosition.xy(),
            {localScale.x, localScale.y},
            anchorMin,
            anchorMax,
            pivot,
            anchoredPosition,
            sizeDelta,
            localRotation,
            isRect};
}

const Transform::Cache& Transform::Current() const {
    // Within a scope each transform is checked once. Fields must not change while it is open, or
    // the old result is returned.
    if (g_openScope != 0 && cache_.checkedIn == g_openScope) return cache_;
    cache_.checkedIn = g_openScope;
    const Transform* p = parent();
    const Cache* up = p ? &p->Current() : nullptr;
    const std::uint64_t parentStamp = up ? up->stamp : 0;
    const Inputs in = CurrentInputs();
    Cache& c = cache_;
    // The stamp carries changes downward: if a parent goes from stamp 7 to 12, a child that noted
    // 7 recomputes although its own fields are the same.
    if (c.stamp != 0 && c.parent == p && c.parentStamp == parentStamp && c.inputs == in) return c;
    c.inputs = in;
    c.parent = p;
    c.parentStamp = parentStamp;
    const bool parentIsRect = p && p->isRect;
    if (!isRect) {
        c.rect = {0, 0, 0, 0};
    } else {
        Vec2 span{0, 0};
        // With a parent 200 wide, anchors at 0.25 and 0.75 and a sizeDelta.x of 20, the width is
        // 100 + 20 = 120; a pivot of 0.5 then puts the left edge at -60.
        if (parentIsRect) span = {up->rect.w * (anchorMax.x - anchorMin.x), up->rect.h * (anchorMax.y - anchorMin.y)};
        const float w = span.x + sizeDelta.x, h = span.y + sizeDelta.y;
        c.rect = {-pivot.x * w, -pivot.y * h, w, h};
    }
    const Affine local =
        Affine::TRS(LocalOffsetIn(up ? up->rect : Rect{}, parentIsRect), localRotation, {localScale.x, localScale.y});
    c.world = up ? up->world * local : local;
    c.stamp = ++g_lastStamp;
    return c;
}

Rect Transform::rect() const { return Current().rect; }

void Transform::SetSize(Vec2 s) {
    Vec2 cur = size();
    // Adjusts by the difference, since sizeDelta is relative to the anchor span: at width 180 with
    // sizeDelta.x -20, asking for 150 gives -50.
    sizeDelta = {sizeDelta.x + (s.x - cur.x), sizeDelta.y + (s.y - cur.y)};
}

void Transform::SetAnchors(Vec2 min, Vec2 max) {
    // Measured before the anchors change, so SetSize can restore it. anchoredPosition is kept, so
    // the object may move.
    Vec2 s = size();
    anchorMin = min;
    anchorMax = max;
    SetSize(s);
}

void Transform::Stretch(float inset) {
    isRect = true;
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // An inset of 10 in a parent 200 wide leaves 180. The pivot is not changed and decides how the
    // 20 is split; at 0.5 it is 10 on each side.
    sizeDelta = {-2 * inset, -2 * inset};
    anchoredPosition = {0, 0};
}

void Transform::MakeRect(Vec2 s, Vec2 anchored) {
    isRect = true;
    anchorMin = anchorMax = {0.5f, 0.5f};
    sizeDelta = s;
    anchoredPosition = anchored;
}

Vec2 Transform::LocalOffsetIn(const Rect& pr, bool parentIsRect) const {
    if (!isRect) return localPosition.xy();
    if (!parentIsRect) return anchoredPosition;
    // The anchor point in the parent's rectangle: for x -100, width 200 and both anchors at 0 it
    // is -100, so an anchoredPosition.x of 15 gives -85.
    Vec2 ref{pr.x + pr.w * Lerp(anchorMin.x, anchorMax.x, pivot.x),
             pr.y + pr.h * Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    return ref + anchoredPosition;
}

Vec2 Transform::LocalOffset() const {
    if (!isRect) return localPosition.xy();
    const Transform* p = parent();
    return p && p->isRect ? LocalOffsetIn(p->rect(), true) : anchoredPosition;
}

Affine Transform::LocalMatrix() const {
    return Affine::TRS(LocalOffset(), localRotation, {localScale.x, localScale.y});
}

Affine Transform::WorldMatrix() const { return Current().world; }

Vec3 Transform::position() const {
    Vec2 p = WorldMatrix().Apply({0, 0});
    // The matrix is 2D, so z is summed separately and is not affected by scale or rotation.
    float z = localPosition.z;
    for (Transform* t = parent(); t; t = t->parent()) z += t->localPosition.z;
    return {p.x, p.y, z};
}

void Transform::SetPosition(Vec3 world) {
    Affine parentWorld = parent() ? parent()->WorldMatrix() : Affine{};
    Vec2 local = parentWorld.Inverse().Apply(world.xy());
    float parentZ = 0;
    for (Transform* t = parent(); t; t = t->parent()) parentZ += t->localPosition.z;
    SetLocalPosition({local.x, local.y, world.z - parentZ});
}

void Transform::SetLocalPosition(Vec3 local) {
    if (isRect) {
        // The part of the offset that comes from the anchors. If it is -100, a local x of -50
        // needs an anchoredPosition.x of 50.
        Vec2 base = LocalOffset() - anchoredPosition;
        anchoredPosition = local.xy() - base;
        localPosition = {local.x, local.y, local.z};
    } else {
        localPosition = local;
    }
}

// Multiplies the scales up the chain and takes no account of rotation.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    for (Transform* p = parent(); p; p = p->parent())
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

Rect Transform::WorldRect() const {
    Affine m = WorldMatrix();
    Rect r = isRect ? rect() : Rect{0, 0, 0, 0};
    Vec2 a = m.Apply(r.Min()), b = m.Apply(r.Max());
    // A negative scale swaps the corners; taking the minimum and the absolute difference keeps
    // width and height from going negative.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace qb
