#pragma once
#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/input/PointerHandlers.h"

namespace qb {

class Image;
class Text;

// A letter tile of the wheel: sizes itself by the number of letters (bigger tiles for fewer
// letters), grows while the pointer is on it and shows whether the drag has collected it.
class ButtonScaler : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    float minCellSize = 55, maxCellSize = 65;
    float minFont = 43, maxFont = 53;
    int minNumLetter = 3, maxNumLetter = 7;
    Handle<GameObject> cell;  // the tile's rectangle (its own object when unset)
    int curNumLetter = 0;
    float cellSize = 0;
    float fontSize = 0;
    // Looks of an idle and of a collected tile.
    Color idleTop{255, 255, 255, 255}, idleBottom{255, 236, 214, 255}, idleText{59, 47, 74, 255};
    Color selectedTop{255, 181, 71, 255}, selectedBottom{242, 130, 40, 255}, selectedText{255, 255, 255, 255};

    void Start() override;
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnBeginDrag(PointerEventData&) override;
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData&) override;

    void SetSelected(bool on);
    bool selected() const { return selected_; }
    // Tile side and font size for a wheel of n letters.
    static float CellSizeFor(int n, float minSize = 55, float maxSize = 65);
    static float FontSizeFor(int n, float minF = 43, float maxF = 53);

private:
    bool selected_ = false;
};

}  // namespace qb
