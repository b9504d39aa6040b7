#pragma once
#include "platform/Math.h"
#include "platform/core/Handle.h"

namespace qb {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // pixels
    Vec2 pressPosition;  // pixels
    Vec2 delta;          // pixels since the last event
    Vec2 worldPosition;  // in the units of the layer that was hit (canvas or world)
    Handle<GameObject> pointerPress;
    bool dragging = false;
};

// Components implement these to receive pointer events; the event goes to the first component up
// the hierarchy from the object under the pointer that implements it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData&) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData&) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData&) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData&) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData&) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData&) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData&) = 0;
};

}  // namespace qb
