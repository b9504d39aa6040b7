#include "game/MeaningWord.h"

#include "game/Cell.h"
#include "game/LineWord.h"
#include "game/WordRegion.h"

namespace qb {

void MeaningWord::OnDisable() {
    WordRegion* w = WordRegion::instance.get();
    if (!w) return;
    for (LineWord* row : w->lines)
        for (Cell* c : row->cells) c->WordChangeCellToDefult();
}

}  // namespace qb
