#pragma once
#include <functional>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/input/PointerHandlers.h"

namespace qb {

// A scroll view: its `content` rect slides inside this object's rect when dragged, on one or
// both axes, and glides on after release. Positions are normalized (0 = left/bottom, 1 =
// right/top). Other components on the object hear about drags through the hooks.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Handle<GameObject> content;
    bool horizontal = true;
    bool vertical = false;
    float elasticity = 0.1f;
    float decelerationRate = 0.135f;
    Vec2 velocity;  // units per second
    std::function<void(PointerEventData&)> onBeginDrag, onDrag, onEndDrag;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    bool dragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;

private:
    Vec2 Scrollable() const;  // how far the content can move on each axis
    bool dragging_ = false;
    Vec2 last_;
};

}  // namespace qb
