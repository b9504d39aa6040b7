#pragma once
#include <string>

#include "platform/core/Handle.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/YesNoDialog.h"

namespace qb {

class Text;

// The invitation window: the player's code and the invite button.
class InviteFriendsDialog : public Dialog {
public:
    std::string message;
    Handle<Text> codeText;
    void Start() override;
    void OnInviteClick();
    void ClosePanel();
};

// Pays the referral prize when it opens: the prize per friend times the friends due.
class InviteFriendsPrizeDialog : public Dialog {
public:
    // How many referral prizes are due (set by whoever opens the window).
    static inline int referralMultiplaier = 0;
    static inline int prizePerFriend = 0;
    Handle<Text> prizeValue;
    void Start() override;
    void Claim();
};

// Asks for a rating; Yes opens the game's store page and remembers that the game was rated.
class RateDialog : public YesNoDialog {
public:
    void OnYesClick() override;
    // Offers the window 0.3 s later unless the game has been rated.
    static void ShowRateDialog(Component* owner);
};

// Store links.
class CafeIntent {
public:
    static void OpenAPP(const std::string& packageName);
    static void Like(const std::string& packageName);
    static void OpenDeveloperWeb(const std::string& developerName);
    static void RateGameGooglePlay(const std::string& packageName);
};

class ButtonMoreGames {
public:
    static std::string Address();
    static void OnClick();
};

}  // namespace qb
