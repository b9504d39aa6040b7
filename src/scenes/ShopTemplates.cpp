/*
 * Builds the shop and the two purchase result windows, and creates the store manager that outlives
 * scene changes. The shop lists the manager's coin packs, one row each, and a buy button passes
 * its pack's id to the dialog. The file also adds a script command that picks how the test store
 * answers, and gives the shop dialog access to the map's scroll flag.
 */
#include "scenes/ShopTemplates.h"

#include "navigation/MapCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ShopDialogs.h"
#include "services/StoreManager.h"
#include "services/TestStore.h"
#include "ui/dialogs/DialogCatalog.h"
#include "ui/dialogs/DialogWindow.h"
#include "ui/dialogs/OkDialog.h"
#include "ui/kit/Icon.h"
#include "ui/kit/UiKit.h"

namespace qb {

using namespace ui;

namespace {

GameObject* BuildShop(GameObject* parent) {
    // Falls back to the settings when no manager exists, so the window can be built without one.
    // The list is a local copy, used only during the build.
    const auto packs = StoreManager::instance ? StoreManager::instance->packs : StoreManager::PacksFromSettings();
    const float rowH = 170;
    // The card grows by one row per pack: four packs give 520 + 680 = 1200. Rows then start at y
    // 160 and the last is centred at -350, its lower edge at -425, just above the close button's
    // top at -428. That 3 unit gap is the same for any number of packs, so a change to the 520,
    // the row height or the steps of y below must keep the sum balanced.
    const float height = 520 + rowH * static_cast<float>(packs.size());
    auto w = MakeDialogWindow<ShopDialog>(parent, DialogType::Shop, {900, height});
    ShopDialog* d = w.dialog;
    d->overlayInWordStack = true;
    float y = height / 2 - 190;
    GameObject* notice = MakeRect(w.card, "TestStoreNotice", {780, 96}, {0, y});
    AddCard(notice, {255, 236, 170, 255}, {255, 222, 140, 255}, 30)->shadowBlur = 0;
    MakeLabel(notice, "Text", "متجر تجريبي: لا يُدفع أي مال حقيقي", {740, 80}, {0, 0}, 40, palette::kOrangeDeep);
    // The dialog gets the notice as a field, so it can show or hide it. Its space in the layout is
    // reserved either way.
    d->testStoreNotice = notice;
    y -= 130;
    MakeLabel(w.card, "Note", "اشترِ العملات لتكشف الحروف بالتلميحات", {780, 70}, {0, y}, 42, palette::kInkSoft);
    y -= 120;
    for (size_t i = 0; i < packs.size(); ++i) {
        const CoinPack& p = packs[i];
        GameObject* row = MakeRect(w.card, "Pack" + std::to_string(i), {780, 150}, {0, y});
        Image* bg = AddCard(row, palette::kWhite, palette::kCardEdge, 40);
        bg->shadowBlur = 8;
        // The row's background does not catch taps; its buy button does.
        bg->raycastTarget = false;
        GameObject* coin = MakeRect(row, "Coin", {96, 96}, {320, 0});
        coin->AddComponent<Icon>()->kind = Icon::Kind::Coin;
        MakeLabel(row, "Coins", std::to_string(p.coins) + " عملة", {300, 100}, {120, 0}, 54, palette::kInk,
                  TextAnchor::MiddleRight);
        // Copied so that the handler owns its own string: the pack list is destroyed when this
        // function returns, long before a tap.
        const std::string id = p.id;
        MakeButton(row, "ButtonBuy_" + p.id, p.price, {280, 116}, {-230, 0}, ButtonStyle::Primary,
                   OnDialog(d, [id](ShopDialog& s) { s.Buy(id); }));
        y -= rowH;
    }
    MakeButton(w.card, "ButtonClose", "إغلاق", {380, 124}, {0, -height / 2 + 110}, ButtonStyle::Secondary,
               OnDialog(d, [](ShopDialog& s) { s.ClosePanel(); }));
    return w.Finish();
}

GameObject* BuildPurchaseSuccess(GameObject* parent) {
    auto w = MakeDialogWindow<PurchaseSuccessDialog>(parent, DialogType::PurchaseSuccess, {860, 720});
    w.dialog->overlayInWordStack = true;
    GameObject* coin = MakeRect(w.card, "Coin", {180, 180}, {0, 160});
    coin->AddComponent<Icon>()->kind = Icon::Kind::Coin;
    // Empty at build time, because the amount depends on the purchase; the dialog fills it in.
    w.dialog->amountText =
        MakeLabel(w.card, "Amount", "", {400, 110}, {0, 0}, 84, palette::kOrangeDeep)->GetComponent<Text>();
    w.dialog->message =
        dialog_window::MakeMessage(w.card, "تمّ الشراء وأضيفت العملات إلى رصيدك.", {760, 110}, {0, -110}, 46);
    MakeButton(w.card, "ButtonClaim", "رائع", {400, 132}, {0, -250}, ButtonStyle::Primary,
               OnDialog(w.dialog, [](PurchaseSuccessDialog& x) { x.Claim(); }));
    return w.Finish();
}

GameObject* BuildPurchaseFailed(GameObject* parent) {
    // A plain OkDialog is enough here, as the window only shows a fixed text and closes.
    auto w = MakeDialogWindow<OkDialog>(parent, DialogType::PurchaseFailed, {860, 620});
    w.dialog->overlayInWordStack = true;
    w.dialog->message = dialog_window::MakeMessage(w.card, "لم يتمّ الشراء ولم يُخصم منك شيء. حاول مرة أخرى لاحقاً.",
                                                   {760, 240}, {0, 40}, 50);
    MakeButton(w.card, "ButtonOk", "حسناً", {400, 128}, {0, -190}, ButtonStyle::Primary,
               OnDialog(w.dialog, [](OkDialog& d) { d.OnOkClick(); }));
    return w.Finish();
}

// Returns an empty string on success and otherwise a short reason for the script's output. "store
// buy" arrives as the single argument "buy"; no argument, two arguments or an unknown word all
// give the usage text and leave the mode unchanged.
std::string VerbStore(Engine&, const std::vector<std::string>& args) {
    StoreManager* m = StoreManager::instance.get();
    if (!m) return "no store";
    // The mode exists only on the test store, so the cast decides whether the command applies. A
    // null store also ends up in the message below.
    auto* test = dynamic_cast<TestStore*>(m->store());
    if (!test) return "not the test store";
    auto mode = args.size() == 1 ? TestStore::ParseMode(args[0]) : std::nullopt;
    if (!mode) return "usage: store buy|cancel|fail";
    test->mode = *mode;
    return {};
}

}  // namespace

void ShopTemplates::Register() {
    DialogCatalog::Register(DialogType::Shop, BuildShop);
    DialogCatalog::Register(DialogType::PurchaseSuccess, BuildPurchaseSuccess);
    DialogCatalog::Register(DialogType::PurchaseFailed, BuildPurchaseFailed);
    ScriptPlayer::RegisterVerb("store", VerbStore);
    // Hands out a pointer to the camera's own flag, so the shop can change it directly. Off the
    // map there is no camera and the result is null. The pointer is valid only as long as that
    // camera, so ask again instead of keeping it.
    ShopDialog::mapScrollFlag = []() -> bool* {
        MapCamera* cam = MapCamera::instance.get();
        return cam ? &cam->canScroll : nullptr;
    };
}

// Called for each scene, but does its work only while no manager exists, so packs and store state
// carry over between scenes.
void ShopTemplates::CreateManager() {
    if (StoreManager::instance) return;
    GameObject* obj = Engine::Get().CreateObject("StoreManager");
    auto* m = obj->AddComponent<StoreManager>();
    // Set right after the component is added, together with the packs, so both are in place before
    // the manager is used.
    m->isDontDestroyOnLoad = true;
    m->packs = StoreManager::PacksFromSettings();
}

}  // namespace qb
