#pragma once

namespace qb {

// The settings window, the invitation and rating windows, the referral prize, the saved-progress
// note, and the toast and share picture that sharing uses.
class SocialTemplates {
public:
    static void Register();
};

}  // namespace qb
