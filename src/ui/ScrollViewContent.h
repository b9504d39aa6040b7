#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/input/PointerHandlers.h"

namespace qb {

class SnapScrollRect;

// On the content of a paged scroll view: a tap jumps to the tapped page.
class ScrollViewContent : public Component, public IPointerClickHandler {
public:
    Handle<SnapScrollRect> snapScroll;
    int numItems = 1;

    void OnPointerClick(PointerEventData& e) override;
    // The page under a point in the content's own coordinates (x from the rect's left edge).
    int PageAt(float localX) const;
};

}  // namespace qb
