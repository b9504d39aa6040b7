/*
 * Assembles the main game screen: top bar, star row, word grid, letter wheel, notices and flying
 * effects. Build creates the controllers first, then passes them to helpers that make the widgets
 * and store pointers to them in the controllers' fields. The drag parts, Pan, LineDrawer and
 * TextPreview, must exist before the wheel, since the wheel connects them to its line and centre.
 * The layout component comes last because it collects objects made in all the earlier steps.
 * Creation order also decides what is drawn on top.
 */
#include "scenes/GameScene.h"

#include <algorithm>

#include "game/ExtraWord.h"
#include "game/FillMask.h"
#include "game/GameButtons.h"
#include "game/HintCost.h"
#include "game/KeyboardSpeller.h"
#include "game/LineDrawer.h"
#include "game/MagicLampController.h"
#include "game/MainController.h"
#include "game/MonoUtils.h"
#include "game/Pan.h"
#include "game/RubyFlyPooler.h"
#include "game/StarSlideController.h"
#include "game/TextPreview.h"
#include "game/TunderLightTarget.h"
#include "game/WordRegion.h"
#include "navigation/PreLevelInfo.h"
#include "platform/AudioSource.h"
#include "platform/AudioSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Canvas.h"
#include "platform/render/LayerCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/CurrencyHandler.h"
#include "progress/SceneStatus.h"
#include "scenes/GameScreenExtras.h"
#include "scenes/GameScreenLayout.h"
#include "scenes/GameScreenVideo.h"
#include "scenes/HudWidgets.h"
#include "scenes/LandArt.h"
#include "scenes/PlayTemplates.h"
#include "scenes/SceneCatalog.h"
#include "ui/CurrencyBallance.h"
#include "ui/TextFixer.h"
#include "ui/UserLevelProgress.h"
#include "ui/dialogs/DialogController.h"
#include "ui/kit/UiKit.h"

