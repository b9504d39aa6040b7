#pragma once
#include <map>

#include "platform/core/Handle.h"
#include "platform/input/PointerHandlers.h"

namespace qb {

class Engine;
class GameObject;
struct InputEvent;

struct RaycastResult {
    GameObject* object = nullptr;
    Vec2 unitPosition;  // point in the hit layer's units
    bool isUI = false;  // a graphic on a canvas, not a 2D collider
};

// Turns pointer events into click, press, enter/leave and drag calls on the components under the
// pointer: UI graphics first (topmost drawn wins), then 2D colliders seen through the camera.
class EventSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    void Process();  // this frame's input events, in order
    RaycastResult Raycast(Vec2 pixel) const;
    bool IsPointerOverUIElement() const;
    bool IsPointerOverUIElement(Vec2 pixel) const { return Raycast(pixel).isUI; }
    // Pixels the pointer must move before a press becomes a drag.
    float dragThreshold = 10;
    // While set, pointer input reaches nothing (e.g. during a scene fade).
    bool blocked = false;
    void CancelAll();

private:
    struct PointerState {
        PointerEventData data;
        Handle<GameObject> press, drag, hover;
        bool down = false;
    };
    void Down(PointerState& st, const InputEvent& e);
    void Move(PointerState& st, const InputEvent& e);
    void Up(PointerState& st, const InputEvent& e);
    void Hover(PointerState& st, GameObject* now);
    void ScreenSize(int& w, int& h) const;

    Engine& engine_;
    std::map<int, PointerState> pointers_;
};

}  // namespace qb
