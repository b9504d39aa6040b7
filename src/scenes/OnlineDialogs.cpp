/*
 * Builds the online windows (score tables, update prompts, notices) and connects them to the
 * services behind them. Register fills DialogCatalog and sets static hooks in classes that do not
 * know this one, such as the loader and the profile window. AddMapButtons adds the ways into the
 * tables, and AddToScene creates the objects the services live on. A table's widgets are built
 * once per window and handed to its controller, which gets its rows from BuildRow. Sending a
 * chosen name runs as a coroutine on DDOLCameraUI, so that object must exist first.
 */
#include "scenes/OnlineDialogs.h"

#include "scenes/DailyMissionScene.h"
#include "ui/CUtils.h"

#include "ui/dialogs/DialogWindow.h"

#include "navigation/LevelLoader.h"
#include "navigation/MapCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/DDOLCameraUI.h"
#include "services/ExtraDialogsManager.h"
#include "services/GPGD.h"
#include "services/LeaderBoardDialog.h"
#include "services/LeaguePlayFabLeaderboardController.h"
#include "services/NetworkError.h"
#include "services/OnlineSettings.h"
#include "services/ServerSession.h"
#include "services/UpdateDialog.h"
#include "ui/CExtension.h"
#include "ui/ScrollRect.h"
#include "ui/dialogs/DialogCatalog.h"
#include "ui/dialogs/DialogController.h"
#include "ui/dialogs/OkDialog.h"
#include "ui/dialogs/PromoteDialog.h"
#include "ui/kit/UiKit.h"

