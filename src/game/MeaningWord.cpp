/*
 * Shows the region's selected word while this component is enabled and, on disabling, resets the
 * look of each cell in its rows; without a WordRegion the text is emptied.
 */
#include "game/MeaningWord.h"

#include "game/Cell.h"
#include "game/LineWord.h"
#include "game/WordRegion.h"
#include "platform/ui/Text.h"
#include "ui/CExtension.h"

namespace qb {

void MeaningWord::OnEnable() {
    WordRegion* w = WordRegion::instance.get();
    if (Text* t = word.get()) CExtension::SetText(t, w ? w->selectedWord : std::string());
}

void MeaningWord::OnDisable() {
    WordRegion* w = WordRegion::instance.get();
    if (!w) return;
    for (LineWord* row : w->lines)
        for (Cell* c : row->cells) c->WordChangeCellToDefult();
}

}  // namespace qb
