/*
 * Handles the invitation, prize and rating windows and the links to the store. The invite dialog
 * shows the player's code, sends invitations, claims prizes and registers with a friend's code,
 * using routines that wait for ServerSession or ReferralClaim. Its busy_ flag is shared by
 * inviting, claiming and registering, so a click during one of them starts no other. Payment
 * happens inside ReferralClaim; the prize dialog merely shows an amount left for it in static
 * fields.
 */
#include "services/SocialDialogs.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/ReferralClaim.h"
#include "services/ServerSession.h"

#include "platform/Settings.h"
#include "platform/system/UrlOpener.h"
#include "progress/CurrencyHandler.h"
#include "services/Sharing.h"
#include "ui/CExtension.h"
#include "ui/CUtils.h"
#include "ui/Sound.h"
#include "ui/Timer.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

namespace {
constexpr const char* kOffline = "لا يوجد اتصال بالإنترنت. حاول مرة أخرى حين تتصل.";
}

void InviteFriendsDialog::Start() {
    Dialog::Start();
    // The stored code appears at once, before any request. The -1 means that the number of invited
    // friends is not known yet, so the status line is left alone.
    ShowCode(Sharing::ReferralCode(), -1);
    // Opening the window registers nobody: an invited newcomer enters the friend's code first.
    if (ServerSession::HasAccount())
        StartRoutine(FetchCode(false));
    else
        Status("دعاك صديق؟ اكتب رمزه أولاً، أو انسخ الدعوة لتحصل على رمزك");
}

void InviteFriendsDialog::Update() {
    Dialog::Update();
    InputField* f = friendCode.get();
    if (!f) return;
    const Input& in = Engine::Get().input();
    // Input arrives as bytes: only ASCII letters and digits pass, in capitals, so "ab-3" adds
    // "AB3" and the bytes of Arabic text add nothing.
    for (unsigned char ch : in.textThisFrame())
        if (std::isalnum(ch) && ch < 0x80) f->Append(std::string(1, static_cast<char>(std::toupper(ch))));
    if (in.GetKeyDown(Key::Backspace)) f->Backspace();
}

// An empty code shows an ellipsis as a placeholder, and a negative count leaves the status text
// unchanged.
void InviteFriendsDialog::ShowCode(const std::string& code, int invited) {
    if (Text* t = codeText.get()) t->SetText(code.empty() ? "…" : code);  // Latin letters, not shaped
    if (invited >= 0) Status("انضمّ برمزك " + std::to_string(invited) + " من الأصدقاء");
}

void InviteFriendsDialog::Status(const std::string& text) {
    if (Text* t = statusText.get()) CExtension::SetText(t, text);
}

// Signs in, then fetches the player's own code and the number of invited friends. With
// registerFirst false and no account it skips the sign-in and ends with a status message, so it
// cannot create an account by accident.
Routine InviteFriendsDialog::FetchCode(bool registerFirst) {
    auto signedIn = std::make_shared<bool>(false);
    if (registerFirst || ServerSession::HasAccount())
        co_await ServerSession::SignIn([signedIn](bool ok) { *signedIn = ok; });
    if (!*signedIn) {
        // A player who already sees a code gets the general offline message; one without a code is
        // told that it will appear once there is a connection.
        Status(Sharing::ReferralCode().empty() ? "لا يوجد اتصال بالإنترنت: يظهر رمزك حين تتصل" : kOffline);
        co_return;
    }
    auto ans = std::make_shared<ServerSession::Answer>();
    co_await ServerSession::Call("GET", "/api/referral", "", true,
                                 [ans](ServerSession::Answer a) { *ans = std::move(a); });
    // The fields are tested before use because converting a missing or non-string code would
    // throw.
    if (!ans->ok() || !ans->body.is_object() || !ans->body.contains("code") || !ans->body["code"].is_string()) {
        Status(kOffline);
        co_return;
    }
    const std::string code = ans->body["code"].get<std::string>();
    // Stored first, so the next opening can show the code without waiting for the server.
    Sharing::SetReferralCode(code);
    const int invited = ans->body.value("invited", 0);
    ShowCode(code, invited);
}

// Shares at once when the code is known. Otherwise a routine has to fetch it first, since the
// invitation text contains it.
void InviteFriendsDialog::OnInviteClick() {
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::Button, 1.0f);
    if (busy_) return;
    if (Sharing::ReferralCode().empty()) {
        StartRoutine(InviteWhenSignedIn());
        return;
    }
    Sharing::Invite(message.empty() ? Sharing::kInvitation : message);
}

// May register the player, and does so without a friend's code. A friend's code is refused from
// then on, because it counts only at registration.
Routine InviteFriendsDialog::InviteWhenSignedIn() {
    busy_ = true;
    co_await FetchCode(true);
    busy_ = false;
    // FetchCode returns no result, so the stored code tells whether it succeeded.
    if (Sharing::ReferralCode().empty()) {
        Sharing::Toast("لا رمز دعوة بعد: اتصل بالإنترنت أولاً");
        co_return;
    }
    Sharing::Invite(message.empty() ? Sharing::kInvitation : message);
}

void InviteFriendsDialog::OnClaimClick() {
    PlayButton();
    if (busy_) return;
    StartRoutine(Claim());
}

