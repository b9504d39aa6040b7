/*
 * Routes the frame's pointer events to handler components. Process walks the events in order,
 * keeps one PointerState per pointer id and passes each event to Down, Move or Up. These find the
 * object under the pointer with Raycast and climb its parents with FindHandler. Down records the
 * press and drag owners that Move and Up work with later, so a drag keeps its target wherever the
 * pointer goes.
 */
#include "platform/input/EventSystem.h"

#include <functional>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Graphic.h"
#include "platform/render/Renderer2D.h"

namespace qb {

namespace {
// The first component up the hierarchy that implements the handler.
template <class H>
H* FindHandler(GameObject* obj, GameObject** owner = nullptr) {
    for (GameObject* g = obj; g; g = g->parent()) {
        // An object being destroyed ends the search with nothing found; the event does not pass on
        // to its parents.
        if (g->IsDestroying()) return nullptr;
        for (auto& c : g->components())
            if (c->isActiveAndEnabled())
                if (auto* h = dynamic_cast<H*>(c.get())) {
                    if (owner) *owner = g;
                    return h;
                }
    }
    return nullptr;
}

// The object whose component would take a drag or a click that starts at obj. For drags an
// IBeginDragHandler anywhere up the hierarchy wins over a nearer IDragHandler: a child with only
// the latter under a parent with the former gives the parent.
GameObject* HandlerObject(GameObject* obj, bool drag) {
    GameObject* owner = nullptr;
    if (drag) {
        if (!FindHandler<IBeginDragHandler>(obj, &owner)) FindHandler<IDragHandler>(obj, &owner);
    } else {
        FindHandler<IPointerClickHandler>(obj, &owner);
    }
    return owner;
}

// Topmost raycast target of one layer under a point (children are drawn over parents).
GameObject* HitInTree(GameObject& obj, Vec2 p) {
    if (!obj.activeInHierarchy() || obj.IsDestroying()) return nullptr;
    // A group that does not take input hides its whole subtree from the search, so the hit can
    // fall to something drawn beneath it.
    for (auto& c : obj.components())
        if (auto* g = GameObject::As<CanvasGroup>(c.get());
            g && g->enabled() && (!g->blocksRaycasts || !g->interactable))
            return nullptr;
    if (obj.GetComponent<RectMask>()) {
        Vec2 local = obj.transform.WorldMatrix().Inverse().Apply(p);
        if (!obj.transform.rect().Contains(local)) {
            // Outside the mask: children are clipped away, only this object can be hit.
            for (auto& c : obj.components())
                if (auto* g = GameObject::As<Graphic>(c.get()); g && g->raycastTarget && g->enabled() && g->HitTest(p))
                    return &obj;
            return nullptr;
        }
    }
    // Later children are drawn over earlier ones, so the search runs from the last to the first,
    // and the object's own graphics come after all of them.
    for (size_t i = obj.children().size(); i-- > 0;)
        if (GameObject* hit = HitInTree(*obj.children()[i], p)) return hit;
    for (auto& c : obj.components())
        if (auto* g = GameObject::As<Graphic>(c.get()); g && g->raycastTarget && g->enabled() && g->HitTest(p))
            return &obj;
    return nullptr;
}
}  // namespace

void EventSystem::ScreenSize(int& w, int& h) const { engine_.ScreenSize(w, h); }

RaycastResult EventSystem::Raycast(Vec2 pixel) const {
    int w, h;
    ScreenSize(w, h);
    auto layers = Renderer2D::ComputeLayers(const_cast<Engine&>(engine_).scenes(), w, h);
    // Layers are tried from the last to the first, and the first hit ends the search. Each one has
    // its own units, so the pixel is converted anew for every canvas.
    for (size_t i = layers.size(); i-- > 0;) {
        const auto& layer = layers[i];
        if (!layer.canvas) continue;
        Vec2 p = layer.toScreen.Inverse().Apply(pixel);
        if (GameObject* hit = HitInTree(*layer.root, p)) return {hit, p, true};
    }
    // No canvas graphic was hit, so colliders are tried. Without a main camera the pixel is read
    // in canvas units instead.
    Camera* cam = Camera::main.get();
    Vec2 world = cam ? cam->ScreenToWorld(pixel, w, h) : Canvas::ScreenToCanvas(pixel, w, h);
    if (Collider2D* c = Physics2D::OverlapPoint(const_cast<Engine&>(engine_).scenes(), world))
        return {c->gameObject(), world, false};
    return {};
}

bool EventSystem::IsPointerOverUIElement() const {
    return Raycast(const_cast<Engine&>(engine_).input().mousePosition()).isUI;
}

void EventSystem::CancelAll() {
    for (auto& [id, st] : pointers_) {
        // Only a drag that has really begun gets its end call; pressed and hovered objects hear
        // nothing, and their state is simply forgotten.
        if (GameObject* d = st.drag.get(); d && st.data.dragging)
            if (auto* h = FindHandler<IEndDragHandler>(d)) h->OnEndDrag(st.data);
        st = PointerState{};
    }
}

void EventSystem::Process() {
    for (const InputEvent& e : engine_.input().frameEvents()) {
        if (e.type == InputEvent::Type::KeyDown || e.type == InputEvent::Type::KeyUp) continue;
        PointerState& st = pointers_[e.pointerId];
        st.data.pointerId = e.pointerId;
        // The delta must be taken before the stored position is overwritten.
        st.data.delta = e.position - st.data.position;
        st.data.position = e.position;
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                Down(st, e);
                break;
            case InputEvent::Type::PointerMove:
                Move(st, e);
                break;
            case InputEvent::Type::PointerUp:
                Up(st, e);
                break;
            default:
                break;
        }
    }
}

