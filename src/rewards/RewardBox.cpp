/*
 * Shows a box as closed or open and passes the first accepted tap on to the pop-up.
 */
#include "rewards/RewardBox.h"

#include "platform/ui/Image.h"
#include "rewards/RewardDialogController.h"

namespace qb {

void RewardBox::Start() {
    if (Image* i = RewardBoxIcon.get()) i->sprite = boxSpriteStatus[0];
}

void RewardBox::OnBoxClick() {
    // The flag is static, so a second tap on this or another box ends here until a pop-up's
    // OnEnable clears it.
    if (RewardDialogController::prizeBtnPressed) return;
    RewardDialogController::prizeBtnPressed = true;
    opened = true;
    if (Image* i = RewardBoxIcon.get()) i->sprite = boxSpriteStatus[1];
    if (onOpened) onOpened(*this);
}

}  // namespace qb
