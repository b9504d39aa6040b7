#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class ScrollRect;
class SnapScrollRect;

// The world pages of the level selection: lays the pages of its scroll view side by side, each
// as wide as the view, and opens on the page of the highest unlocked world.
class WorldController : public Component {
public:
    Handle<ScrollRect> scroll;
    Handle<SnapScrollRect> snap;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Sizes `content` to hold its children as pages of the view's size, side by side from the
    // left (from the right with `rightToLeft`), keeping the normalized scroll position. Returns
    // whether anything moved.
    static bool LayOutPages(GameObject* view, GameObject* content, bool rightToLeft = false);
};

}  // namespace qb
