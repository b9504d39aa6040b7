/*
 * Fills the level widgets through UserLevelProgress and keeps the score it returns.
 */
#include "progress/UserLevel.h"

#include "progress/UserLevelProgress.h"

namespace qb {

void UserLevel::UserLevelShow() { nextLevelRequireScore = UserLevelProgress::Show(levelTxt.get(), levelValue.get()); }

}  // namespace qb
