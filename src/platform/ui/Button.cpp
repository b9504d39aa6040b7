/*
 * Dips the button in scale while it is held and runs the handlers on a click. Pointer up, pointer
 * exit and disabling all end in Release, which restores the scale once and then does nothing until
 * the next press.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"

namespace qb {

std::function<void()> Button::clickFeedback;

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    if (clickFeedback) clickFeedback();
    Handle<Component> self(this);
    auto handlers = onClick;  // a handler may destroy or rewire the button
    for (auto& h : handlers) {
        // The handle turns false once a handler has destroyed the button; the remaining handlers
        // are then skipped.
        if (!self) return;
        if (h) h();
    }
}

void Button::OnPointerDown(PointerEventData&) {
    // A second press while held would store the dipped scale as the resting one, shrinking 1 to
    // 0.92 and then to about 0.85.
    if (!interactable || pressed_) return;
    pressed_ = true;
    restScale_ = transform().localScale.x;
    transform().localScale = {restScale_ * pressedScale, restScale_ * pressedScale, 1};
}

void Button::Release() {
    if (!pressed_) return;
    pressed_ = false;
    transform().localScale = {restScale_, restScale_, 1};
}

void Button::OnPointerUp(PointerEventData&) { Release(); }
void Button::OnPointerExit(PointerEventData&) { Release(); }
void Button::OnDisable() { Release(); }
void Button::OnPointerClick(PointerEventData&) { Click(); }

}  // namespace qb
