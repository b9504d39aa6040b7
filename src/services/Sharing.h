#pragma once
#include <functional>
#include <string>

namespace qb {

// Sharing on the desktop: the invitation text (with the player's referral code and the game's
// store page) goes to the clipboard, the share picture is saved to the data folder, and a toast
// says so. Store links open through the system's URL handler.
class Sharing {
public:
    static constexpr const char* kPictureName = "shareScreen.png";
    static constexpr const char* kTextName = "invitation.txt";
    static constexpr const char* kInvitation = "العب معي كويليت بليتز، لعبة الكلمات العربية! رمز دعوتي:";
    static constexpr const char* kPackage = "com.tavimo.quilletblitz";

    // Shows a short message over the screen (set by the scenes).
    static inline std::function<void(const std::string&)> toast;
    // Writes the picture that goes with a share (set by the scenes: what the player sees).
    static inline std::function<bool(const std::string& path)> savePicture;

    // The player's referral code as the game's server gave it ("" until then).
    static std::string ReferralCode();
    static void SetReferralCode(const std::string& code);
    static std::string StoreAddress();
    // `message`, a space and the referral code, then the store address on a line of its own.
    static std::string InvitationText(const std::string& message);
    // Shares the invitation; returns whether the text reached the clipboard (or, without one, a file).
    static bool Invite(const std::string& message);
    static void Toast(const std::string& text);
};

}  // namespace qb
