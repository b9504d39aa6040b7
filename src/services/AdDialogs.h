#pragma once
#include "platform/core/Handle.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

class Text;

// Nothing to play: the player may close it or invite friends instead.
class NoAdsReady : public Dialog {
public:
    DialogType inviteFriends = DialogType::InviteFriends;
    DialogShow dialogShow = DialogShow::REPLACE_CURRENT;
    void ClosePanel();
    void OnInviteClick();
};

// A video that did not play: no reward was counted.
class AdsProcessError : public Dialog {
public:
    void ClosePanel();
};

// The coins a watched video has paid (the site pays them before it opens the window).
class RewardedVideoDialog : public Dialog {
public:
    int prize = 0;
    Handle<Text> prizeText;
    void Start() override;
    void Claim();
};

}  // namespace qb
