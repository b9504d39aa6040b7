#include "services/SocialDialogs.h"

#include "platform/Settings.h"
#include "platform/system/UrlOpener.h"
#include "progress/CurrencyController.h"
#include "progress/CurrencyHandler.h"
#include "services/Sharing.h"
#include "ui/CExtension.h"
#include "ui/CUtils.h"
#include "ui/Sound.h"
#include "ui/Timer.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void InviteFriendsDialog::Start() {
    Dialog::Start();
    if (Text* t = codeText.get()) CExtension::SetText(t, Sharing::ReferralCode());
}

void InviteFriendsDialog::OnInviteClick() {
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::Button, 1.0f);
    Sharing::Invite(message.empty() ? Sharing::kInvitation : message);
}

void InviteFriendsDialog::ClosePanel() {
    PlayButton();
    Close();
}

void InviteFriendsPrizeDialog::Start() {
    Dialog::Start();
    const int per = prizePerFriend > 0 ? prizePerFriend : CurrencyHandler::GetReferralPrizeMount();
    const int prize = per * referralMultiplaier;
    referralMultiplaier = 0;  // paid once
    if (Text* t = prizeValue.get()) CExtension::SetText(t, std::to_string(prize));
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::prizeCoin, 1.0f);
    CurrencyController::CurrencyCoinManageIncrease(prize);
}

void InviteFriendsPrizeDialog::Claim() {
    PlayButton();
    Close();
}

void RateDialog::OnYesClick() {
    YesNoDialog::OnYesClick();
    CUtils::RateGame();
}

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
    UrlOpener::Open(StorePage(packageName) + "&showAllReviews=true");
}

void CafeIntent::OpenDeveloperWeb(const std::string& developerName) {
    UrlOpener::Open(Settings::Shared().GetString("links", "storeHost", "https://play.google.com") +
                    "/store/apps/developer?id=" + developerName);
}

void CafeIntent::RateGameGooglePlay(const std::string& packageName) { UrlOpener::Open(StorePage(packageName)); }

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
