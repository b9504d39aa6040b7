/*
 * Supplies the dialog catalog with builders for the rewarded-video windows. Each builder makes a
 * typed dialog window under the given parent, adds its message and buttons, and returns what
 * Finish gives. Buttons act on the dialog through OnDialog, so the behaviour itself stays in the
 * dialog classes. Register only hands over the builders; the windows are made when a builder is
 * called.
 */
#include "scenes/AdDialogTemplates.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/CurrencyHandler.h"
#include "services/AdDialogs.h"
#include "ui/dialogs/DialogCatalog.h"
#include "ui/dialogs/DialogWindow.h"
#include "ui/kit/Icon.h"
#include "ui/kit/UiKit.h"

namespace qb {

using namespace ui;

namespace {

// The message says that no video is ready and suggests trying later or inviting friends, which is
// why this window has an invite button beside the one that closes it.
GameObject* BuildNoAdsReady(GameObject* parent) {
    auto w = MakeDialogWindow<NoAdsReady>(parent, DialogType::noAdsReady, {880, 720});
    w.dialog->overlayInWordStack = true;
    w.dialog->message = dialog_window::MakeMessage(
        w.card, "لا يوجد فيديو جاهز الآن. حاول بعد قليل، أو ادعُ أصدقاءك إلى اللعبة.", {760, 280}, {0, 80}, 50);
    MakeButton(w.card, "ButtonOk", "حسناً", {330, 132}, {185, -230}, ButtonStyle::Primary,
               OnDialog(w.dialog, [](NoAdsReady& d) { d.ClosePanel(); }));
    MakeButton(w.card, "ButtonInvite", "ادعُ الأصدقاء", {330, 132}, {-185, -230}, ButtonStyle::Secondary,
               OnDialog(w.dialog, [](NoAdsReady& d) { d.OnInviteClick(); }));
    return w.Finish();
}

// The message tells the player that the video failed and the prize was not counted, so closing is
// the one action offered.
GameObject* BuildAdsProcessError(GameObject* parent) {
    auto w = MakeDialogWindow<AdsProcessError>(parent, DialogType::adsProcessError, {880, 640});
    w.dialog->overlayInWordStack = true;
    w.dialog->message = dialog_window::MakeMessage(
        w.card, "تعذّر تشغيل الفيديو، فلم تُحتسب الجائزة. حاول مرة أخرى بعد قليل.", {760, 260}, {0, 50}, 50);
    MakeButton(w.card, "ButtonOk", "حسناً", {400, 132}, {0, -200}, ButtonStyle::Primary,
               OnDialog(w.dialog, [](AdsProcessError& d) { d.ClosePanel(); }));
    return w.Finish();
}

// Returns a builder rather than a window, so one layout serves several dialog types. Type and
// prize are captured by value because the builder runs after this function has returned.
Prefab RewardedPrize(DialogType type, int fixedPrize) {
    return [type, fixedPrize](GameObject* parent) {
        auto w = MakeDialogWindow<RewardedVideoDialog>(parent, type, {860, 760});
        RewardedVideoDialog* d = w.dialog;
        d->overlayInWordStack = true;
        // Zero or less means the configured video prize, read each time a window is built, not at
        // registration. A positive amount is used as it is.
        d->prize = fixedPrize > 0 ? fixedPrize : CurrencyHandler::GetVideoPrizeMount();
        GameObject* coin = MakeRect(w.card, "Coin", {190, 190}, {0, 170});
        coin->AddComponent<Icon>()->kind = Icon::Kind::Coin;
        // The label is created empty and handed to the dialog as prizeText; this builder writes no
        // amount into it.
        d->prizeText =
            MakeLabel(w.card, "Prize", "", {400, 110}, {0, 0}, 84, palette::kOrangeDeep)->GetComponent<Text>();
        d->message = dialog_window::MakeMessage(w.card, "شكراً لمشاهدة الفيديو! أضيفت العملات إلى رصيدك.", {760, 140},
                                                {0, -120}, 46);
        MakeButton(w.card, "ButtonClaim", "رائع", {400, 132}, {0, -270}, ButtonStyle::Primary,
                   OnDialog(d, [](RewardedVideoDialog& x) { x.Claim(); }));
        return w.Finish();
    };
}

}  // namespace

void AdDialogTemplates::Register() {
    DialogCatalog::Register(DialogType::noAdsReady, BuildNoAdsReady);
    DialogCatalog::Register(DialogType::adsProcessError, BuildAdsProcessError);
    // With 0 this window takes its amount from CurrencyHandler, while the next one is fixed at 30
    // coins.
    DialogCatalog::Register(DialogType::RewardedVideoPrize, RewardedPrize(DialogType::RewardedVideoPrize, 0));
    DialogCatalog::Register(DialogType::RewardedVideoPrize30, RewardedPrize(DialogType::RewardedVideoPrize30, 30));
}

}  // namespace qb
