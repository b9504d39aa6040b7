#pragma once
#include <string>

#include "platform/core/Handle.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/YesNoDialog.h"

namespace qb {

class InputField;
class Text;

// The invitation window: the player's referral code (given by the game's server), the invite
// button, collecting the prizes of friends who joined with the code, and entering a friend's code
// before the first registration.
class InviteFriendsDialog : public Dialog {
public:
    std::string message;
    Handle<Text> codeText;
    Handle<Text> statusText;
    Handle<InputField> friendCode;

    void Start() override;
    // Typing goes into the friend's code (letters and digits, in capitals).
    void Update() override;
    void OnInviteClick();
    void OnClaimClick();
    void OnFriendCodeClick();
    void ClosePanel();

private:
    Routine FetchCode(bool registerFirst);
    Routine InviteWhenSignedIn();
    Routine Claim();
    Routine RegisterWith(std::string code);
    void ShowCode(const std::string& code, int invited);
    void Status(const std::string& text);
    bool busy_ = false;
};

// Shows the referral prize that was just paid (ReferralClaim pays it): the prize per friend times
// the friends.
class InviteFriendsPrizeDialog : public Dialog {
public:
    // How many referral prizes were paid (set by whoever opens the window).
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
