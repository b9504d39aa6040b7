/*
 * Turns a tap on paged content into a page number by dividing the content width evenly, and leaves
 * range checks to MoveToPage.
 */
#include "ui/ScrollViewContent.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "ui/SnapScrollRect.h"

namespace qb {

int ScrollViewContent::PageAt(float localX) const {
    float width = gameObject()->transform.size().x;
    if (numItems <= 0 || width <= 0) return 0;
    // In content 900 wide with 3 items, x = 650 gives 650 / 300, truncated to page 2.
    return static_cast<int>(std::trunc(localX / (width / static_cast<float>(numItems))));
}

void ScrollViewContent::OnPointerClick(PointerEventData& e) {
    SnapScrollRect* snap = snapScroll.get();
    if (!snap) return;
    // The tap in the content rect's frame, measured from its left edge.
    Vec2 local = gameObject()->transform.WorldMatrix().Inverse().Apply(e.worldPosition);
    if (!std::isfinite(local.x)) return;
    Rect r = gameObject()->transform.rect();
    snap->MoveToPage(PageAt(local.x - r.x));
}

}  // namespace qb
