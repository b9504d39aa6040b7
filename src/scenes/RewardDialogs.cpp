/*
 * Builds the object trees for the daily wheel windows, the update prize, the box pop-up and the
 * round wheel button, and hands each component the objects it drives. The build code sets sizes,
 * positions and starting texts; the dialog and wheel components take over from there through
 * fields such as wheel, coinText and boxes. Both daily windows come from one template, which puts
 * the wheel component on the window's root and the visible parts on its card. Tap handlers reach
 * their component through a handle or OnDialog instead of a bare pointer. Register must run before
 * these windows can be opened by type.
 */
#include "scenes/RewardDialogs.h"

#include "ui/dialogs/DialogWindow.h"

#include "platform/AudioSource.h"
#include "platform/AudioSystem.h"
#include "platform/anim/Animator.h"
#include "platform/render/Canvas.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/CurrencyHandler.h"
#include "rewards/DailyRewardDialog.h"
#include "rewards/DailySpinAlert.h"
#include "rewards/RewardBox.h"
#include "rewards/RewardDialogController.h"
#include "rewards/SpinWheel.h"
#include "rewards/SpinWheelDialog.h"
#include "rewards/SpinWheelDot.h"
#include "rewards/WheelFace.h"
#include "rewards/WheelRim.h"
#include "scenes/RewardBoxArt.h"
#include "ui/dialogs/DialogCatalog.h"
#include "ui/dialogs/OkDialog.h"
#include "ui/kit/UiKit.h"

