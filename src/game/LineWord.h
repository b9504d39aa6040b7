#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/input/PointerHandlers.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

class Cell;

// One row of the grid: a square cell per letter of its answer, the answer's first letter in the
// rightmost cell. A revealed row shows its word's meaning when tapped.
class LineWord : public Component, public IPointerClickHandler {
public:
    std::string answer;
    float cellSize = 0;
    std::vector<Cell*> cells;  // left to right; the row owns them as children
    int numLetters = 0;
    float lineWidth = 0;
    bool isShown = false;
    int lineRowNum = 0;
    std::string wordMeaning;
    DialogType updateMenu = DialogType::meaningWord;
    DialogShow dialogShow = DialogShow::REPLACE_CURRENT;
    // Delay between two letters of a found word flying in.
    float letterGap = 0.15f;

    void SetLineWidth();
    void Build();
    // Sizes and places the cells for `cellSize` again (the grid was laid out anew), keeping what
    // each cell shows.
    void LayOutCells();
    void SetProgress(const std::string& progress);
    // "1" per revealed cell and "0" per hidden one, in cell order.
    std::string Progress() const;
    void ShowAnswer();
    // Reveals the next hidden letter in reading order; returns whether it completed the row.
    bool ShowHint();
    void ShowMeaningWord();
    void OnPointerClick(PointerEventData&) override { ShowMeaningWord(); }
};

}  // namespace qb
