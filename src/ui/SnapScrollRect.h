#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "ui/ScaleItem.h"

namespace qb {

class ScrollRect;
class Text;

// Turns a scroll view into pages that snap into place, with page dots, an optional caption and
// an optional scale-up of the current page.
class SnapScrollRect : public Component {
public:
    static constexpr float kFlickSeconds = 0.15f;
    int screens = 1;
    std::vector<float> points;
    int speed = 10;
    float stepSize = 0;
    Handle<ScrollRect> scroll;
    bool lerp = false;
    float target = 0;
    int index = 0;
    Handle<GameObject> indicatorRoot;
    std::vector<Handle<GameObject>> indicators;
    Handle<Text> tabName;
    std::string tabNamePrefix;
    ScaleItem scaleItem;
    std::function<void(int)> onPageChanged;
    float beginDragTimer = 0;
    int direction = 1;
    // Horizontal pages in reading order from the right: page 0 is the rightmost and positions
    // (points, targets, Position) count from the right edge.
    bool rightToLeft = false;

    void Awake() override;
    void Update() override;

    void InitPoints(int n);
    void MoveToPage(int pageIndex);
    void SetPage(int pageIndex);
    void NextPage();
    void PreviousPage();

    void OnBeginDrag();
    void OnDrag();
    void OnEndDrag();

    // The page nearest to a normalized position (the first of equally near ones).
    int NearestPage(float position) const;
    // The page a flick from `current` in `dir` lands on, seen from position f.
    int FlickPage(float f, int current, int dir) const;

    // The normalized scroll position on the paging axis, in reading order.
    float Position() const;

private:
    void SetPosition(float v);
    void UpdateIndicators();
    void Scale(bool animated);
};

}  // namespace qb