namespace qb {

using namespace ui;

namespace {

// Windows stay within what the software renderer keeps as one picture at 540x960.
constexpr Vec2 kCardSize{900, 1340};
// With y pointing up, a wheel of 800 centred at 120 spans 520 down to -280. The prize pill below
// it starts at -315, so changing either number means checking that 35 unit gap.
constexpr float kWheelDiameter = 800;
constexpr Vec2 kWheelPos{0, 120};
// The spin, continue and video buttons share this height and lie on top of each other, so they are
// laid out for one to show at a time. The tallest is 150 high and spans -470 to -620, leaving 50
// units to the card's lower edge at -670.
constexpr float kButtonY = -545;

// The gold pill that shows what the wheel paid.
GameObject* MakePrizePill(GameObject* parent, Vec2 pos, Text*& amount) {
    GameObject* pill = MakeRect(parent, "PrizeWheelCoin", {420, 120}, pos);
    // A corner radius of 60 is half the pill's height of 120, which makes the ends fully round.
    // Change the two together.
    Image* bg = AddCard(pill, palette::kGold, palette::kGoldDeep, 60);
    bg->outlineWidth = 6;
    bg->outlineColor = palette::kWhite;
    bg->raycastTarget = false;
    // The coin covers x -185 to -95 and the text box -95 to 175, so they meet without overlapping.
    // A wider text box would run under the coin.
    GameObject* coin = MakeRect(pill, "Coin", {90, 90}, {-140, 0});
    coin->AddComponent<Icon>()->kind = Icon::Kind::Coin;
    // Handed back through the reference parameter because the return value is the pill. It starts
    // empty and the wheel component gets it as coinText.
    amount = AddLabel(MakeRect(pill, "CoinText", {270, 110}, {40, 2}), "", 72, palette::kWhite,
                      TextAnchor::MiddleCenter, kTitleFont);
    amount->outlineColor = {150, 80, 0, 120};
    return pill;
}

// The wheel's three peg ticks, played in turn.
void LoadTicks(SpinWheelBase& wheel) {
    // Without an audio system the list stays empty. A clip that does not load is skipped too, so
    // wheelTicks may hold fewer than three entries, and code that steps through it must use its
    // real size.
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    for (int i = 0; i < 3; ++i)
        if (const AudioClip* clip = audio->LoadClip("audio/sfx/wheel_tick_" + std::to_string(i) + ".ogg"))
            wheel.wheelTicks.push_back(clip);
}

// The wheel and its prize display and buttons, for either wheel component.
template <class Wheel>
Wheel* MakeWheelBlock(GameObject* card, GameObject* host) {
    // The visuals go on the card while the component lives on the host, so the component can only
    // find them through the fields set below.
    GameObject* face = RewardDialogs::MakeWheel(card, kWheelDiameter, kWheelPos);
    // Added ahead of the wheel component, so the host already has an audio source when that
    // component arrives.
    host->AddComponent<AudioSource>();
    auto* wheel = host->AddComponent<Wheel>();
    // The turning face is passed, not its frame, so rotating it leaves the rim, lights and shadow
    // still.
    wheel->wheel = face;
    LoadTicks(*wheel);
    Text* amount = nullptr;
    wheel->prizeWheelCoin = MakePrizePill(card, {0, -375}, amount);
    wheel->coinText = amount;
    // The button's handler keeps a handle, not the raw pointer: a tap that comes after the wheel
    // is gone finds null and does nothing.
    Handle<Wheel> hw(wheel);
    wheel->videoPrizeBtn = MakeButton(card, "ButtonVideoSpin", "دورة أخرى مقابل فيديو", {600, 140}, {0, kButtonY},
                                      ButtonStyle::Secondary, [hw] {
                                          if (Wheel* w = hw.get()) w->TryAds();
                                      });
    return wheel;
}

}  // namespace

// Sizes follow from the diameter, so the same code serves the big window and a small button. For
// 800 the rim is 64 wide and the face 800 - 1.6 * 64 = 697.6 across. The rim's inner edge is then
// at radius 336 and the face's edge at 348.8, so the face tucks 12.8 units under the rim and no
// gap shows between them.
GameObject* RewardDialogs::MakeWheel(GameObject* parent, float diameter, Vec2 pos, bool lights) {
    GameObject* frame = MakeRect(parent, "WheelFrame", {diameter, diameter}, pos);
    Image* shadow = frame->AddComponent<Image>();
    shadow->shape = Image::Shape::Circle;
    shadow->color = {150, 86, 14, 255};
    shadow->shadowBlur = 30;
    shadow->shadowOffset = {0, -16};
    shadow->shadowColor = {60, 30, 40, 110};
    // The backing disc ignores taps, so it does not take them from a button the wheel is placed
    // on.
    shadow->raycastTarget = false;
    const float rimWidth = diameter * 0.08f;
    GameObject* face = MakeRect(frame, "Wheel", {diameter - 1.6f * rimWidth, diameter - 1.6f * rimWidth});
    face->AddComponent<WheelFace>()->font = kTitleFont;
    // Made after the face so that it is drawn over the face's outer edge.
    GameObject* rim = MakeRect(frame, "WheelRim", {diameter, diameter});
    rim->AddComponent<WheelRim>()->rimWidth = rimWidth;
    if (!lights) return face;
    GameObject* ring = MakeRect(frame, "Lights", {diameter, diameter});
    // Centred in the rim's band: for a diameter of 800 that is 400 - 32 = 368 above the middle.
    // One dot object is made here, and its component gets the number of lights and their size.
    GameObject* dot = MakeRect(ring, "Dot", {rimWidth * 0.55f, rimWidth * 0.55f}, {0, diameter / 2 - rimWidth / 2});
    auto* d = dot->AddComponent<SpinWheelDot>();
    d->count = 16;
    d->diameter = rimWidth * 0.42f;
    return face;
}

namespace {

// The daily wheel's window: the wheel, its spin, continue and video buttons, and when no free spin
// is ready, when the next one comes.
template <class Window>
GameObject* MakeDailyWheelWindow(GameObject* parent, DialogType type) {
    // Window can be any dialog type that has a wheel field and a CloseClick method, which the
    // close and continue buttons both call.
    auto w = MakeDialogWindow<Window>(parent, type, kCardSize, false);
    Window* d = w.dialog;
    dialog_window::AddCloseButton(w.card, w.size, OnDialog(d, [](Window& x) { x.CloseClick(); }));
    auto* wheel = MakeWheelBlock<SpinWheel>(w.card, w.root);
    d->wheel = wheel;
    Handle<SpinWheel> hw(wheel);
    wheel->collectPrizeBtn =
        MakeButton(w.card, "ButtonSpin", "أدر العجلة", {520, 150}, {0, kButtonY}, ButtonStyle::Primary, [hw] {
            if (SpinWheel* s = hw.get()) s->Spin();
        });
    wheel->continueGameBtn = MakeButton(w.card, "ButtonContinue", "متابعة", {520, 150}, {0, kButtonY},
                                        ButtonStyle::Primary, OnDialog(d, [](Window& x) { x.CloseClick(); }));
    // Sits at y -380, almost exactly where the prize pill is (-375), so the two would overlap if
    // shown together. The word "template" before GetComponent is required because the expression
    // depends on the Window type.
    wheel->nextSpinText = MakeLabel(w.card, "NextSpinText", "", {800, 70}, {0, -380}, 44, palette::kInkSoft)
                              ->template GetComponent<Text>();
    return w.Finish();
}

}  // namespace

GameObject* RewardDialogs::AddDailySpinBadge(GameObject* button, float badge, Vec2 pos) {
    // The holder stays active to watch for the spin; the badge itself comes and goes.
    GameObject* holder = MakeRect(button, "DailySpinAlert", {badge, badge}, pos);
    // Two states joined by triggers: "show" goes from Idle to the pulsing Pop and "hide" goes
    // back. The trigger names are plain strings, so whoever fires them must spell them the same
    // way.
    auto* anim = holder->AddComponent<Animator>();
    anim->AddState("Idle", AnimationClip::Hold());
    anim->AddState("Pop", AnimationClip::Pulse(0.7f, 1.3f));
    anim->AddTransition("Idle", "Pop", "show");
    anim->AddTransition("Pop", "Idle", "hide");
    GameObject* dot = MakeFill(holder, "AlertBadge");
    Image* disc = AddDisc(dot, palette::kRose, palette::kRoseDeep);
    disc->outlineWidth = 5;
    disc->outlineColor = palette::kWhite;
    // The body font has no exclamation mark.
    AddLabel(MakeFill(dot, "Mark"), "!", badge * 0.7f, palette::kWhite, TextAnchor::MiddleCenter, kTitleFont);
    auto* alert = holder->AddComponent<DailySpinAlert>();
    alert->notificationObj = dot;
    alert->anim = anim;
    // Hidden until the alert component turns it on through notificationObj.
    dot->SetActive(false);
    return holder;
}

GameObject* RewardDialogs::MakeWheelButton(GameObject* parent, const std::string& name, float size, Vec2 pos,
                                           std::function<void()> onTap) {
    // For a size of 200 the wheel is 160 across and the badge 72, centred at (72, 72). The badge
    // therefore reaches to 108, 8 units past the button's edge. The wheel goes in first so that
    // the badge is drawn over it.
    GameObject* button = MakeButton(parent, name, "", {size, size}, pos, ButtonStyle::Round, std::move(onTap));
    MakeWheel(button, size * 0.8f, {0, 0}, false);
    AddDailySpinBadge(button, size * 0.36f, {size * 0.36f, size * 0.36f});
    return button;
}

GameObject* RewardDialogs::DailyReward(GameObject* parent) {
    return MakeDailyWheelWindow<DailyRewardDialog>(parent, DialogType::DailyReward);
}

GameObject* RewardDialogs::SpinWheelWindow(GameObject* parent) {
    GameObject* root = MakeDailyWheelWindow<SpinWheelDialog>(parent, DialogType::SpinWheel);
    // Set on the finished window because the shared template does not touch this flag, so the
    // daily reward window keeps its default.
    if (auto* d = root->GetComponent<SpinWheelDialog>()) d->overlayInWordStack = true;
    return root;
}

GameObject* RewardDialogs::UpdatePrize(GameObject* parent) {
    auto w = MakeDialogWindow<OkDialog>(parent, DialogType::updatePrize, {880, 900});
    w.dialog->overlayInWordStack = true;
    GameObject* coin = MakeRect(w.card, "Coin", {220, 220}, {0, 200});
    coin->AddComponent<Icon>()->kind = Icon::Kind::Coin;
    // The amount is read while the window is being built, so a later change of the value does not
    // alter the text. A value of 50 gives "+50".
    Text* amount = MakeLabel(w.card, "Amount", "+" + std::to_string(CurrencyHandler::GetUpdatePrizeMount()), {500, 120},
                             {0, 20}, 96, palette::kOrangeDeep)
                       ->GetComponent<Text>();
    amount->font = kTitleFont;
    w.dialog->message =
        dialog_window::MakeMessage(w.card, "شكراً لتحديث اللعبة! هذه العملات هدية لك.", {740, 160}, {0, -140}, 48);
    MakeButton(w.card, "ButtonOk", "استلم", {420, 140}, {0, -310}, ButtonStyle::Primary,
               OnDialog(w.dialog, [](OkDialog& x) { x.OnOkClick(); }));
    return w.Finish();
}

namespace {

// The box choice over a dimmed screen: a card with three boxes and a "later" button.
void MakeBoxChoice(GameObject* root, RewardDialogController* popup) {
    // The icons below refer to the pictures by name, so the pictures are made first.
    RewardBoxArt::EnsurePictures();
    GameObject* choice = MakeFill(root, "RewardBoxes");
    Image* dim = choice->AddComponent<Image>();
    dim->color = palette::kDim;  // also keeps taps off the screen below
    GameObject* card = MakeRect(choice, "Card", {900, 860}, {0, 40});
    // The card starts at 0.6 of its size and grows to full size in 0.35 seconds. OutBack
    // overshoots a little before it settles.
    card->transform.localScale = {0.6f, 0.6f, 1};
    Engine::Get().tweens().ScaleTo(card, Vec3::One(), 0.35f).SetEase(Ease::OutBack);
    Image* bg = AddCard(card, palette::kCard, palette::kCardEdge, 56);
    bg->outlineWidth = 8;
    bg->outlineColor = palette::kWhite;
    Text* title = MakeLabel(card, "Title", "هدية مع دورة اليوم", {800, 120}, {0, 320}, 72, palette::kOrangeDeep)
                      ->GetComponent<Text>();
    title->font = kTitleFont;
    MakeLabel(card, "Body", "اختر صندوقاً واحداً، ففي كل صندوق عملات", {820, 80}, {0, 210}, 44, palette::kInkSoft);
    // Gives x positions 270, 0 and -270. Boxes 250 wide leave 20 units between neighbours.
    for (int i = 0; i < 3; ++i) {
        // Box 0 on the right, as the eye reads.
        GameObject* b = MakeRect(card, "Box_" + std::to_string(i), {250, 250}, {270.f - 270.f * i, -10});
        Image* icon = b->AddComponent<Image>();
        icon->preserveAspect = true;
        auto* box = b->AddComponent<RewardBox>();
        box->index = i;
        box->RewardBoxIcon = icon;
        // The order matters: the closed picture comes first and the open one second. The icon is
        // set to the closed one to start with.
        box->boxSpriteStatus = {RewardBoxArt::kClosed, RewardBoxArt::kOpened};
        icon->sprite = RewardBoxArt::kClosed;
        Handle<RewardBox> hb(box);
        b->AddComponent<Button>()->AddListener([hb] {
            if (RewardBox* x = hb.get()) x->OnBoxClick();
        });
        // Added in index order, so the controller's list runs the same way as the boxes' own index
        // values.
        popup->boxes.push_back(box);
    }
    Handle<RewardDialogController> hp(popup);
    popup->laterButton = MakeButton(card, "ButtonLater", "لاحقاً", {360, 130}, {0, -300}, ButtonStyle::Round, [hp] {
        if (RewardDialogController* p = hp.get()) p->Later();
    });
    // This is the full-screen parent, so switching it off removes the dimming and the card
    // together.
    popup->boxesObj = choice;
}

}  // namespace

GameObject* RewardDialogs::RewardPopup(GameObject* parent) {
    // Sorted 50 above the dialogs, so the pop-up shows over an open window.
    GameObject* root = MakeCanvas(parent, "RewardPopup", DialogCatalog::kSortingOrder + 50);
    auto* popup = root->AddComponent<RewardDialogController>();
    MakeBoxChoice(root, popup);
    // A sibling of the box choice and not its child, so the amount can stay visible while the
    // boxes are hidden. Being made later, it is drawn over them.
    GameObject* pill = MakeRect(root, "RewardMount", {460, 150}, {0, 300});
    Image* bg = AddCard(pill, palette::kGold, palette::kGoldDeep, 75);
    bg->outlineWidth = 7;
    bg->outlineColor = palette::kWhite;
    bg->shadowBlur = 20;
    bg->raycastTarget = false;
    GameObject* coin = MakeRect(pill, "Coin", {110, 110}, {-150, 0});
    coin->AddComponent<Icon>()->kind = Icon::Kind::Coin;
    Text* t = AddLabel(MakeRect(pill, "RewardText", {300, 140}, {50, 2}), "", 84, palette::kWhite,
                       TextAnchor::MiddleCenter, kTitleFont);
    t->outlineColor = {150, 80, 0, 120};
    popup->rewardMountObj = pill;
    popup->rewardText = t;
    popup->amountUnderBoxes = {0, -260};
    // Handed over inactive; nothing shows until the root is activated.
    root->SetActive(false);
    return root;
}

// Stores the builder functions without calling them, so no window is made here. The pop-up is not
// a catalogue dialog: its builder goes straight to the controller.
void RewardDialogs::Register() {
    DialogCatalog::Register(DialogType::DailyReward, DailyReward);
    DialogCatalog::Register(DialogType::SpinWheel, SpinWheelWindow);
    DialogCatalog::Register(DialogType::updatePrize, UpdatePrize);
    RewardDialogController::popupTemplate = RewardPopup;
}

}  // namespace qb
