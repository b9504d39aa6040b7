#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/PointerHandlers.h"

namespace qb {

// A clickable control: runs its click handlers when pressed and released over it, and dips in
// scale while held. Needs a raycast target (an image) on its object or below.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerExitHandler {
public:
    bool interactable = true;
    float pressedScale = 0.92f;
    std::vector<std::function<void()>> onClick;
    void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    void RemoveAllListeners() { onClick.clear(); }

    // Played for every button click (the game plugs its click sound in here).
    static std::function<void()> clickFeedback;

    void Click();  // as if tapped
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerClick(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnDisable() override;

private:
    void Release();
    bool pressed_ = false;
    float restScale_ = 1;
};

}  // namespace qb