namespace qb {

namespace {
using namespace ui;

// Reference units per unit of the wheel centre's frame (tiles and circle are laid out there).
constexpr float kWheelScale = 2.25f;
// Taken from the layout class, so the positions set here and those the layout works from share one
// value.
constexpr float kWheelY = GameScreenLayout::kWheelY;

void BuildTopBar(GameObject* canvas, MainController* controller) {
    GameObject* bar = MakeRect(canvas, "TopBar", {1080, 200});
    // Anchored to the middle of the top edge, so the bar keeps its distance from that edge
    // whatever the canvas height.
    bar->transform.anchorMin = bar->transform.anchorMax = {0.5f, 1};
    bar->transform.anchoredPosition = {0, -110};

    GameObject* pause = MakeIconButton(bar, "ButtonPause", Icon::Kind::Pause, 120, {450, 0});
    // No listener is added here: the attached component carries the button's behaviour, as with
    // the replay button below.
    pause->AddComponent<ButtonPause>();
    MakeIconButton(bar, "ButtonReplay", Icon::Kind::Replay, 104, {308, 0}, ButtonStyle::Round)
        ->AddComponent<ButtonReplay>();

    GameObject* pill = MakePill(bar, "LevelPill", {360, 110}, {40, 0});
    MakeLabel(pill, "LevelTitle", "المرحلة", {180, 90}, {65, 0}, 48, palette::kInkSoft);
    // The number stands left of the word because Arabic reads from right to left. It is empty
    // until the controller writes to levelNumText.
    GameObject* num = MakeLabel(pill, "LevelNumber", "", {140, 90}, {-95, 0}, 60, palette::kOrangeDeep);
    controller->levelNumText = num->GetComponent<Text>();

    MakeCoinPill(bar, {-360, 0});
}

// Builds the three stars with their effects, and the player level beside them, each with its own
// component on the row or inside it.
void BuildStarRow(GameObject* canvas) {
    GameObject* row = MakeRect(canvas, "StarRow", {1080, 110});
    row->transform.anchorMin = row->transform.anchorMax = {0.5f, 1};
    row->transform.anchoredPosition = {0, -250};
    GameObject* pill = MakePill(row, "StarPill", {330, 104}, {0, 0}, {255, 255, 255, 150}, {255, 255, 255, 110});
    pill->GetComponent<Image>()->shadowBlur = 0;
    auto* stars = row->AddComponent<StarSlideController>();
    // Star writes each mask through the pointer it is given, so these are null until the loop has
    // run and may be read only after it.
    FillMask* f[3] = {};
    // Right to left: the first star stands on the right.
    const float xs[3] = {100, 0, -100};
    for (int k = 0; k < 3; ++k) {
        // The middle star is larger, 92 against 80. The names run from Star1 to Star3, and the
        // effect lines below look the stars up by them, so a rename here must be made there too.
        PlayTemplates::Star(pill, "Star" + std::to_string(k + 1), k == 1 ? 92.f : 80.f, {xs[k], 0}, &f[k]);
    }
    stars->star1 = f[0];
    stars->star2 = f[1];
    stars->star3 = f[2];
    stars->star1Fx = PlayTemplates::Sparkles(pill->FindChild("Star1"), "Fx", palette::kGold, 18, 320, 34);
    stars->star2Fx = PlayTemplates::Sparkles(pill->FindChild("Star2"), "Fx", palette::kGold, 18, 320, 34);
    stars->star3Fx = PlayTemplates::Sparkles(pill->FindChild("Star3"), "Fx", palette::kGold, 18, 320, 34);
    stars->starCompleteFx = PlayTemplates::Sparkles(pill, "CompleteFx", palette::kWhite, 24, 420, 26);

    // The player level: a badge with its number and a thin bar beside the stars' pill.
    PlayerLevelParts player = MakePlayerLevel(row, {380, 0});
    auto* ulp = player.root->AddComponent<UserLevelProgress>();
    ulp->levelTxt = player.level;
    ulp->levelValue = player.bar;
    ulp->upgradeParticle = PlayTemplates::Sparkles(player.badge, "Fx", palette::kWhite, 20, 300, 28);
}

// Wheel objects that the caller may still need once BuildWheel has returned. The pointers do not
// own anything.
struct WheelParts {
    GameObject* centre;
    GameObject* sideButtons;
    GameObject* lamp;
    GameObject* hint;
    GameObject* shuffle;
};

// Builds the wheel and completes the three drag components it is given; none of them may be null.
// The line goes to the drawer and the preview, the centre point and the vortex to the pan.
WheelParts BuildWheel(GameObject* canvas, Pan* pan, LineDrawer* drawer, TextPreview* preview) {
    GameObject* wheelArea = MakeRect(canvas, "WheelArea", {1080, 760}, {0, kWheelY});
    GameObject* disc = MakeRect(wheelArea, "WheelDisc", {700, 700});
    auto* img = disc->AddComponent<Image>();
    img->shape = Image::Shape::Circle;
    // Opaque: the light glass of a white veil over the sky where the disc stands. An opaque
    // core is written without blending, which keeps the frame cheap on the software renderer.
    img->color = {213, 220, 226, 255};
    img->gradientBottom = Color{159, 201, 236, 255};
    img->outlineWidth = 8;
    img->outlineColor = {255, 255, 255, 170};
    img->raycastTarget = false;  // no soft shadow: on the software renderer it costs a millisecond a frame

    // The drag line, drawn over the disc and under the tiles.
    GameObject* lineObj = MakeRect(wheelArea, "Line", {10, 10});
    auto* line = lineObj->AddComponent<LineRenderer>();
    line->useWorldSpace = true;
    line->SetWidth(30);
    line->startColor = line->endColor = {255, 255, 255, 255};
    // A plain opaque line: an outline or glow doubles its fill cost on the software renderer.
    line->raycastTarget = false;
    drawer->lineRenderer = line;
    // The preview gets the very line that the drawer uses, not a copy.
    preview->lineMaterial = line;

    GameObject* centre = MakeRect(wheelArea, "CenterPoint", {10, 10});
    // Only this frame is enlarged, not the disc or the side buttons: 100 units here cover 225 on
    // the canvas.
    centre->transform.localScale = {kWheelScale, kWheelScale, 1};
    pan->centerPoint = centre;
    pan->textPreview = preview;
    auto* vortex = PlayTemplates::Sparkles(wheelArea, "VortexFx", {255, 255, 255, 255}, 40, 520, 36);
    // Changes the standard sparkles into a ring: they start on a circle of radius 240, inside the
    // disc's radius of 350.
    vortex->emitter = ParticleSystem::Emitter::Circle;
    vortex->emitterRadius = 240;
    vortex->radial = true;
    pan->vortexFx = vortex;

    // One parent for all the side buttons, so that they can be handled together; Build passes it
    // to the controller and to the video part. It is as large as the wheel area, so offsets are
    // measured from the wheel's centre.
    GameObject* buttons = MakeRect(wheelArea, "SideButtons", {1080, 760});
    GameObject* shuffle =
        MakeIconButton(buttons, "ButtonShuffle", Icon::Kind::Shuffle, 130, {-440, -250}, ButtonStyle::Secondary);
    GameObject* hint = MakeIconButton(buttons, "ButtonHint", Icon::Kind::Hint, 130, {440, -250}, ButtonStyle::Primary);
    // The button reaches 65 below its centre and the pill starts at -48, so the price overlaps the
    // lower rim by 17 units.
    GameObject* price = MakePill(hint, "Price", {110, 52}, {0, -74}, palette::kWhite, palette::kCardEdge);
    GameObject* priceIcon = MakeRect(price, "Coin", {40, 40}, {-28, 0});
    priceIcon->AddComponent<Icon>()->kind = Icon::Kind::Coin;
    MakeLabel(price, "Cost", "", {60, 46}, {16, 0}, 34, palette::kInk)->AddComponent<HintCost>();
    GameObject* lamp =
        MakeIconButton(buttons, "ButtonExtraWord", Icon::Kind::Star, 120, {-440, 230}, ButtonStyle::Round);
    // The icon sits on a child of the button, hence the search below the root.
    lamp->GetComponentInChildren<Icon>()->color = palette::kGoldDeep;
    // Must follow the field order of WheelParts. All five have the same type, so swapped entries
    // would compile and connect the wrong buttons.
    return {centre, buttons, lamp, hint, shuffle};
}

// Makes a coloured message pill that starts hidden; the caller stores it in the component that
// will show it.
GameObject* MakeNotice(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Color top,
                       Color bottom) {
    GameObject* g = MakePill(parent, name, {760, 110}, pos, top, bottom);
    Text* t = AddLabel(MakeFill(g, "Text", 16), text, 46, palette::kWhite);
    t->outlineColor = {0, 0, 0, 60};
    g->SetActive(false);
    return g;
}

}  // namespace

// Builds the whole screen once per scene load. The steps depend on each other: controllers, drag
// components, wheel, button listeners, lamp, notices, effect layers and finally the layout.
void GameScene::Build(Scene& scene) {
    SceneCatalog::AddCommon(scene);
    scene.CreateObject("SceneStatus")->AddComponent<SceneStatus>();
    // The callback is static and can outlive this scene, so it looks up the current WordRegion on
    // each call instead of capturing one. With no region it gives an empty string.
    TextFixer::selectedWordMeaning = [] {
        WordRegion* w = WordRegion::instance.get();
        return w ? w->selectedWordMeaning : std::string();
    };

    GameObject* canvas = MakeCanvas(nullptr, "Canvas");
    canvas->AddComponent<LayerCache>();
    // The sky and ground of the level's land on the map.
    const LandArt::Palette& land = LandArt::Colors(PreLevelInfo::LevelLand());
    MakeBackground(canvas, LandArt::Mix(land.top, {255, 255, 255, 255}, 0.45f),
                   LandArt::Mix(land.bottom, land.deep, 0.3f));

    GameObject* ctrlObj = scene.CreateObject("MainController");
    auto* controller = ctrlObj->AddComponent<MainController>();
    controller->sceneName = "Main";
    controller->music = Music::RandomMainTrack();
    auto* mono = ctrlObj->AddComponent<MonoUtils>();
    // These are functions, not objects: the tiles, cells and coins are built when someone calls
    // them.
    mono->imageLetter = PlayTemplates::LetterTile;
    mono->cell = PlayTemplates::Cell;
    mono->lineWord = PlayTemplates::LineWord;
    mono->rubyFly = PlayTemplates::FlyCoin;
    mono->prizeBag = PlayTemplates::PrizeBag;
    // Added early but connected piece by piece below, since its lamp and preview do not exist yet.
    auto* extra = ctrlObj->AddComponent<ExtraWord>();

    BuildTopBar(canvas, controller);
    BuildStarRow(canvas);

    GameObject* grid = MakeRect(canvas, "WordRegion", {1000, 700}, {0, 290});
    auto* region = grid->AddComponent<WordRegion>();
    region->maxCellSize = 150;

    GameObject* panObj = MakeRect(canvas, "Pan", {10, 10});
    auto* pan = panObj->AddComponent<Pan>();
    auto* drawer = panObj->AddComponent<LineDrawer>();
    panObj->AddComponent<KeyboardSpeller>();
    GameObject* previewObj = canvas->CreateChild("TextPreview");
    auto* preview = previewObj->AddComponent<TextPreview>();
    // Without an audio system the clip list stays empty and no AudioSource is added, so the
    // preview has to work silently. Otherwise index 0 holds the first note and index 9 the tenth.
    if (AudioSystem* audio = AudioSystem::Current()) {
        // Each further letter of the word sounds one note higher.
        for (int k = 1; k <= 10; ++k)
            preview->connectClips.push_back(audio->LoadClip("audio/sfx/connect_" + std::to_string(k) + ".wav"));
        previewObj->AddComponent<AudioSource>();
    }
    drawer->textPreview = preview;
    region->textPreview = preview;

    WheelParts wheel = BuildWheel(canvas, pan, drawer, preview);
    // The word being drawn changes with every tile: drawn after the wheel (it stands clear of
    // it), the wheel stays in the screen's cached layer during a drag.
    previewObj->SetAsLastSibling();
    // The two notices further down use this same spot, so they appear where the player is looking
    // while drawing a word.
    PlayTemplates::WordPreview(preview, {0, kWheelY + 440});
    controller->prePlayGameObject = wheel.sideButtons;
    // Handles rather than plain pointers: a press that arrives after the component is gone is
    // ignored.
    Handle<Pan> panH(pan);
    wheel.shuffle->GetComponent<Button>()->AddListener([panH] {
        if (Pan* p = panH.get()) p->Shuffle();
    });
    Handle<WordRegion> regionH(region);
    wheel.hint->GetComponent<Button>()->AddListener([regionH] {
        if (WordRegion* w = regionH.get()) w->HintClick();
    });
    // Captures nothing and finds the dialog controller at the time of the press, doing nothing if
    // there is none.
    wheel.lamp->GetComponent<Button>()->AddListener([] {
        if (DialogController* d = DialogController::instance.get())
            d->ShowDialog(DialogType::ExtraWord, DialogShow::REPLACE_CURRENT);
    });
    auto* lampAnim = wheel.lamp->AddComponent<Animator>();
    lampAnim->AddState("Idle", AnimationClip::Hold());
    // The last two numbers repeat the lamp button's position from BuildWheel. If the button moves,
    // they must move too, or the shake would play around the old place.
    lampAnim->AddState("Shake", AnimationClip::Shake(0.45f, 14, -440, 230));
    // Can start from any state on ShakeLamp, and the exit transition then brings the lamp back to
    // Idle.
    lampAnim->AddAnyStateTransition("Shake", "ShakeLamp");
    lampAnim->AddExitTransition("Shake", "Idle");
    extra->extraWordLamp = lampAnim;
    GameObject* lampGlow = MakeRect(wheel.lamp, "Glow", {120, 120});
    // The glow has its own animator on a child object, so its pulse runs independently of the
    // lamp's shake.
    auto* glowAnim = lampGlow->AddComponent<Animator>();
    glowAnim->AddState("Pulse", AnimationClip::Pulse(0.9f, 1.12f));
    Image* glowImg = lampGlow->AddComponent<Image>();
    glowImg->shape = Image::Shape::Circle;
    // The fill is fully transparent, so only the outline ring shows and the star icon stays
    // visible through it.
    glowImg->color = {255, 226, 120, 0};
    glowImg->outlineWidth = 8;
    glowImg->outlineColor = {255, 214, 74, 220};
    glowImg->raycastTarget = false;
    // Despite its name this field gets the glow's animator, while extraWordLamp above holds the
    // lamp's own. The next line passes the same glow as a plain object.
    extra->extraWordLampRoot = glowAnim;
    extra->genieLampSmokeFx = lampGlow;
    auto* smoke = PlayTemplates::Sparkles(wheel.lamp, "ExtraWordFx", palette::kGold, 26, 360, 34);
    extra->extraWordFx = smoke->gameObject();
    // ExtraWord receives only the GameObject, so the sparkles are set to start by themselves when
    // it wakes.
    smoke->playOnAwake = true;
    auto* lampDeco = wheel.lamp->AddComponent<MagicLampController>();
    // Shares the animator already given to ExtraWord, so both components drive the same states.
    lampDeco->genieLampAnimator = lampAnim;
    // Marks the two ends of the extra word's path, from the word preview to the lamp button.
    extra->beginPoint = previewObj;
    extra->endPoint = wheel.lamp;

    region->mininumLetterAlert = MakeNotice(canvas, "MinimumLetterAlert", "الكلمة ثلاثة أحرف على الأقل",
                                            {0, kWheelY + 440}, palette::kRose, palette::kRoseDeep);
    extra->existMessage = MakeNotice(canvas, "ExistMessage", "وجدت هذه الكلمة من قبل", {0, kWheelY + 440},
                                     palette::kOrange, palette::kOrangeDeep);

    // Letters fly over everything else of the screen.
    GameObject* fly = MakeFill(canvas, "FlyLayer");
    mono->textFlyTransform = fly;
    GameObject* star = MakeRect(fly, "FlyStar", {100, 100});
    star->AddComponent<Icon>()->kind = Icon::Kind::Star;
    star->GetComponent<Icon>()->color = palette::kGold;
    extra->flyStar = star;
    GameObject* lightning = MakeRect(fly, "Lightning", {10, 10});
    auto* tunder = lightning->AddComponent<TunderLightTarget>();
    GameObject* bolt = MakeRect(lightning, "Tunder", {150, 150});
    auto* boltIcon = bolt->AddComponent<Icon>();
    boltIcon->kind = Icon::Kind::Lightning;
    boltIcon->color = palette::kGold;
    auto* boltFx = bolt->AddComponent<ParticleSystem>();
    // Must be started by code; it neither plays on waking nor repeats.
    boltFx->playOnAwake = false;
    boltFx->loop = false;
    boltFx->duration = 0.3f;
    // No steady stream: the sparks come only from the burst at time 0. They live up to 0.6
    // seconds, twice the system's duration, so some are still visible after it has ended.
    boltFx->rateOverTime = 0;
    boltFx->bursts = {{0.f, 22, 1, 0.1f}};
    boltFx->startLifetime = {0.3f, 0.6f};
    boltFx->startSpeed = {200, 520};
    boltFx->startSize = {18, 36};
    boltFx->startColor = {255, 240, 170, 255};
    boltFx->shape = ParticleSystem::Shape::Sparkle;
    boltFx->additive = true;
    boltFx->drag = 2;
    tunder->tunder = bolt;

    // Prize coins fly above the windows.
    GameObject* coinLayer = MakeCanvas(nullptr, "CoinLayer", 600);
    // The coins have a canvas of their own with order 600, which is still below the advertising
    // wait panel at 900.
    auto* coins = coinLayer->AddComponent<RubyFlyPooler>();
    coins->rubyFlyPrefabs = {PlayTemplates::FlyCoin};
    coins->poolAmount = 10;
    coins->rubyFlyParent = coinLayer;

    GameObject* error = MakeLabel(canvas, "LevelError", "", {900, 400}, {0, 300}, 54, palette::kRoseDeep);
    error->GetComponent<Text>()->wrap = true;
    // Hidden until needed; the controller holds the label and can show a message in place of the
    // grid.
    error->SetActive(false);
    controller->errorText = error->GetComponent<Text>();

    GameScreenExtras::AttachTo(canvas);
    // Gets the side buttons as well as the canvas, so the group must already exist.
    GameScreenVideo::AttachTo(canvas, wheel.sideButtons);
    auto* layout = canvas->AddComponent<GameScreenLayout>();
    layout->grid = grid;
    // WheelParts does not carry the wheel area, so it is found by the name given in BuildWheel;
    // renaming it there would break this lookup.
    layout->wheel = canvas->FindChild("WheelArea");
    layout->preview = previewObj;
    // Both notices are read back from the components they were stored in, so this must come after
    // they are made.
    layout->minimumLetterAlert = region->mininumLetterAlert;
    layout->existMessage = extra->existMessage;
    // Called only when every field above is set, so the first layout already has all its objects.
    layout->Apply();
}

}  // namespace qb