void EventSystem::Hover(PointerState& st, GameObject* now) {
    GameObject* before = st.hover.get();
    if (before == now) return;
    if (before)
        if (auto* h = FindHandler<IPointerExitHandler>(before)) h->OnPointerExit(st.data);
    // The new object is stored between the two calls: the exit handler runs first, and the enter
    // handler already finds the hover state up to date.
    st.hover = now;
    if (now)
        if (auto* h = FindHandler<IPointerEnterHandler>(now)) h->OnPointerEnter(st.data);
}

void EventSystem::Down(PointerState& st, const InputEvent& e) {
    // A press ignored here does not set st.down, so Move starts no drag from it and Up skips its
    // release.
    if (blocked) return;
    RaycastResult hit = Raycast(e.position);
    st.data.worldPosition = hit.unitPosition;
    st.data.pressPosition = e.position;
    st.data.dragging = false;
    st.down = true;
    Hover(st, hit.object);
    // Cleared before the empty-hit return, so a press on nothing cannot act on the objects of an
    // earlier press.
    st.press = nullptr;
    st.drag = nullptr;
    if (!hit.object) return;
    GameObject* downOwner = nullptr;
    if (auto* h = FindHandler<IPointerDownHandler>(hit.object, &downOwner)) h->OnPointerDown(st.data);
    GameObject* clickOwner = HandlerObject(hit.object, false);
    // The click owner is preferred because Up compares it with the click owner under the release.
    // An object that only handles pointer-down is still kept, so that it can hear the pointer go
    // up.
    st.press = clickOwner ? clickOwner : downOwner;
    st.data.pointerPress = st.press;
    st.drag = HandlerObject(hit.object, true);
}

void EventSystem::Move(PointerState& st, const InputEvent& e) {
    if (blocked) return;
    RaycastResult hit = Raycast(e.position);
    st.data.worldPosition = hit.unitPosition;
    Hover(st, hit.object);
    if (!st.down) return;
    GameObject* drag = st.drag.get();
    if (!drag) return;
    if (!st.data.dragging) {
        Vec2 moved = e.position - st.data.pressPosition;
        // With a threshold of 10, a move of (6, 7) from the press point is about 9.2 long and is
        // ignored, while (6, 8) is exactly 10 and starts the drag. The event that starts it also
        // gives the first OnDrag below.
        if (moved.Length() < dragThreshold) return;
        st.data.dragging = true;
        if (auto* h = FindHandler<IBeginDragHandler>(drag)) h->OnBeginDrag(st.data);
        // A press that turns into another object's drag is no longer a click; the pressed
        // object hears the finger go up now (a button in a scroll view stops looking pressed).
        if (GameObject* p = st.press.get(); p && p != drag) {
            if (auto* h = FindHandler<IPointerUpHandler>(p)) h->OnPointerUp(st.data);
            st.press = nullptr;
        }
    }
    if (GameObject* d = st.drag.get())
        if (auto* h = FindHandler<IDragHandler>(d)) h->OnDrag(st.data);
}

void EventSystem::Up(PointerState& st, const InputEvent& e) {
    if (!st.down) return;
    st.down = false;
    // While blocked the release counts as hitting nothing: no click follows, but a pressed object
    // still hears the pointer go up and a running drag still ends.
    RaycastResult hit = blocked ? RaycastResult{} : Raycast(e.position);
    st.data.worldPosition = hit.unitPosition;
    if (GameObject* p = st.press.get())
        if (auto* h = FindHandler<IPointerUpHandler>(p)) h->OnPointerUp(st.data);
    // A click needs the same click owner under press and release, so pressing a button's label and
    // releasing on its icon counts. An object that was itself dragged can still be clicked;
    // data.dragging is still true during that call.
    if (GameObject* p = st.press.get(); p && hit.object && HandlerObject(hit.object, false) == p)
        if (auto* h = FindHandler<IPointerClickHandler>(p)) h->OnPointerClick(st.data);
    if (GameObject* d = st.drag.get(); d && st.data.dragging)
        if (auto* h = FindHandler<IEndDragHandler>(d)) h->OnEndDrag(st.data);
    st.data.dragging = false;
    st.press = nullptr;
    st.drag = nullptr;
}

}  // namespace qb
