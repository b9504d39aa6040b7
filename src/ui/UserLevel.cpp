/*
 * Fills the level display through UserLevelProgress::Show and keeps the requirement it returns.
 */
#include "ui/UserLevel.h"

#include "ui/UserLevelProgress.h"

namespace qb {

void UserLevel::UserLevelShow() { nextLevelRequireScore = UserLevelProgress::Show(levelTxt.get(), levelValue.get()); }

}  // namespace qb