namespace qb {

using namespace ui;

namespace {
constexpr Color kSilverTop{226, 230, 238, 255}, kSilverBottom{170, 178, 192, 255};
constexpr Color kBronzeTop{236, 170, 112, 255}, kBronzeBottom{186, 112, 60, 255};
constexpr Color kRowEdge{238, 226, 206, 255};
// Width and spacing of table rows. The spacing goes to the controller, while the row itself is
// built 12 lower, which leaves the gap between rows.
constexpr float kRowWidth = 860, kRowHeight = 116;

// Ordered by place: gold, silver, bronze. The order matters because the lists are handed over as
// plain vectors without a rank in them.
std::vector<BoardSprite> Badges() {
    return {{palette::kGold, palette::kGoldDeep, Icon::Kind::Star},
            {kSilverTop, kSilverBottom, Icon::Kind::Star},
            {kBronzeTop, kBronzeBottom, Icon::Kind::Star}};
}

std::vector<BoardSprite> Avatars() {
    return {{palette::kTeal, palette::kTealDeep, Icon::Kind::Star},
            {palette::kRose, palette::kRoseDeep, Icon::Kind::Lightning},
            {palette::kOrange, palette::kOrangeDeep, Icon::Kind::Music},
            {{160, 130, 220, 255}, {110, 84, 180, 255}, Icon::Kind::Coin}};
}

// Makes a ringed disc, with an icon only if the caller passes somewhere to store it. With a null
// iconOut the kind argument has no effect.
Image* Disc(GameObject* parent, const std::string& name, float size, Vec2 pos, Color top, Color bottom, Icon::Kind kind,
            Icon** iconOut) {
    GameObject* g = MakeRect(parent, name, {size, size}, pos);
    Image* img = AddDisc(g, top, bottom);
    img->outlineWidth = 4;
    img->outlineColor = palette::kWhite;
    if (!iconOut) return img;  // a medal: the rank is written over it
    // The margin grows with the disc: 0.24 * 96 is about 23 and 0.24 * 84 about 20, so the icon
    // keeps its proportion.
    auto* icon = MakeFill(g, "Icon", size * 0.24f)->AddComponent<Icon>();
    icon->kind = kind;
    icon->color = palette::kWhite;
    *iconOut = icon;
    return img;
}

Text* Label(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos, float font, Color color,
            TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = MakeLabel(parent, name, "", size, pos, font, color, align)->GetComponent<Text>();
    // Names and scores vary in length, so the text may shrink to stay inside its box.
    t->bestFit = true;
    t->raycastTarget = false;
    return t;
}

// The table window: header line, the scrolling rows, the player's own row, loading and message.
template <class Controller>
GameObject* BuildTable(GameObject* parent, DialogType type, bool header) {
    // Shared by both tables. Controller has to offer the fields set below; this function only
    // fills them and leaves loading of the data to the controller.
    auto w = MakeDialogWindow<LeaderBoardDialog>(parent, type, {960, 1580});
    w.dialog->overlayInWordStack = true;
    GameObject* c = w.card;
    auto* ctl = c->AddComponent<Controller>();
    ctl->badges = Badges();
    ctl->avatarIcons = Avatars();
    ctl->rowHeight = kRowHeight;
    // The controller receives a row factory rather than a finished row, so it can make as many as
    // it needs inside the list.
    ctl->listingPrefab = [](GameObject* p) { return OnlineDialogs::BuildRow(p); };
    // The test is made at run time, so headerText must exist in both controller classes even
    // though the plain table leaves it unset.
    if (header) ctl->headerText = Label(c, "LeagueHeader", {860, 80}, {0, 590}, 44, palette::kTealDeep);

    // The lower edge is at -450 in both forms. Without a header the panel reaches up to 630; with
    // one it stops at 550, and the 80 units freed are exactly the header's height.
    GameObject* panel = MakeRect(c, "LeaderboardPanel", {900, header ? 1000.f : 1080.f}, {0, header ? 50.f : 90.f});
    GameObject* view = MakeFill(panel, "Rows");
    view->AddComponent<RectMask>();
    // Fully transparent, yet still a touch target: row cards and labels let touches through, so
    // drags over them land here for the scroll view.
    auto* pad = view->AddComponent<Image>();
    pad->color = {0, 0, 0, 0};
    GameObject* content = MakeRect(view, "Content", {kRowWidth, kRowHeight});
    // Anchor and pivot are both at the bottom, so when the content gets taller it extends upward
    // from the lower edge of the view. Its starting height is that of a single row.
    content->transform.anchorMin = content->transform.anchorMax = {0.5f, 0};
    content->transform.pivot = {0.5f, 0};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->vertical = true;
    ctl->leaderboardPanel = panel;
    ctl->listingContainer = content;

    // The player's own place.
    GameObject* mine = MakeRect(c, "MyRow", {kRowWidth, 130}, {0, -560});
    Image* card = AddCard(mine, palette::kTeal, palette::kTealDeep, 34);
    card->raycastTarget = false;
    ctl->currentPlayerBadge =
        Disc(mine, "MyBadge", 96, {370, 0}, palette::kGold, palette::kGoldDeep, Icon::Kind::Star, nullptr);
    // The medal starts hidden. The rank text has the same position but is a sibling, not a child,
    // so it can be shown without the medal.
    ctl->currentPlayerBadge->gameObject()->SetActive(false);
    ctl->currentPlayerDeegreText = Label(mine, "MyRank", {110, 90}, {370, 0}, 46, palette::kWhite);
    // Passing its address is what makes Disc build the icon. The controller gets only the disc
    // image.
    Icon* myIcon = nullptr;
    ctl->avatarImage =
        Disc(mine, "MyAvatar", 96, {255, 0}, palette::kOrange, palette::kOrangeDeep, Icon::Kind::Star, &myIcon);
    ctl->currentPlayerNameText = Label(mine, "MyName", {400, 90}, {0, 0}, 44, palette::kWhite, TextAnchor::MiddleRight);
    ctl->currentPlayerScoreText = Label(mine, "MyScore", {200, 90}, {-320, 0}, 46, palette::kWhite);

    GameObject* loading = MakeRect(c, "LoadingRows", {700, 120}, {0, 90});
    AddLabel(loading, "جارٍ التحميل...", 52, palette::kInkSoft);
    ctl->loading = loading;
    // Takes the same place as the loading line and starts hidden, so the two do not cover each
    // other at first.
    Text* status = Label(c, "TableMessage", {780, 260}, {0, 90}, 48, palette::kInk);
    status->gameObject()->SetActive(false);
    ctl->statusText = status;

    MakeButton(c, "ButtonCloseTable", "إغلاق", {380, 120}, {-210, -700}, ButtonStyle::Secondary,
               OnDialog(w.dialog, [](LeaderBoardDialog& d) { d.CloseClick(); }));
    // The player's name on the tables is set in the profile window.
    Handle<Controller> hc(ctl);
    MakeButton(c, "ButtonEditProfile", "اسمي", {380, 120}, {210, -700}, ButtonStyle::Primary, [hc] {
        Controller* k = hc.get();
        if (DialogController* d = DialogController::instance.get())
            d->ShowDialog(k ? k->editProfile : DialogType::UserLevel, DialogShow::STACK);
    });
    return w.Finish();
}

// Sends the name to the server and speaks up only on failure. The name is taken by value because
// the coroutine continues after its caller has returned, when a reference could be dangling.
Routine SendName(std::string name) {
    if (!ServerSession::SignedIn()) co_await ServerSession::SignIn(nullptr);
    // Starts as "offline", so if the callback never runs the player gets the connection message.
    // An empty string means the name was saved. It is shared because the callback writes it and
    // the coroutine reads it.
    auto result = std::make_shared<std::string>("offline");
    co_await ServerSession::EditProfile(
        name, 0, [result](bool ok, std::string error) { *result = ok ? std::string() : std::move(error); });
    if (result->empty()) co_return;
    // Two error codes have their own text; any other one, including "offline", falls through to
    // the connection message.
    std::string text = *result == "name_blocked"  ? "هذا الاسم غير مقبول. اختر اسماً آخر."
                       : *result == "name_length" ? "الاسم من حرف واحد إلى عشرين حرفاً."
                                                  : "لم يُحفظ الاسم: لا يوجد اتصال بالخادم.";
    if (DialogController* d = DialogController::instance.get()) d->ShowDialog(DialogType::Ok, DialogShow::STACK);
    // The controller is fetched again after the window was opened. The text is set only if the
    // current dialog really is an OkDialog with a message; this relies on ShowDialog having made
    // it current by then.
    if (DialogController* d = DialogController::instance.get())
        if (auto* ok = dynamic_cast<OkDialog*>(d->current.get()))
            if (Text* t = ok->message.get()) CExtension::SetText(t, text);
}

// Used for three types that differ only in their text. Both buttons go to UpdateDialog: the
// primary one to UpdateButton and the other to CloseButton.
GameObject* BuildUpdate(GameObject* parent, DialogType type, const std::string& text) {
    auto w = MakeDialogWindow<UpdateDialog>(parent, type, {880, 680}, false);
    w.dialog->message = dialog_window::MakeMessage(w.card, text, {760, 260}, {0, 60}, 50);
    MakeButton(w.card, "ButtonUpdate", "تحديث", {330, 132}, {185, -210}, ButtonStyle::Primary,
               OnDialog(w.dialog, [](UpdateDialog& d) { d.UpdateButton(); }));
    MakeButton(w.card, "ButtonLater", "لاحقاً", {330, 132}, {-185, -210}, ButtonStyle::Secondary,
               OnDialog(w.dialog, [](UpdateDialog& d) { d.CloseButton(); }));
    return w.Finish();
}

// T may be any dialog class with a message field and an OnOkClick method; here NetworkError and
// OkDialog. The class decides what the button does, while the look stays the same.
template <class T>
GameObject* BuildNotice(GameObject* parent, DialogType type, const std::string& text) {
    auto w = MakeDialogWindow<T>(parent, type, {860, 620});
    w.dialog->message = dialog_window::MakeMessage(w.card, text, {720, 240}, {0, 40}, 50);
    MakeButton(w.card, "ButtonOk", "حسناً", {400, 128}, {0, -190}, ButtonStyle::Primary,
               OnDialog(w.dialog, [](T& d) { d.OnOkClick(); }));
    return w.Finish();
}
}  // namespace

GameObject* OnlineDialogs::BuildRow(GameObject* parent) {
    // 116 - 12 = 104 high, while the controllers are told 116 per row.
    GameObject* row = MakeRect(parent, "Row", {kRowWidth, kRowHeight - 12});
    Image* card = AddCard(row, palette::kWhite, kRowEdge, 30);
    card->raycastTarget = false;
    card->shadowBlur = 0;
    auto* l = row->AddComponent<LearderboardListing>();
    // No icon is requested, because the rank label below is placed at the same spot and has to be
    // readable on the medal.
    l->badge = Disc(row, "Badge", 88, {370, 0}, palette::kGold, palette::kGoldDeep, Icon::Kind::Star, nullptr);
    l->playerDeegreText = Label(row, "Rank", {110, 84}, {370, 0}, 44, palette::kInk);
    Icon* avatarIcon = nullptr;
    l->avatarImage =
        Disc(row, "Avatar", 84, {258, 0}, palette::kTeal, palette::kTealDeep, Icon::Kind::Star, &avatarIcon);
    // Kept separately from the disc so that the listing can reach the symbol as well as the
    // colours. The disc and star given here are just the starting look.
    l->avatarIcon = avatarIcon;
    l->playerNameText = Label(row, "Name", {400, 84}, {0, 0}, 42, palette::kInk, TextAnchor::MiddleRight);
    l->playerScoreText = Label(row, "Score", {200, 84}, {-320, 0}, 44, palette::kOrangeDeep);
    // Each row carries its own copy of both lists, so it can pick a badge and an avatar without
    // asking the controller.
    l->badges = Badges();
    l->avatarIcons = Avatars();
    // Returned inactive, so an unfilled row does not show; it has to be activated before it
    // becomes visible.
    row->SetActive(false);
    return row;
}

// Each lambda names its own type again because it captures nothing. The type in the case label and
// the one passed to the builder must therefore be kept equal by hand.
Prefab OnlineDialogs::Template(DialogType type) {
    switch (type) {
        case DialogType::LeaderBoard:
            return [](GameObject* p) {
                return BuildTable<PlayFabLeaderboardController>(p, DialogType::LeaderBoard, false);
            };
        case DialogType::LeagueLeaderBoard:
            return [](GameObject* p) {
                return BuildTable<LeaguePlayFabLeaderboardController>(p, DialogType::LeagueLeaderBoard, true);
            };
        case DialogType::updateMenu:
            return [](GameObject* p) {
                return BuildUpdate(p, DialogType::updateMenu, "يتوفر إصدار جديد من اللعبة. حدّثها لتحصل على كل الجديد.");
            };
        case DialogType::UpdateGameToStartLeague:
            return [](GameObject* p) {
                return BuildUpdate(p, DialogType::UpdateGameToStartLeague,
                                   "بدأ الدوري! حدّث اللعبة إلى آخر إصدار لتشارك فيه.");
            };
        case DialogType::oldIran:
            return [](GameObject* p) {
                return BuildUpdate(p, DialogType::oldIran,
                                   "هذه نسخة قديمة من اللعبة. حدّثها لتلعب مع الجميع على الإنترنت.");
            };
        case DialogType::NoInternet:
            return [](GameObject* p) {
                return BuildNotice<NetworkError>(p, DialogType::NoInternet,
                                                 "لا يوجد اتصال بالإنترنت. تحقّق من الشبكة ثم حاول مرة أخرى.");
            };
        case DialogType::leagueLocked:
            return [](GameObject* p) {
                return BuildNotice<OkDialog>(p, DialogType::leagueLocked,
                                             "لم يبدأ الدوري بعد. عُد بعد قليل لتشارك فيه!");
            };
        default:
            return nullptr;
    }
}

void OnlineDialogs::Register() {
    // Must match the cases in Template, since a type without a case would be registered with an
    // empty Prefab.
    for (DialogType t :
         {DialogType::LeaderBoard, DialogType::LeagueLeaderBoard, DialogType::updateMenu,
          DialogType::UpdateGameToStartLeague, DialogType::oldIran, DialogType::NoInternet, DialogType::leagueLocked})
        DialogCatalog::Register(t, Template(t));
    LevelLoader::networkReachable = [] { return OnlineSettings::NetworkReachable(); };
    // Read once, at registration, whereas the reachability hook above asks OnlineSettings anew on
    // each call.
    CUtils::connectionCheckUrl = OnlineSettings::StatusUrl();
    // A name typed in the profile window becomes the player's name on the tables.
    PromoteDialog::nameChosen = [](const std::string& name) {
        // A coroutine needs a component to run on. If DDOLCameraUI has not been created yet, the
        // name is not sent and no message appears.
        Component* host = DDOLCameraUI::instance.get();
        if (!host) return;
        host->StartRoutine(SendName(name));
    };
    // Lets the tables turn map scrolling on and off without knowing the camera. Where there is no
    // MapCamera, the call has no effect.
    PlayFabLeaderboardController::setMapScroll = [](bool on) {
        if (MapCamera* cam = MapCamera::instance.get()) cam->canScroll = on;
    };
}

void OnlineDialogs::AddMapButtons(GameObject* bar) {
    // Returns a click handler for the given type. The type is captured by value because the
    // handler runs long after this function has ended.
    auto open = [](DialogType t) {
        return [t] {
            if (DialogController* d = DialogController::instance.get()) d->ShowDialog(t, DialogShow::REPLACE_CURRENT);
        };
    };
    // Goes through GPGD rather than opening the table directly, unlike the league button. With no
    // GPGD instance the tap does nothing.
    GameObject* board =
        MakeIconButton(bar, "ButtonLeaderboard", Icon::Kind::Trophy, 136, {430, 210}, ButtonStyle::Round, [] {
            if (GPGD* g = GPGD::instance.get()) g->OnShowLeaderBoard();
        });
    MakeLabel(board, "Caption", "الصدارة", {170, 50}, {0, -92}, 34, palette::kInk);
    // The league caption ends at y 283 and the leaderboard button below it starts at 278 + 5, so
    // the 190 units between the buttons leave no room for a larger caption.
    GameObject* league = MakeIconButton(bar, "ButtonMapLeague", Icon::Kind::Lightning, 136, {430, 400},
                                        ButtonStyle::Round, open(DialogType::LeagueLeaderBoard));
    MakeLabel(league, "Caption", "الدوري", {170, 50}, {0, -92}, 34, palette::kInk);
}

void OnlineDialogs::AddToScene(Scene& scene) {
    // Created on each call, whichever scene it is, so the leaderboard button finds an instance
    // there.
    GameObject* g = scene.CreateObject("GPGD");
    g->AddComponent<GPGD>();
    // The extra dialogs and the daily mission button belong only to the scene with build index 0.
    if (scene.buildIndex() == 0) {
        scene.CreateObject("ExtraDialogsManager")->AddComponent<ExtraDialogsManager>();
        // The way into the daily mission's lobby.
        GameObject* canvas = MakeCanvas(nullptr, "DailyMissionCanvas", 20);
        MakeButton(canvas, "ButtonDailyMission", "مهمة اليوم", {330, 120}, {345, 840}, ButtonStyle::Round,
                   [] { CUtils::LoadScene(DailyMissionScene::kLobby, true); });
    }
    // Created only when there is no instance yet, so calling this for a later scene does not add a
    // second one. Register's name hook uses this object as its host.
    if (!DDOLCameraUI::instance) {
        GameObject* ui = MakeCanvas(nullptr, "DDOLCameraUI", 0);
        ui->AddComponent<DDOLCameraUI>();
    }
}

}  // namespace qb