// Waits for the collect to end and then shows a message or the prize window. The coins are already
// credited when Paid arrives, so nothing may be added here.
Routine InviteFriendsDialog::Claim() {
    busy_ = true;
    auto result = std::make_shared<ReferralClaim::Result>();
    co_await ReferralClaim::Collect([result](ReferralClaim::Result r) { *result = r; });
    busy_ = false;
    switch (result->outcome) {
        case ReferralClaim::Outcome::Offline:
            Sharing::Toast(kOffline);
            co_return;
        case ReferralClaim::Outcome::NotSaved:
            Sharing::Toast("تعذّر الحفظ على الجهاز، فلم تُطلب الجوائز. حاول مرة أخرى");
            co_return;
        case ReferralClaim::Outcome::Nothing:
            Sharing::Toast("لا جوائز دعوة جديدة بعد");
            co_return;
        case ReferralClaim::Outcome::Paid:
            break;
    }
    // Set before ShowDialog, because the prize dialog reads and clears both values in its Start.
    InviteFriendsPrizeDialog::prizePerFriend = result->coins;
    InviteFriendsPrizeDialog::referralMultiplaier = 1;
    if (DialogController* dc = DialogController::instance.get())
        dc->ShowDialog(DialogType::inviteFriendsPrize, DialogShow::STACK);
}

void InviteFriendsDialog::OnFriendCodeClick() {
    PlayButton();
    std::string code;
    if (InputField* f = friendCode.get()) code = f->text();
    // A code is letters and digits only; anything else never reaches the server.
    std::erase_if(code, [](char ch) { return ch == ' '; });
    // Spaces are already removed here, so "AB 12" passes as "AB12", while "AB-12", an empty field
    // or 17 characters are refused.
    const bool valid = !code.empty() && code.size() <= 16 &&
                       std::all_of(code.begin(), code.end(), [](unsigned char ch) { return std::isalnum(ch); });
    if (!valid) {
        Sharing::Toast("اكتب رمز صديقك بالحروف اللاتينية والأرقام");
        return;
    }
    // SignIn sends the friend's code only while registering, so with an account the code would be
    // dropped silently; the player is told instead.
    if (ServerSession::HasAccount()) {
        Sharing::Toast("يُقبل رمز الصديق عند أول تسجيل في اللعبة فقط");
        return;
    }
    if (busy_) return;
    StartRoutine(RegisterWith(code));
}

// Takes the code by value, as the caller's string is gone by the time the request ends.
Routine InviteFriendsDialog::RegisterWith(std::string code) {
    busy_ = true;
    auto ok = std::make_shared<bool>(false);
    co_await ServerSession::SignIn([ok](bool b) { *ok = b; }, code);
    busy_ = false;
    Sharing::Toast(*ok ? "شكراً! سُجّل رمز صديقك، وستصله جائزته" : kOffline);
    // The new account has an invitation code of its own, which is fetched now to fill the window.
    if (*ok) StartRoutine(FetchCode(false));
}

void InviteFriendsDialog::ClosePanel() {
    PlayButton();
    Close();
}

// Multiplies the two static values and clears them: a payment of 300 with factor 1 shows 300.
// Without a positive prizePerFriend the amount comes from CurrencyHandler. After the reset the
// factor is 0, so whoever opens the dialog must set it again or the window shows 0.
void InviteFriendsPrizeDialog::Start() {
    Dialog::Start();
    const int per = prizePerFriend > 0 ? prizePerFriend : CurrencyHandler::GetReferralPrizeMount();
    const int prize = per * referralMultiplaier;
    referralMultiplaier = 0;  // shown once
    prizePerFriend = 0;
    if (Text* t = prizeValue.get()) CExtension::SetText(t, std::to_string(prize));
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::prizeCoin, 1.0f);
}

// Only closes the window; the amount shown was credited before it opened.
void InviteFriendsPrizeDialog::Claim() {
    PlayButton();
    Close();
}

void RateDialog::OnYesClick() {
    YesNoDialog::OnYesClick();
    CUtils::RateGame();
}

// Does nothing for a game already rated or without an owner for the timer. The controller is
// looked up when the timer fires, not when it is set, because it may have changed by then.
void RateDialog::ShowRateDialog(Component* owner) {
    if (CUtils::IsGameRated() || !owner) return;
    Timer::Schedule(owner, 0.3f, [] {
        if (DialogController* dc = DialogController::instance.get())
            dc->ShowDialog(DialogType::RateGame, DialogShow::REPLACE_CURRENT);
    });
}

namespace {
// Phone store intents become the web store's pages on the desktop.
std::string StorePage(const std::string& package) { return CUtils::StorePageUrl(package); }
}  // namespace

void CafeIntent::OpenAPP(const std::string& packageName) {
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::Button, 1.0f);
    UrlOpener::Open(StorePage(packageName));
}

void CafeIntent::Like(const std::string& packageName) {
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::Button, 1.0f);
    // Joined with "&", which relies on the store page's address already carrying a query.
    UrlOpener::Open(StorePage(packageName) + "&showAllReviews=true");
}

// The host comes from the settings, with the public store as the default. The name is appended
// unchanged, so it has to be in URL form already.
void CafeIntent::OpenDeveloperWeb(const std::string& developerName) {
    UrlOpener::Open(Settings::Shared().GetString("links", "storeHost", "https://play.google.com") +
                    "/store/apps/developer?id=" + developerName);
}

void CafeIntent::RateGameGooglePlay(const std::string& packageName) { UrlOpener::Open(StorePage(packageName)); }

// Both the host and the developer id can be replaced in the "links" settings; the literals serve
// when nothing is set there.
std::string ButtonMoreGames::Address() {
    const Settings& s = Settings::Shared();
    return s.GetString("links", "storeHost", "https://play.google.com") +
           "/store/apps/developer?id=" + s.GetString("links", "developer", "Tavimo");
}

void ButtonMoreGames::OnClick() {
    if (Sound* s = Sound::instance.get()) s->PlayButton();
    UrlOpener::Open(ButtonMoreGames::Address());
}

}  // namespace qb
