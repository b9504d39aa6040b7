#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace qb {

// Collects the referral prizes from the game's server so that they are paid exactly once, however
// the game is stopped. Each claim gets an id of the device's, stored on disk before the server
// hears of it; the server pays an id once and answers the same coins for it again. The coins are
// paid and the stored claim cleared in one save, so a stop before that save leaves the claim
// stored, and the next start (or the next collect) asks for the same id again.
//
// As a component (one per scene) it asks again for a claim it finds stored.
class ReferralClaim : public Component {
public:
    static constexpr const char* kPendingKey = "ReferralClaimPending";  // protected store

    enum class Outcome {
        Paid,     // coins > 0 paid now
        Nothing,  // the server had nothing due
        Offline,  // no answer; a stored claim stays for the next try
        NotSaved  // the claim could not be stored, so the server was not asked
    };
    struct Result {
        Outcome outcome = Outcome::Offline;
        int coins = 0;
    };

    // The stored claim's id ("" when none).
    static std::string Pending();
    // Signs in, stores a claim (or takes the stored one), asks the server and pays the answer.
    // Waits while another collect runs.
    static Routine Collect(std::function<void(Result)> done);

    void Start() override;

private:
    static std::string NewId();
    static inline bool busy_ = false;
};

}  // namespace qb
