/*
 * Builds four dialog windows in code and registers their builders by type. Each builder makes the
 * window shell, fills its card with labels, buttons and drawn icons, hands the parts that change
 * to the window's components, and returns the result of Finish. Texts that change start blank or
 * at "0". Most buttons reach their dialog through OnDialog; the report button instead looks up the
 * current word region when it is tapped.
 */
#include "scenes/PlayDialogs.h"

#include "progress/CurrencyHandler.h"

#include "ui/dialogs/DialogWindow.h"

#include <algorithm>

#include "game/ExtraProgress.h"
#include "game/ExtraWordDialog.h"
#include "game/FillMask.h"
#include "game/LevelExtraWordDialog.h"
#include "game/MeaningWord.h"
#include "game/WinDialog.h"
#include "game/WordRegion.h"
#include "navigation/ReportWordDialog.h"
#include "platform/anim/Animator.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameState.h"
#include "rewards/PrizeBagController.h"
#include "scenes/HudWidgets.h"
#include "scenes/PlayTemplates.h"
#include "ui/ScrollRect.h"
#include "ui/TextFixer.h"
#include "ui/dialogs/DialogCatalog.h"
#include "ui/dialogs/DialogType.h"
#include "ui/kit/Icon.h"
#include "ui/kit/UiKit.h"

