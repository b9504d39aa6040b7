/*
 * Button handlers for the advertising pop-ups; they play the click and close the window.
 */
#include "services/AdDialogs.h"

#include <string>

#include "ui/CExtension.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void NoAdsReady::ClosePanel() {
    PlayButton();
    Close();
}

void NoAdsReady::OnInviteClick() {
    PlayButton();
    Close();
    // Closing comes first, then the invite window is requested.
    if (DialogController* dc = DialogController::instance.get()) dc->ShowDialog(inviteFriends, dialogShow);
}

void AdsProcessError::ClosePanel() {
    PlayButton();
    Close();
}

void RewardedVideoDialog::Start() {
    Dialog::Start();
    // The prize is written once, so set it before Start.
    if (Text* t = prizeText.get()) CExtension::SetText(t, std::to_string(prize));
}

void RewardedVideoDialog::Claim() {
    PlayButton();
    Close();
}

}  // namespace qb
