/*
 * Builds the fixed canvas that lies over the level map: a backdrop, a top bar and a bottom bar,
 * assembled in code and hung from the screen edges. MapHud::Build makes the canvas, then passes it
 * down together with the map and the dialog controller. No pointer is stored here; what lives on
 * are the components and the button callbacks. Callbacks that need an object hold a Handle or
 * fetch a singleton at tap time and test it first, so a tap does nothing when the object is gone.
 */
#include "scenes/MapHud.h"

#include "ui/dialogs/DialogController.h"

#include "game/ExtraProgress.h"
#include "game/ExtraWordProgress.h"
#include "game/FillMask.h"
#include "navigation/LevelMapDialogController.h"
#include "navigation/LevelsMap.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/HudWidgets.h"
#include "scenes/LevelGridScreen.h"
#include "scenes/OnlineDialogs.h"
#include "scenes/RewardDialogs.h"
#include "scenes/TargetIcon.h"
#include "ui/UserLevel.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

namespace {
using namespace ui;

// A frosted band across the top of the screen that the map's nodes pass under, so the pills and
// buttons above it never sit over a node: solid behind the bar, fading out below it.
void BuildTopBackdrop(GameObject* canvas) {
    const Color frost{255, 250, 241, 235};
    // The anchors span the canvas from side to side and the width of 0 adds nothing to that, so
    // the band fits any canvas width. The offset of -105 is half the height of 210, which puts the
    // upper edge on the top of the screen; the two numbers change together.
    GameObject* band = MakeRect(canvas, "TopBackdrop", {0, 210});
    band->transform.anchorMin = {0, 1};
    band->transform.anchorMax = {1, 1};
    band->transform.anchoredPosition = {0, -105};
    auto* solid = band->AddComponent<Image>();
    solid->color = frost;
    solid->cornerRadius = 0;
    // Neither image of the backdrop takes touches, so it does not block input meant for what lies
    // under it.
    solid->raycastTarget = false;
    // Hangs from the band's lower edge: -45 is half of 90, so the fade starts exactly where the
    // solid part ends and covers 210 to 300 units below the top.
    GameObject* fade = MakeRect(band, "Fade", {0, 90});
    fade->transform.anchorMin = {0, 0};
    fade->transform.anchorMax = {1, 0};
    fade->transform.anchoredPosition = {0, -45};
    auto* soft = fade->AddComponent<Image>();
    soft->color = frost;
    // Same colour with zero alpha, so only the opacity changes on the way down and the tint stays
    // the same.
    soft->gradientBottom = Color{frost.r, frost.g, frost.b, 0};
    soft->cornerRadius = 0;
    soft->raycastTarget = false;
}

void BuildTopBar(GameObject* canvas, LevelMapDialogController* dialogs) {
    // Children are placed from the bar's centre. Home covers x -498 to -362, the level grid -348
    // to -212 and settings -200 to -80, which leaves gaps of 14 and 12; a bigger button means
    // moving its neighbours.
    GameObject* top = MakeRect(canvas, "TopBar", {1080, 200});
    top->transform.anchorMin = top->transform.anchorMax = {0.5f, 1};
    top->transform.anchoredPosition = {0, -120};
    Handle<LevelMapDialogController> hd(dialogs);
    MakeIconButton(top, "ButtonHome", Icon::Kind::Home, 136, {-430, 0}, ButtonStyle::Round, [hd] {
        if (auto* d = hd.get()) d->IntroScene();
    });
    MakeIconButton(top, "ButtonLevels", Icon::Kind::Grid, 136, {-280, 0}, ButtonStyle::Round,
                   [] { LevelGridScreen::Open(); });
    MakeCoinPill(top, {360, 0});
    MakeIconButton(top, "ButtonSettings", Icon::Kind::Gear, 120, {-140, 0}, ButtonStyle::Round, [] {
        if (DialogController* d = DialogController::instance.get())
            d->ShowDialog(DialogType::Settings, DialogShow::REPLACE_CURRENT);
    });
    PlayerLevelParts player = MakePlayerLevel(top, {90, 0}, true);
    MakeLabel(player.root, "Caption", "مستواك", {200, 40}, {0, -62}, 28, palette::kInk);
    // MakePlayerLevel only builds the widgets; UserLevel is the component that receives the number
    // and the bar.
    auto* level = player.root->AddComponent<UserLevel>();
    level->levelTxt = player.level;
    level->levelValue = player.bar;
}

// The lamp's progress toward its next coin prize.
void BuildExtraWordProgress(GameObject* bar) {
    GameObject* pill = MakePill(bar, "ExtraWordProgress", {420, 110}, {-300, 0});
    // The lamp covers x 105 to 195 and the track -150 to 100, so they sit side by side inside the
    // pill's -210 to 210.
    GameObject* lamp = MakeRect(pill, "Lamp", {90, 90}, {150, 0});
    AddDisc(lamp, palette::kGold, palette::kGoldDeep);
    auto* star = MakeFill(lamp, "Icon", 18)->AddComponent<Icon>();
    star->kind = Icon::Kind::Star;
    star->color = palette::kWhite;
    FillMask* fill = MakeProgressTrack(pill, "Track", {250, 30}, {-25, -22});
    // MakeProgressTrack hands back the inner fill, so the component is put on the object around
    // it, reached through parent().
    auto* progress = fill->gameObject()->parent()->AddComponent<ExtraProgress>();
    progress->bar = fill;
    auto* view = pill->AddComponent<ExtraWordProgress>();
    view->extraProgress = progress;
    view->progressText =
        MakeLabel(pill, "ProgressText", "", {250, 60}, {-25, 22}, 40, palette::kInk)->GetComponent<Text>();
    view->progressText->font = kTitleFont;  // the body font has no slash
    MakeLabel(pill, "Caption", "الكلمات الإضافية", {300, 44}, {-25, -78}, 30, palette::kInk);
}

// The daily wheel: opens the daily-reward window at any time (the wheel says when it turns free);
// its badge pops up while the free spin waits.
void BuildWheelButton(GameObject* bar, LevelMapDialogController* dialogs) {
    Handle<LevelMapDialogController> hd(dialogs);
    RewardDialogs::MakeWheelButton(bar, "ButtonDailyReward", 160, {90, 0}, [hd] {
        if (auto* d = hd.get()) d->ShowDailyReward();
    });
}

void BuildBottomBar(GameObject* canvas, LevelsMap* map, LevelMapDialogController* dialogs) {
    GameObject* bottom = MakeRect(canvas, "BottomBar", {1080, 220});
    bottom->transform.anchorMin = bottom->transform.anchorMax = {0.5f, 0};
    bottom->transform.anchoredPosition = {0, 140};
    BuildExtraWordProgress(bottom);
    BuildWheelButton(bottom, dialogs);
    Handle<LevelsMap> hm(map);
    GameObject* gps = MakeButton(bottom, "ButtonLocate", "", {136, 136}, {430, 0}, ButtonStyle::Round, [hm] {
        if (auto* m = hm.get()) m->Gps();
    });
    auto* target = MakeFill(gps, "Icon", 30)->AddComponent<TargetIcon>();
    target->color = palette::kTealDeep;
    MakeIconButton(bottom, "ButtonNotebook", Icon::Kind::Book, 136, {270, 0}, ButtonStyle::Round, [] {
        if (DialogController* d = DialogController::instance.get())
            d->ShowDialog(DialogType::wordsNotebook, DialogShow::REPLACE_CURRENT);
    });
    // These buttons join the same bar at x 430, the column of the locate button, but higher up (y
    // 210 and 400), so that column has to stay free above it.
    OnlineDialogs::AddMapButtons(bottom);
}
}  // namespace

void MapHud::Build(LevelsMap* map, LevelMapDialogController* dialogs) {
    GameObject* canvas = MakeCanvas(nullptr, "MapCanvas", 10);
    // Comes before the bars so that their pills and buttons are added on top of it.
    BuildTopBackdrop(canvas);
    BuildTopBar(canvas, dialogs);
    BuildBottomBar(canvas, map, dialogs);
}

}  // namespace qb
