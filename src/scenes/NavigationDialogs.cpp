/*
 * Holds the templates for the windows met on the way through the game and registers them by dialog
 * type. Register asks Template for a Prefab per type and stores it in DialogCatalog; a window is
 * built only when that Prefab is called with a parent. The builders share one pattern:
 * MakeDialogWindow creates the frame and the dialog component, the pieces go onto its card and are
 * linked to the component's fields, and Finish returns the object. Behaviour stays in the dialog
 * classes, which the buttons call through OnDialog.
 */
#include "scenes/NavigationDialogs.h"

#include "ui/dialogs/DialogWindow.h"

#include "navigation/LevelInfo.h"
#include "navigation/LevelLockedDialog.h"
#include "navigation/LevelMapDialogController.h"
#include "navigation/PromoteQuitStoryDialog.h"
#include "platform/anim/Animator.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/LandPicture.h"
#include "scenes/ScrollIcon.h"
#include "ui/dialogs/DialogCatalog.h"
#include "ui/dialogs/OkDialog.h"
#include "ui/kit/UiKit.h"

namespace qb {

using namespace ui;

namespace {

// Makes a grey star with a gold one as its child and writes the gold one to the caller's handle.
// Switching that off leaves the grey star as an empty place.
GameObject* StarSlot(GameObject* parent, const std::string& name, Vec2 pos, float size, Handle<GameObject>& gold) {
    GameObject* slot = MakeRect(parent, name + "Slot", {size, size}, pos);
    auto* grey = slot->AddComponent<Icon>();
    grey->kind = Icon::Kind::Star;
    grey->color = {214, 204, 190, 255};
    GameObject* g = MakeFill(slot, name);
    auto* icon = g->AddComponent<Icon>();
    icon->kind = Icon::Kind::Star;
    icon->color = palette::kGold;
    gold = g;
    return slot;
}

// The texts for level number and land start without content here and are reached through the
// fields of LevelInfo, so the same window can serve any level.
GameObject* BuildLevelInfo(GameObject* parent) {
    auto w = MakeDialogWindow<LevelInfo>(parent, DialogType::levelInfo, {900, 1240});
    LevelInfo* d = w.dialog;
    // The window's title doubles as the level number, so no separate label is built for it.
    d->levelNumberTxt = d->title.get();
    d->title->font = kTitleFont;
    GameObject* c = w.card;

    GameObject* pic = MakeRect(c, "LevelInfoImage", {700, 440}, {0, 250});
    // The callback gives LevelInfo a way to choose the picture without knowing LandPicture. It
    // holds a Handle, so a call after the picture is gone does nothing.
    Handle<LandPicture> picture(pic->AddComponent<LandPicture>());
    d->showLandPicture = [picture](int land) {
        if (LandPicture* p = picture.get()) p->land = land;
    };
    // One entry for each of the seven lands, numbered from 0 as in MapLayout.
    d->levelImages = {0, 1, 2, 3, 4, 5, 6};

    GameObject* pill = MakeRect(c, "LandName", {520, 96}, {0, 30});
    Image* gold = AddCard(pill, palette::kTeal, palette::kTealDeep, 48);
    gold->outlineWidth = 5;
    gold->outlineColor = palette::kWhite;
    gold->shadowBlur = 10;
    gold->raycastTarget = false;
    Text* land =
        AddLabel(MakeFill(pill, "LandNameText", 16), "", 50, palette::kWhite, TextAnchor::MiddleCenter, kTitleFont);
    land->outlineColor = {10, 70, 60, 90};
    d->landNameText = land;

    GameObject* stars = MakeRect(c, "Stars", {600, 170}, {0, -130});
    // The middle star is larger and higher. It covers x -85 to 85 and the outer ones start at 100,
    // so they stay clear of each other by 15.
    StarSlot(stars, "Star1", {-170, -10}, 140, d->Star1);
    StarSlot(stars, "Star2", {0, 20}, 170, d->Star2);
    StarSlot(stars, "Star3", {170, -10}, 140, d->Star3);

    MakeButton(c, "ButtonPlayLevel", "العب", {420, 160}, {0, -420}, ButtonStyle::Primary,
               OnDialog(d, [](LevelInfo& li) { li.OpenLevel(); }));
    // Play stands in the middle; a chapter's story button waits beside it.
    GameObject* story = MakeButton(c, "ButtonStory", "", {170, 160}, {-330, -420}, ButtonStyle::Round);
    GameObject* scroll = MakeRect(story, "StoryScroll", {104, 104}, {0, 16});
    scroll->AddComponent<ScrollIcon>()->opened = true;
    MakeLabel(story, "StoryCaption", "القصة", {160, 44}, {0, -60}, 30, palette::kInkSoft);
    d->storyButton = story;
    d->storyBtn = story->GetComponent<Button>();
    MakeLabel(c, "Hint", "اجمع النجوم الثلاثة في كل مرحلة", {720, 60}, {0, -280}, 36, palette::kInkSoft);
    return w.Finish();
}

// The only action is to close, so both the button and the message leave the player where they
// were.
GameObject* BuildLevelLocked(GameObject* parent) {
    auto w = MakeDialogWindow<LevelLockedDialog>(parent, DialogType::levelLocked, {860, 700});
    GameObject* lock = MakeRect(w.card, "LockIcon", {150, 150}, {0, 150});
    Image* disc = AddDisc(lock, {196, 190, 204, 255}, {150, 144, 164, 255});
    disc->outlineWidth = 6;
    disc->outlineColor = palette::kWhite;
    auto* icon = MakeFill(lock, "Lock", 36)->AddComponent<Icon>();
    icon->kind = Icon::Kind::Lock;
    icon->color = palette::kWhite;
    w.dialog->message = dialog_window::MakeMessage(w.card, "هذه المرحلة مقفلة. أكمل المراحل التي قبلها لتصل إليها.",
                                                   {740, 200}, {0, -40}, 48);
    MakeButton(w.card, "ButtonOk", "حسناً", {400, 128}, {0, -230}, ButtonStyle::Primary,
               OnDialog(w.dialog, [](LevelLockedDialog& d) { d.ClosePanel(); }));
    return w.Finish();
}

// Leaving is the primary button on the right and staying is the secondary one on the left. Staying
// only closes the panel; returning is left to the dialog's ReturnToMap. At 330 wide and 185 from
// the centre, the buttons are 40 apart.
GameObject* BuildQuitStory(GameObject* parent) {
    auto w = MakeDialogWindow<PromoteQuitStoryDialog>(parent, DialogType::quitStory, {880, 640}, false);
    w.dialog->message =
        dialog_window::MakeMessage(w.card, "هل تريد ترك القصة والعودة إلى الخريطة؟", {760, 240}, {0, 50}, 52);
    MakeButton(w.card, "ButtonReturnToMap", "الخريطة", {330, 132}, {185, -190}, ButtonStyle::Primary,
               OnDialog(w.dialog, [](PromoteQuitStoryDialog& d) { d.ReturnToMap(); }));
    MakeButton(w.card, "ButtonStay", "متابعة القصة", {330, 132}, {-185, -190}, ButtonStyle::Secondary,
               OnDialog(w.dialog, [](PromoteQuitStoryDialog& d) { d.ClosePanel(); }));
    return w.Finish();
}

// Makes a factory for a plain message window with one button. The text is taken by value and moved
// into the lambda, so it lives as long as the Prefab does and can be used again for each window
// built from it.
Prefab Notice(DialogType type, std::string text) {
    return [type, text = std::move(text)](GameObject* parent) {
        auto w = MakeDialogWindow<OkDialog>(parent, type, {860, 620});
        w.dialog->message = dialog_window::MakeMessage(w.card, text, {720, 240}, {0, 40}, 50);
        MakeButton(w.card, "ButtonOk", "حسناً", {400, 128}, {0, -190}, ButtonStyle::Primary,
                   OnDialog(w.dialog, [](OkDialog& d) { d.OnOkClick(); }));
        return w.Finish();
    };
}

}  // namespace

// OnlineDialogs has templates of its own for NoInternet, leagueLocked and UpdateGameToStartLeague
// with the same wording, so a change of text concerns both places.
Prefab NavigationDialogs::Template(DialogType type) {
    switch (type) {
        case DialogType::levelInfo:
            return BuildLevelInfo;
        case DialogType::levelLocked:
            return BuildLevelLocked;
        case DialogType::quitStory:
            return BuildQuitStory;
        case DialogType::NoInternet:
            return Notice(type, "لا يوجد اتصال بالإنترنت. تحقّق من الشبكة ثم حاول مرة أخرى.");
        case DialogType::leagueLocked:
            return Notice(type, "لم يبدأ الدوري بعد. عُد بعد قليل لتشارك فيه!");
        case DialogType::UpdateGameToStartLeague:
            return Notice(type, "بدأ الدوري! حدّث اللعبة إلى آخر إصدار لتشارك فيه.");
        // Types not handled here yield an empty Prefab, which a caller has to test before using
        // it.
        default:
            return nullptr;
    }
}

void NavigationDialogs::Register() {
    // This list and the cases in Template go together: a type listed here without a case would be
    // registered with an empty Prefab, and a case missing here would not be registered by this
    // method.
    for (DialogType t : {DialogType::levelInfo, DialogType::levelLocked, DialogType::quitStory, DialogType::NoInternet,
                         DialogType::leagueLocked, DialogType::UpdateGameToStartLeague})
        DialogCatalog::Register(t, Template(t));
}

}  // namespace qb