namespace qb {

using namespace ui;

namespace {

constexpr Color kPanel{246, 236, 218, 255};

// A soft panel inside a card, with a caption on its right and a value on its left.
Text* MakeRowPanel(GameObject* card, const std::string& name, const std::string& caption, Vec2 pos, Icon::Kind icon,
                   GameObject** panelOut) {
    GameObject* panel = MakeRect(card, name, {700, 120}, pos);
    // The radius of 60 is half the panel's height of 120, so both ends are full half circles.
    Image* bg = AddCard(panel, kPanel, kPanel, 60);
    bg->shadowBlur = 0;
    bg->raycastTarget = false;
    MakeLabel(panel, "Caption", caption, {360, 100}, {140, 0}, 50, palette::kInkSoft, TextAnchor::MiddleRight);
    GameObject* pic = MakeRect(panel, "Icon", {76, 76}, {-290, 0});
    auto* pictogram = pic->AddComponent<Icon>();
    pictogram->kind = icon;
    // Drawn pictograms in the colours of what they stand for, never white on the pale panel.
    if (icon == Icon::Kind::Star) pictogram->color = palette::kGoldDeep;
    if (icon == Icon::Kind::Lightning) pictogram->color = palette::kOrangeDeep;
    GameObject* value = MakeLabel(panel, "Value", "0", {240, 100}, {-130, 0}, 60, palette::kOrangeDeep);
    // Callers that need the row itself, not just its value label, pass `panelOut`; null is
    // allowed.
    if (panelOut) *panelOut = panel;
    return value->GetComponent<Text>();
}

// A soft panel inside a card holding a wrapping label, `inset` in from the panel's edges.
Text* MakeTextPanel(GameObject* card, const std::string& name, const std::string& labelName, Vec2 size, Vec2 pos,
                    float inset, float fontSize) {
    GameObject* box = MakeRect(card, name, size, pos);
    Image* bg = AddCard(box, kPanel, kPanel, 40);
    bg->shadowBlur = 0;
    Text* t = AddLabel(MakeFill(box, labelName, inset), "", fontSize, palette::kInk);
    // Wrapping keeps a long text within the panel's width, which is the box less `inset` on either
    // side.
    t->wrap = true;
    return t;
}

}  // namespace

// Lays the card out from top to bottom: header, level line, stars, three value rows and two
// buttons. The dialog finds its parts through the fields set here, so a part that is rebuilt or
// replaced must be stored again.
GameObject* PlayDialogs::Win(GameObject* parent) {
    auto w = MakeDialogWindow<WinDialog>(parent, DialogType::Win, {900, 1180}, false);
    WinDialog* d = w.dialog;
    d->enableEscape = false;
    auto* titleAnim = w.card->FindChild("Header")->AddComponent<Animator>();
    titleAnim->AddState("Idle", AnimationClip::Hold());
    titleAnim->AddState("Show", AnimationClip::PopIn(0.35f));
    // The pop-in can be entered from any state, but only through the "show" trigger, so the header
    // can rest in Idle until the trigger is fired.
    titleAnim->AddAnyStateTransition("Show", "show");
    d->titleAnim = titleAnim;

    // The caption never changes with the level; the number is a label of its own, and that one is
    // given to the dialog.
    GameObject* lvl = MakeLabel(w.card, "LevelLabel", "المرحلة", {400, 80}, {90, 400}, 52, palette::kInkSoft);
    (void)lvl;
    d->levelText =
        MakeLabel(w.card, "LevelNumber", "", {200, 90}, {-150, 400}, 64, palette::kOrangeDeep)->GetComponent<Text>();

    // Star hands back each fill through these pointers, so they are copied to the dialog only
    // after the three calls below.
    FillMask* f1 = nullptr;
    FillMask* f2 = nullptr;
    FillMask* f3 = nullptr;
    // Right to left: the first star stands on the right.
    PlayTemplates::Star(w.card, "Star1", 170, {210, 230}, &f1);
    // The middle star is larger (210 against 170) and stands 30 units higher than its neighbours.
    PlayTemplates::Star(w.card, "Star2", 210, {0, 260}, &f2);
    PlayTemplates::Star(w.card, "Star3", 170, {-210, 230}, &f3);
    // Tints the unfilled stars darker, since their translucent white would barely show on a pale
    // card. Only direct children are visited: "Empty" carries an Icon and is tinted, while "Fill"
    // has none itself, and the gold star one level below it keeps its colour.
    for (auto* name : {"Star1", "Star2", "Star3"})
        for (auto& ch : w.card->FindChild(name)->children())
            if (auto* ic = ch->GetComponent<Icon>()) ic->color = {214, 200, 180, 255};
    d->star1 = f1;
    d->star2 = f2;
    d->star3 = f3;

    // One variable serves all three rows. Every MakeRowPanel call overwrites it, so it must be
    // stored in the dialog before the next row is made.
    GameObject* panel = nullptr;
    d->prizeText = MakeRowPanel(w.card, "Prize", "جائزة المرحلة", {0, 40}, Icon::Kind::Coin, &panel);
    d->prize = panel;
    // Depends on the name MakeRowPanel gives its pictogram; a rename there must be repeated here.
    d->claimTr = panel->FindChild("Icon");
    d->levelFindedExtraWordNumber =
        MakeRowPanel(w.card, "ExtraWords", "كلمات إضافية", {0, -100}, Icon::Kind::Star, &panel);
    d->levelFindedExtraWordNumber->font = kTitleFont;  // has the slash of "found / all"
    d->extraWords = panel;
    d->totalScoreText = MakeRowPanel(w.card, "TotalScore", "النقاط", {0, -240}, Icon::Kind::Lightning, &panel);
    d->totalScore = panel;

    GameObject* next = MakeButton(w.card, "ButtonNext", "متابعة", {420, 150}, {-150, -430}, ButtonStyle::Primary,
                                  OnDialog(d, [](WinDialog& x) { x.NextClick(); }));
    auto* pulse = next->AddComponent<Animator>();
    pulse->AddState("Pulse", AnimationClip::Pulse(1.2f, 1.05f));
    d->playButton = next;
    d->playButtnAnim = pulse;
    // The caption is empty because the children made below take its place: play sign on the right,
    // coin on the left and the amount between them.
    GameObject* video = MakeButton(w.card, "ButtonVideo", "", {300, 150}, {230, -430}, ButtonStyle::Secondary,
                                   OnDialog(d, [](WinDialog& x) { x.VideoClick(); }));
    GameObject* play = MakeRect(video, "Play", {70, 70}, {80, 0});
    play->AddComponent<Icon>()->kind = Icon::Kind::Play;
    GameObject* coin = MakeRect(video, "Coin", {62, 62}, {-90, 0});
    coin->AddComponent<Icon>()->kind = Icon::Kind::Coin;
    // The amount is read once, while the window is being built, and this label is not handed to
    // the dialog.
    MakeLabel(video, "Amount", std::to_string(CurrencyHandler::GetVideoPrizeMount()), {110, 80}, {-10, 2}, 50,
              palette::kWhite);
    d->videoBtn = video;
    return w.Finish();
}

// The window joins three parts: a progress track with its counter, the claim button, and a bag
// with its own controller and animation. The dialog drives the first two through its fields; the
// bag's parts go to PrizeBagController instead.
GameObject* PlayDialogs::ExtraWord(GameObject* parent) {
    auto w = MakeDialogWindow<ExtraWordDialog>(parent, DialogType::ExtraWord, {880, 860}, true);
    ExtraWordDialog* d = w.dialog;
    MakeLabel(w.card, "Note", "اجمع الكلمات الإضافية لتربح العملات", {760, 100}, {0, 250}, 46, palette::kInkSoft);

    FillMask* fill = MakeProgressTrack(w.card, "Track", {700, 70}, {0, 120});
    // MakeProgressTrack returns the inner fill, so the track is reached as its parent.
    // ExtraProgress sits on the track and is given the fill as its bar.
    GameObject* track = fill->gameObject()->parent();
    auto* progress = track->AddComponent<ExtraProgress>();
    progress->bar = fill;
    d->extraProgress = progress;
    d->progressText =
        MakeLabel(w.card, "ProgressText", "", {400, 90}, {0, 30}, 58, palette::kInk)->GetComponent<Text>();
    d->progressText->font = kTitleFont;

    GameObject* claim = MakeButton(w.card, "ButtonClaim", "استلم الجائزة", {460, 140}, {0, -130}, ButtonStyle::Primary,
                                   OnDialog(d, [](ExtraWordDialog& x) { x.Claim(); }));
    d->claimButton = claim;
    d->claimTr = claim;
    // This rect has no graphic and is never seen. It marks a point, the same (0, -130) at which
    // the claim button is placed.
    d->prizeCoinTr = MakeRect(w.card, "PrizeCoin", {10, 10}, {0, -130});
    // The bag showing the coins of the next prize; it pops in and goes after a while.
    GameObject* bag = MakeRect(w.card, "PrizeBag", {230, 110}, {250, 330});
    // Half the height of 110 as radius gives the bag a pill shape.
    AddCard(bag, palette::kGold, palette::kGoldDeep, 55)->raycastTarget = false;
    MakeRect(bag, "Coin", {80, 80}, {55, 0})->AddComponent<Icon>()->kind = Icon::Kind::Coin;
    auto* bagCtl = bag->AddComponent<PrizeBagController>();
    bagCtl->coinMount = MakeLabel(bag, "Amount", "", {130, 100}, {-40, 0}, 56, palette::kWhite)->GetComponent<Text>();
    bagCtl->coinMount->font = kTitleFont;  // the body font has no "+"
    AnimationClip bagClip = AnimationClip::PopIn(0.6f);
    // The length has to be set before the clip goes to the animator and the controller, so that
    // both work with 2.0. Twice that puts the bag's end at 4.0; changing this number moves both.
    bagClip.length = 2.0f;  // pops in, then rests; the bag goes after twice this
    bag->AddComponent<Animator>()->AddState("Show", bagClip);
    bagCtl->anim = bagClip;
    MakeButton(w.card, "ButtonLevelWords", "كلمات هذه المرحلة", {460, 120}, {0, -300}, ButtonStyle::Secondary,
               OnDialog(d, [](ExtraWordDialog& x) { x.LevelFindedExtraWord(); }));
    return w.Finish();
}

// Only the frame of the list is made here. Rows belong under `listContent`, which starts without
// children.
GameObject* PlayDialogs::LevelExtraWord(GameObject* parent) {
    auto w = MakeDialogWindow<LevelExtraWordDialog>(parent, DialogType::levelExtraWord, {860, 760}, true);
    // A scrolled list of rows (word and meaning) over a soft panel; a line says when it is empty.
    GameObject* view = MakeRect(w.card, "Words", {720, 420}, {0, 40});
    Image* panel = AddCard(view, kPanel, kPanel, 40);
    panel->shadowBlur = 0;
    // Clips rows that are scrolled beyond the view; without it they would be drawn over the rest
    // of the card.
    view->AddComponent<RectMask>();
    GameObject* content = MakeRect(view, "Content", {720, 420});
    // Anchors and pivot both sit at the middle of the top edge. The first row therefore starts at
    // the top of the view, and a taller content grows downwards only. The position is set after
    // them because it is measured from the anchor to the pivot.
    content->transform.anchorMin = content->transform.anchorMax = {0.5f, 1};
    content->transform.pivot = {0.5f, 1};
    content->transform.anchoredPosition = {0, 0};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->vertical = true;
    w.dialog->listContent = content;
    // A child of the view rather than of the content, so the message stays in place when the list
    // scrolls.
    Text* none = AddLabel(MakeFill(view, "None", 40), "", 44, palette::kInkSoft);
    none->wrap = true;
    w.dialog->extraWords = none;
    MakeButton(w.card, "ButtonOk", "حسناً", {400, 128}, {0, -280}, ButtonStyle::Primary,
               OnDialog(w.dialog, [](LevelExtraWordDialog& x) { x.CloseClick(); }));
    return w.Finish();
}

// Uses the plain Dialog for opening and closing; the word label goes to a separate component on
// the window's root, and the meaning label to a TextFixer.
GameObject* PlayDialogs::MeaningWord(GameObject* parent) {
    auto w = MakeDialogWindow<Dialog>(parent, DialogType::meaningWord, {880, 760}, true);
    // The qb:: prefix is needed: inside this class the bare name means the method, not the
    // component.
    auto* meaning = w.root->AddComponent<qb::MeaningWord>();
    GameObject* word = MakeLabel(w.card, "Word", "", {700, 120}, {0, 230}, 84, palette::kOrangeDeep);
    word->GetComponent<Text>()->font = kTitleFont;
    meaning->word = word->GetComponent<Text>();
    Text* t = MakeTextPanel(w.card, "Meaning", "Text", {740, 300}, {0, 10}, 28, 50);
    // The size stays at 50 for short and long meanings alike, rather than being fitted to the box.
    t->bestFit = false;
    t->lineSpacing = 1.1f;
    auto* fixer = t->gameObject()->AddComponent<TextFixer>();
    fixer->myText = t;
    MakeButton(w.card, "ButtonOk", "حسناً", {330, 128}, {185, -270}, ButtonStyle::Primary,
               OnDialog(w.dialog, [](Dialog& x) {
                   x.PlayButton();
                   x.Close();
               }));
    MakeButton(w.card, "ButtonReportWord", "إبلاغ عن خطأ", {330, 128}, {-185, -270}, ButtonStyle::Secondary, [] {
        // The region is looked up at tap time, so the report carries the word selected then. With
        // no region the word is empty and the report window opens all the same. The level is
        // passed one higher than the stored index: 4 is sent as 5.
        const WordRegion* region = WordRegion::instance.get();
        ReportWordDialog::Open(region ? region->selectedWord : std::string(), GameState::currentLevel + 1);
    });
    return w.Finish();
}

// Hands over the functions only; no window is built until a builder is called with a parent. A new
// window needs both a builder and a line here.
void PlayDialogs::Register() {
    DialogCatalog::Register(DialogType::Win, Win);
    DialogCatalog::Register(DialogType::ExtraWord, ExtraWord);
    DialogCatalog::Register(DialogType::levelExtraWord, LevelExtraWord);
    DialogCatalog::Register(DialogType::meaningWord, MeaningWord);
}

}  // namespace qb
