#pragma once
#include "platform/Math.h"

namespace qb {

class GameObject;

// Position, rotation (degrees about z) and scale relative to the parent. A rect transform (UI) also
// has anchors, pivot and size: its pivot sits at the anchor reference point in the parent's rect
// plus `anchoredPosition`, and its size is the anchor span plus `sizeDelta`.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition;
    float localRotation = 0;
    Vec3 localScale = Vec3::One();

    bool isRect = false;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // The rect in this transform's own space (pivot at the origin).
    Rect rect() const;
    Vec2 size() const {
        Rect r = rect();
        return {r.w, r.h};
    }
    void SetSize(Vec2 s);  // sizeDelta so that the rect has this size
    void SetAnchors(Vec2 min, Vec2 max);
    void Stretch(float inset = 0);  // fill the parent rect
    void MakeRect(Vec2 size, Vec2 anchored = {0, 0});

    // Translation of this transform in its parent's space.
    Vec2 LocalOffset() const;
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;

    Vec3 position() const;  // world position of the pivot
    void SetPosition(Vec3 world);
    void SetLocalPosition(Vec3 local);
    Vec3 lossyScale() const;
    // World-space corners of the rect (lower-left, upper-right) ignoring rotation.
    Rect WorldRect() const;

private:
    GameObject* owner_;
};

}  // namespace qb
