#pragma once
#include <cstdint>

#include "platform/Math.h"

namespace qb {

class GameObject;

// Position, rotation (degrees about z) and scale relative to the parent. A rect transform (UI) also
// has anchors, pivot and size: its pivot sits at the anchor reference point in the parent's rect
// plus `anchoredPosition`, and its size is the anchor span plus `sizeDelta`.
//
// The rect and the world matrix are kept from the last time they were asked for, and made again
// only when this transform's fields, its parent, or anything above it changed since: a frame asks
// for them for every object, often more than once, and most objects do not move.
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

    // Opened around a pass that only reads transforms (the renderer's scans of what changed):
    // while one is open, a transform worked out once in it is taken as it is, without looking up
    // its parents again. Nothing may move a transform while one is open.
    class ReadOnlyScope {
    public:
        ReadOnlyScope();
        ~ReadOnlyScope();
        ReadOnlyScope(const ReadOnlyScope&) = delete;
        ReadOnlyScope& operator=(const ReadOnlyScope&) = delete;
    };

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
    // What the rect and the world matrix are made from, and what they came to.
    struct Inputs {
        Vec2 position, scale, anchorMin, anchorMax, pivot, anchored, sizeDelta;
        float rotation = 0;
        bool isRect = false;
        bool operator==(const Inputs&) const = default;
    };
    struct Cache {
        Inputs inputs;
        const Transform* parent = nullptr;
        std::uint64_t parentStamp = 0;
        std::uint64_t stamp = 0;      // new whenever the results below are made again; 0: never made
        std::uint64_t checkedIn = 0;  // the read-only scope it was last found up to date in
        Rect rect;
        Affine world;
    };
    Inputs CurrentInputs() const;
    // The cache brought up to date (the parent's first).
    const Cache& Current() const;
    Vec2 LocalOffsetIn(const Rect& parentRect, bool parentIsRect) const;

    GameObject* owner_;
    mutable Cache cache_;
};

}  // namespace qb
