/*
 * Collects referral prizes in a coroutine: it signs in, takes or creates a claim id, waits until
 * that id is on disk, asks the server and pays the coins. The id in the protected store links one
 * run to the next, and Start picks up an id left there when the scene begins. The shared busy_
 * flag lets one Collect run at a time. A run that ends before the payment hands its callback zero
 * coins and does not delete the id.
 */
#include "services/ReferralClaim.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <random>

#include "platform/Log.h"
#include "platform/PreferenceDatabase.h"
#include "platform/ProtectedPrefs.h"
#include "platform/SaveBatch.h"
#include "progress/CurrencyController.h"
#include "services/ServerSession.h"
#include "services/Sharing.h"
#include "services/SocialDialogs.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

std::string ReferralClaim::Pending() { return ProtectedPrefs::GetString(kPendingKey); }

// Four draws of 32 bits give eight hex digits each, 32 characters in all. The lowest digit comes
// first, so a draw of 0x1234abcd becomes "dcba4321".
std::string ReferralClaim::NewId() {
    std::random_device rd;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        const unsigned v = rd();
        for (int k = 0; k < 8; ++k) id += kHex[(v >> (4 * k)) & 0xF];
    }
    return id;
}

Routine ReferralClaim::Collect(std::function<void(Result)> done) {
    // Nothing may suspend between this wait and the guard below, or a second waiting collect could
    // pass before busy_ is set.
    co_await WaitUntil([] { return !busy_; });
    // Cleared however the routine ends (also when its owner goes first).
    struct Busy {
        Busy() { busy_ = true; }
        ~Busy() { busy_ = false; }
    } guard;
    Result result;
    // The callback shares ownership of the flag, so it has a valid place to write whatever happens
    // to this routine's own locals.
    auto signedIn = std::make_shared<bool>(false);
    co_await ServerSession::SignIn([signedIn](bool ok) { *signedIn = ok; });
    if (!*signedIn) {
        if (done) done(result);
        co_return;
    }
    std::string id = Pending();
    if (id.empty()) {
        id = NewId();
        ProtectedPrefs::SetString(kPendingKey, id);
    }
    // The server must not hear of a claim the disk does not hold: the frame's end commits it.
    PreferenceDatabase& db = PreferenceDatabase::Shared();
    if (db.HasPendingChange(PreferenceDatabase::Store::Protected, kPendingKey)) {
        co_await NextFrame();
        // A change still pending after a frame means that the commit did not happen. A database
        // that is not persistent passes this test and goes on to the server.
        if (db.IsPersistent() && db.HasPendingChange(PreferenceDatabase::Store::Protected, kPendingKey)) {
            Log::Error("referral: the claim could not be stored; not asking the server");
            result.outcome = Outcome::NotSaved;
            if (done) done(result);
            co_return;
        }
    }
    auto ans = std::make_shared<ServerSession::Answer>();
    co_await ServerSession::Call("POST", "/api/referral/claim", nlohmann::json{{"claim", id}}.dump(), true,
                                 [ans](ServerSession::Answer a) { *ans = std::move(a); });
    const nlohmann::json& body = ans->body;
    // The stored id is read again because it may have changed during the request; an answer for
    // another id is not paid. The result keeps its initial Offline outcome here.
    if (!ans->ok() || !body.is_object() || !body.contains("coins") || !body["coins"].is_number_integer() ||
        Pending() != id) {
        Log::Info("referral: claim " + id + " not answered; asked again later");
        if (done) done(result);
        co_return;
    }
    // The answer is limited before it is narrowed to int: -5 becomes 0 and counts as Nothing,
    // 2500000 becomes 1000000. Nothing also clears the stored id below, so the next collect starts
    // a new claim.
    result.coins = static_cast<int>(std::clamp<long long>(body["coins"].get<long long>(), 0, 1000000));
    result.outcome = result.coins > 0 ? Outcome::Paid : Outcome::Nothing;
    {
        // The coins and the cleared claim reach the disk in one commit.
        SaveBatch batch;
        ProtectedPrefs::DeleteKey(kPendingKey);
        if (result.coins > 0) CurrencyController::CurrencyCoinManageIncrease(result.coins);
    }
    Log::Info("referral: claim " + id + " paid " + std::to_string(result.coins) + " coins");
    if (done) done(result);
}

void ReferralClaim::Start() {
    // With a collect already running there is nothing to resume, since that run takes the stored
    // id itself.
    if (Pending().empty() || busy_) return;
    StartRoutine(Collect([](Result r) {
        if (r.outcome != Outcome::Paid) return;
        InviteFriendsPrizeDialog::prizePerFriend = r.coins;
        // The prize dialog multiplies its two values, and r.coins is the whole payment already, so
        // the factor is 1.
        InviteFriendsPrizeDialog::referralMultiplaier = 1;
        if (DialogController* dc = DialogController::instance.get())
            dc->ShowDialog(DialogType::inviteFriendsPrize, DialogShow::STACK);
        else
            Sharing::Toast("وصلتك جوائز الدعوة: " + std::to_string(r.coins) + " عملة");
    }));
}

}  // namespace qb
