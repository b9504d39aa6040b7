/*
 * Builds the settings, invite, invite prize, rating and progress-saved windows, and the short
 * toast message. Each builder lays out a card, gives the dialog component the texts and fields it
 * must fill or read, and wires the buttons to that component's methods. Register puts the builders
 * in the catalogue and also fills the function hooks through which the sharing code shows a toast
 * or saves a screenshot, and the pause window shares. Settings opens further windows through the
 * dialog controller, so those types must be registered as well.
 */
#include "scenes/SocialTemplates.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Display.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/ButtonNotificationToggle.h"
#include "services/Sharing.h"
#include "services/SocialDialogs.h"
#include "ui/ButtonMusicToggle.h"
#include "ui/ButtonSoundToggle.h"
#include "ui/CExtension.h"
#include "ui/SaveTransfer.h"
#include "ui/dialogs/DialogCatalog.h"
#include "ui/dialogs/DialogController.h"
#include "ui/dialogs/DialogWindow.h"
#include "ui/dialogs/OkDialog.h"
#include "ui/dialogs/PauseDialog.h"
#include "ui/kit/Icon.h"
#include "ui/kit/UiKit.h"

namespace qb {

using namespace ui;

namespace {

// The shared "off" colour of the three setting rows; teal is the "on" colour.
constexpr Color kToggleOff{196, 190, 204, 255};

// One row of the settings window. The Toggle type supplies the behaviour and must have btnOnColor
// and btnOffColor; the button itself is made without a tap handler, so the toggle has to react to
// taps on its own.
template <class Toggle>
GameObject* MakeToggleRow(GameObject* card, const std::string& name, const std::string& text, Icon::Kind icon,
                          float y) {
    GameObject* b = MakeButton(card, name, text, {640, 124}, {0, y}, ButtonStyle::Secondary);
    // Removes the style's second gradient colour, so the row is one flat colour and the toggle's
    // on and off colours show as they are.
    b->GetComponent<Image>()->gradientBottom.reset();
    GameObject* pic = MakeRect(b, "Pictogram", {70, 70}, {250, 0});
    // The words take the room beside the pictogram, not under it.
    if (GameObject* label = b->FindChild("Label", false)) {
        // Narrowing by 104 and moving left by half of that, 52, keeps the left edge where it was
        // and pulls the right edge in by 104. Change the two numbers together.
        label->transform.sizeDelta.x -= 104;
        label->transform.anchoredPosition.x -= 52;
    }
    auto* ic = pic->AddComponent<Icon>();
    ic->kind = icon;
    ic->color = palette::kWhite;
    auto* t = b->AddComponent<Toggle>();
    t->btnOnColor = palette::kTeal;
    t->btnOffColor = kToggleOff;
    return b;
}

GameObject* BuildSettings(GameObject* parent) {
    auto w = MakeDialogWindow<Dialog>(parent, DialogType::Settings, {860, 1560});
    Dialog* d = w.dialog;
    d->overlayInWordStack = true;
    GameObject* c = w.card;
    MakeToggleRow<ButtonSoundToggle>(c, "ButtonSound", "الأصوات", Icon::Kind::Sound, 520);
    MakeToggleRow<ButtonMusicToggle>(c, "ButtonMusic", "الموسيقى", Icon::Kind::Music, 380);
    MakeToggleRow<ButtonNotificationToggle>(c, "ButtonNotifications", "التذكير بالجائزة اليومية", Icon::Kind::Star,
                                            240);
    MakeLabel(c, "Hint", "اضغط لتشغيل أو إيقاف", {600, 56}, {0, 145}, 36, palette::kInkSoft);
    // Makes the tap handler for a button that leads to another window. The dialog type is captured
    // by value, as the handler runs long after this call. STACK is passed so that the new window
    // joins this one instead of simply taking its place.
    auto open = [d](DialogType t) {
        return OnDialog(d, [t](Dialog& x) {
            x.PlayButton();
            if (DialogController* dc = DialogController::instance.get()) dc->ShowDialog(t, DialogShow::STACK);
        });
    };
    // Buttons 305 wide at x 167 and -167 leave 29 units between them, and their outer edges at
    // about 320 line up with the 640 wide rows.
    MakeButton(c, "ButtonRate", "قيّم اللعبة", {305, 116}, {167, 40}, ButtonStyle::Round, open(DialogType::RateGame));
    // Calls a static function and needs nothing from this window, so it is not wrapped in
    // OnDialog. The export button below works the same way.
    MakeButton(c, "ButtonMoreGames", "ألعاب أخرى", {305, 116}, {-167, 40}, ButtonStyle::Round,
               [] { ButtonMoreGames::OnClick(); });
    MakeButton(c, "ButtonInviteFriends", "ادعُ أصدقاءك", {305, 116}, {167, -95}, ButtonStyle::Round,
               open(DialogType::InviteFriends));
    MakeButton(c, "ButtonAbout", "حول اللعبة", {305, 116}, {-167, -95}, ButtonStyle::Round, open(DialogType::aboutUs));
    MakeButton(c, "ButtonAccessibility", "سهولة الاستخدام", {640, 116}, {0, -230}, ButtonStyle::Round,
               open(DialogType::accessibility));
    // Moving the progress to another machine.
    MakeButton(c, "ButtonExportProgress", "احفظ تقدّمك في ملف", {640, 120}, {0, -370}, ButtonStyle::Secondary,
               [] { SaveTransfer::ExportFromGame(); });
    // Export has a button, but import is done by dropping a file on the game window, so this text
    // is the one place here that tells the player how.
    dialog_window::MakeMessage(c, "ولنقل تقدّمك من جهاز آخر اسحب ملفه وأفلته على نافذة اللعبة.", {660, 140}, {0, -500},
                               36);
    MakeButton(c, "ButtonOk", "تم", {400, 120}, {0, -640}, ButtonStyle::Primary, OnDialog(d, [](Dialog& x) {
                   x.PlayButton();
                   x.Close();
               }));
    return w.Finish();
}

GameObject* BuildInviteFriends(GameObject* parent) {
    auto w = MakeDialogWindow<InviteFriendsDialog>(parent, DialogType::InviteFriends, {880, 1320});
    InviteFriendsDialog* d = w.dialog;
    d->overlayInWordStack = true;
    // The same constant is used by the pause window's share hook, so both send the same
    // invitation.
    d->message = Sharing::kInvitation;
    GameObject* c = w.card;
    dialog_window::MakeMessage(c, "ادعُ أصدقاءك إلى اللعبة. كل صديق يسجّل برمزك يربحك عملات.", {760, 160}, {0, 470}, 46);
    MakeLabel(c, "CodeCaption", "رمز دعوتك", {600, 56}, {0, 360}, 40, palette::kInkSoft);
    GameObject* pill = MakeRect(c, "CodePill", {520, 120}, {0, 270});
    AddCard(pill, palette::kGold, palette::kGoldDeep, 60)->shadowBlur = 10;
    // The code and the status line start empty; the dialog writes to them through these fields.
    d->codeText = MakeLabel(pill, "Code", "", {480, 110}, {0, 2}, 64, palette::kWhite)->GetComponent<Text>();
    d->codeText->font = kTitleFont;  // has the Latin letters of the code
    d->statusText = MakeLabel(c, "Status", "", {760, 60}, {0, 180}, 38, palette::kInkSoft)->GetComponent<Text>();
    MakeButton(c, "ButtonShare", "انسخ الدعوة", {380, 130}, {200, 60}, ButtonStyle::Primary,
               OnDialog(d, [](InviteFriendsDialog& x) { x.OnInviteClick(); }));
    MakeButton(c, "ButtonClaimReferral", "اجمع جوائزك", {380, 130}, {-200, 60}, ButtonStyle::Secondary,
               OnDialog(d, [](InviteFriendsDialog& x) { x.OnClaimClick(); }));
    dialog_window::MakeMessage(c, "تُنسخ الدعوة إلى الحافظة لتلصقها لمن تشاء، وتُحفظ صورتها في مجلد اللعبة.", {760, 130},
                               {0, -70}, 36);

    // A new player who was invited enters the friend's code before the first registration.
    MakeLabel(c, "FriendCaption", "دعاك صديق؟ اكتب رمزه:", {700, 60}, {0, -180}, 42, palette::kInk);
    // The field covers x -150 to 370 and the button beside it -390 to -170, so there are 20 units
    // between them. Widening either means moving the other.
    GameObject* input = MakeRect(c, "FriendCode", {520, 100}, {110, -280});
    // The input field is assembled by hand: this image is its visible box, and the two labels
    // below are its children.
    auto* box = input->AddComponent<Image>();
    box->shape = Image::Shape::RoundedRect;
    box->cornerRadius = 50;
    box->color = palette::kWhite;
    box->outlineWidth = 4;
    box->outlineColor = palette::kCardEdge;
    auto* field = input->AddComponent<InputField>();
    // Typing stops at 16 characters, which also keeps the text within the box at this font size.
    field->characterLimit = 16;
    // The typed text and the placeholder have the same 460 by 100 area, so the hint stands where
    // the code will appear.
    field->textComponent =
        AddLabel(MakeRect(input, "Text", {460, 100}), "", 46, palette::kInk, TextAnchor::MiddleCenter, kTitleFont);
    field->placeholder = AddLabel(MakeRect(input, "Placeholder", {460, 100}), "رمز الصديق", 40, palette::kInkSoft);
    // The dialog reads the friend's code from here when the button below calls OnFriendCodeClick.
    d->friendCode = field;
    MakeButton(c, "ButtonFriendCode", "سجّل", {220, 110}, {-280, -280}, ButtonStyle::Primary,
               OnDialog(d, [](InviteFriendsDialog& x) { x.OnFriendCodeClick(); }));
    MakeButton(c, "ButtonClose", "إغلاق", {380, 120}, {0, -480}, ButtonStyle::Secondary,
               OnDialog(d, [](InviteFriendsDialog& x) { x.ClosePanel(); }));
    return w.Finish();
}

GameObject* BuildInviteFriendsPrize(GameObject* parent) {
    auto w = MakeDialogWindow<InviteFriendsPrizeDialog>(parent, DialogType::inviteFriendsPrize, {860, 760});
    InviteFriendsPrizeDialog* d = w.dialog;
    d->overlayInWordStack = true;
    GameObject* coin = MakeRect(w.card, "Coin", {180, 180}, {0, 180});
    coin->AddComponent<Icon>()->kind = Icon::Kind::Coin;
    // Left empty for the dialog to fill, since the prize is not known while building.
    d->prizeValue = MakeLabel(w.card, "Prize", "", {400, 110}, {0, 20}, 84, palette::kOrangeDeep)->GetComponent<Text>();
    d->message = dialog_window::MakeMessage(w.card, "انضمّ أصدقاؤك برمزك، فهذه جائزتك! أضيفت العملات إلى رصيدك.",
                                            {760, 150}, {0, -110}, 44);
    MakeButton(w.card, "ButtonClaim", "رائع", {400, 132}, {0, -270}, ButtonStyle::Primary,
               OnDialog(d, [](InviteFriendsPrizeDialog& x) { x.Claim(); }));
    return w.Finish();
}

GameObject* BuildRate(GameObject* parent) {
    auto w = MakeDialogWindow<RateDialog>(parent, DialogType::RateGame, {880, 700});
    w.dialog->overlayInWordStack = true;
    // Places the stars at x 240, 120, 0, -120 and -240, with 10 units between them. They are plain
    // pictures without a button, so tapping a star chooses nothing.
    for (int i = 0; i < 5; ++i) {
        GameObject* s = MakeRect(w.card, "Star" + std::to_string(i), {110, 110}, {240.0f - 120.0f * i, 190});
        auto* ic = s->AddComponent<Icon>();
        ic->kind = Icon::Kind::Star;
        ic->color = palette::kGold;
    }
    w.dialog->message = dialog_window::MakeMessage(
        w.card, "هل أعجبتك اللعبة؟ قيّمها في المتجر، فتقييمك يساعدنا على تحسينها.", {760, 200}, {0, 20}, 48);
    // The two buttons span 20 to 350 on either side of the middle, with the main choice on the
    // right, where right-to-left reading begins.
    MakeButton(w.card, "ButtonYes", "قيّم الآن", {330, 132}, {185, -220}, ButtonStyle::Primary,
               OnDialog(w.dialog, [](RateDialog& d) { d.OnYesClick(); }));
    MakeButton(w.card, "ButtonNo", "لاحقاً", {330, 132}, {-185, -220}, ButtonStyle::Secondary,
               OnDialog(w.dialog, [](RateDialog& d) { d.OnNoClick(); }));
    return w.Finish();
}

GameObject* BuildDataSaved(GameObject* parent) {
    // The window has nothing to fill in or decide, so the general OkDialog serves.
    auto w = MakeDialogWindow<OkDialog>(parent, DialogType::dataSaved, {860, 600});
    w.dialog->overlayInWordStack = true;
    w.dialog->message =
        dialog_window::MakeMessage(w.card, "حُفظ تقدّمك في اللعبة، ولن تخسر شيئاً منه.", {740, 220}, {0, 40}, 50);
    MakeButton(w.card, "ButtonOk", "حسناً", {400, 128}, {0, -175}, ButtonStyle::Primary,
               OnDialog(w.dialog, [](OkDialog& x) { x.OnOkClick(); }));
    return w.Finish();
}

// A short message at the bottom of the screen that fades away by itself.
class ToastFade : public Component {
public:
    // Seconds left to live. The toast is fully visible for the first 2.5 and fades during the last
    // 0.5.
    float left = 3.0f;
    Handle<CanvasGroup> group;
    void Update() override {
        // Unscaled time lets the toast run out even while the game is paused.
        left -= Engine::Get().time().unscaledDeltaTime;
        // The clamp holds the alpha at 1 until half a second is left: 3.0 / 0.5 = 6 becomes 1, and
        // 0.25 / 0.5 gives 0.5. It also stops the value from going below 0 on the last frame.
        if (CanvasGroup* g = group.get()) g->alpha = std::clamp(left / 0.5f, 0.0f, 1.0f);
        // Destroys the whole canvas object, pill and text included. Keep this as the last step, so
        // that nothing uses the object afterwards.
        if (left <= 0) Engine::Get().Destroy(gameObject());
    }
};

void ShowToast(const std::string& text) {
    // The sharing code may call this hook when no engine is running; the message is then dropped.
    if (!Engine::Exists()) return;
    // A new toast replaces the old one instead of being drawn over it. The search goes by name, so
    // it must match the name of the canvas made below.
    if (GameObject* old = Engine::Get().Find("Toast")) Engine::Get().Destroy(old);
    // Order 800 keeps the toast under the save note at 900 and the scene fade at 1000.
    GameObject* root = MakeCanvas(nullptr, "Toast", 800);
    auto* fade = root->AddComponent<ToastFade>();
    // The group sits on the root, so one alpha value fades the pill and its text together.
    fade->group = root->AddComponent<CanvasGroup>();
    GameObject* pill = MakeRect(root, "Pill", {940, 150}, {0, -700});
    Image* bg = AddCard(pill, {59, 47, 74, 235}, {59, 47, 74, 235}, 75);
    // The background ignores taps, so controls behind the message can still be used.
    bg->raycastTarget = false;
    GameObject* label = MakeLabel(pill, "Text", text, {880, 130}, {0, 2}, 40, palette::kWhite);
    // Lets a long message continue on a second line within the 880 wide area.
    label->GetComponent<Text>()->wrap = true;
}

}  // namespace

// Stores builders and hooks without making any window. The hooks are plain function slots, so a
// later assignment to the same slot would replace the one set here.
void SocialTemplates::Register() {
    DialogCatalog::Register(DialogType::Settings, BuildSettings);
    DialogCatalog::Register(DialogType::InviteFriends, BuildInviteFriends);
    DialogCatalog::Register(DialogType::inviteFriendsPrize, BuildInviteFriendsPrize);
    DialogCatalog::Register(DialogType::RateGame, BuildRate);
    DialogCatalog::Register(DialogType::dataSaved, BuildDataSaved);
    Sharing::toast = ShowToast;
    // The picture that goes with a share is what the player sees.
    Sharing::savePicture = [](const std::string& path) {
        // Gives false when there is no engine, no display or the screenshot cannot be saved, so
        // the caller can tell that no picture was written.
        Display* d = Engine::Exists() ? Engine::Get().display() : nullptr;
        return d && d->SaveScreenshot(path);
    };
    PauseDialog::share = [] { Sharing::Invite(Sharing::kInvitation); };
}

}  // namespace qb
