#include "navigation/LevelLockedDialog.h"

namespace qb {

void LevelLockedDialog::ClosePanel() { Close(); }

}  // namespace qb
