/*
 * Assembles the home screen from back to front: sky, hills and plants, floating letters,
 * character, title, buttons and finally the loading veil. The controllers are created first,
 * because the buttons and several visible objects are then attached to the LevelLoader. Navigation
 * buttons call that loader, while the invite and settings buttons open dialogs directly. Creation
 * order doubles as layering, so moving a block can hide or uncover others.
 */
#include "scenes/HomeScene.h"

#include "ui/dialogs/DialogController.h"

#include "game/BaseController.h"
#include "navigation/FirstSceneController.h"
#include "navigation/LevelLoader.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/SceneStatus.h"
#include "rewards/UpdatePrizeController.h"
#include "scenes/HomeScenery.h"
#include "scenes/LandDecoration.h"
#include "scenes/MapCharacter.h"
#include "scenes/RewardDialogs.h"
#include "scenes/SceneCatalog.h"
#include "ui/kit/UiKit.h"

namespace qb {

namespace {
// Replaces the dialog on show instead of stacking on it. Without a DialogController the press has
// no effect.
void ShowWindow(DialogType type) {
    if (DialogController* d = DialogController::instance.get()) d->ShowDialog(type, DialogShow::REPLACE_CURRENT);
}
}  // namespace

namespace {
using namespace ui;

Image* Disc(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos, Color top, Color bottom) {
    return AddDisc(MakeRect(parent, name, size, pos), top, bottom);
}

// The requested scale goes to the component; the rect stays 10 by 10 and serves as the anchor for
// the drawing.
void Decor(GameObject* parent, const std::string& name, int land, int variant, Vec2 pos, float scale) {
    GameObject* g = MakeRect(parent, name, {10, 10}, pos);
    auto* d = g->AddComponent<LandDecoration>();
    d->land = land;
    d->variant = variant;
    d->scale = scale;
}

// Letter tiles floating over the hills.
void FloatingLetters(GameObject* fxs) {
    const char* letters[] = {"ك", "ل", "م", "ح", "ر", "ف"};
    const Vec2 spots[] = {{-400, 180}, {-210, 250}, {400, 200}, {230, 262}, {-440, -40}, {440, -10}};
    // The count must match both arrays above, since a tile takes its letter and its spot by the
    // same index.
    for (int i = 0; i < 6; ++i) {
        GameObject* tile = MakeRect(fxs, "FloatLetter_" + std::to_string(i), {120, 120}, spots[i]);
        auto* img = tile->AddComponent<Image>();
        img->shape = Image::Shape::Circle;
        img->color = palette::kWhite;
        img->gradientBottom = palette::kCardEdge;
        img->outlineWidth = 5;
        img->outlineColor = palette::kOrange;
        img->shadowBlur = 12;
        img->shadowColor = {40, 20, 60, 40};
        img->raycastTarget = false;
        MakeLabel(tile, "Letter", letters[i], {100, 100}, {0, 4}, 66, palette::kOrangeDeep);
        auto* anim = tile->AddComponent<Animator>();
        // Loop lengths cycle through 2.4, 2.7 and 3.0 seconds, so neighbouring tiles drift out of
        // step instead of rising together.
        AnimationClip bob("Bob", 2.4f + 0.3f * (i % 3), true);
        // The keys hold absolute positions, so they must include the tile's own spot; offsets
        // alone would pull all the tiles to the centre. The first and last keys match, so the loop
        // has no jump.
        bob.PositionKey(0, spots[i].x, spots[i].y, Ease::InOutSine)
            .PositionKey(bob.length / 2, spots[i].x, spots[i].y + 26, Ease::InOutSine)
            .PositionKey(bob.length, spots[i].x, spots[i].y, Ease::InOutSine);
        anim->AddState("Bob", bob);
        // A different start offset for each tile avoids a common first move when the screen opens.
        anim->Play("Bob", (i * 0.17f));
    }
}
}  // namespace

void HomeScene::Build(Scene& scene) {
    SceneCatalog::AddCommon(scene);
    // Arriving here ends any hand-off between the game screen and the map.
    scene.CreateObject("SceneStatus")->AddComponent<SceneStatus>();
    GameObject* ctrl = scene.CreateObject("HomeController");
    auto* base = ctrl->AddComponent<BaseController>();
    base->sceneName = "Home";
    base->music = Music::Type::Menu;
    ctrl->AddComponent<FirstSceneController>();
    ctrl->AddComponent<UpdatePrizeController>();
    auto* loader = ctrl->AddComponent<LevelLoader>();

    GameObject* canvas = MakeCanvas(nullptr, "Canvas");
    MakeBackground(canvas, {118, 190, 240, 255}, {255, 218, 176, 255});
    // Both discs share one centre, so the glow extends (760 - 300) / 2 = 230 units beyond the sun,
    // fading to zero alpha at the bottom.
    Disc(canvas, "SunGlow", {760, 760}, {280, 620}, {255, 244, 200, 110}, {255, 220, 150, 0});
    Disc(canvas, "Sun", {300, 300}, {280, 620}, {255, 240, 180, 255}, {255, 196, 110, 255});
    HomeScenery::Sky(canvas);
    Disc(canvas, "HillFar", {1700, 900}, {-420, -700}, {160, 214, 150, 255}, {120, 190, 130, 255});
    Disc(canvas, "HillBack", {1600, 900}, {480, -760}, {140, 206, 140, 255}, {100, 176, 120, 255});
    // The plants are placed to stand on the hills. The far hill's top is at -700 + 450 = -250,
    // just above the palm's -260, and the back hill's is at -310, near the dome and the cedar. If
    // a hill moves, its plants must move too.
    Decor(canvas, "PalmLeft", 0, 0, {-400, -260}, 1.6f);
    Decor(canvas, "DomeRight", 5, 0, {380, -300}, 1.2f);
    Decor(canvas, "CedarRight", 3, 0, {470, -330}, 1.1f);
    // The front hill comes after the trees so that it overlaps the ground behind it. Its top is at
    // -1040 + 500 = -540, where the bush and flowers added next are set.
    Disc(canvas, "HillFront", {1900, 1000}, {0, -1040}, {120, 196, 130, 255}, {76, 156, 104, 255});
    Decor(canvas, "BushLeft", 0, 1, {-250, -540}, 1.2f);
    Decor(canvas, "FlowersRight", 0, 2, {300, -560}, 1.3f);
    HomeScenery::Ground(canvas);

    // Grouping the letters under one object lets the loader handle them together through a single
    // pointer.
    GameObject* fxs = MakeRect(canvas, "Fxs", {1080, 1920});
    FloatingLetters(fxs);
    loader->fxs = fxs;

    GameObject* hero = MakeRect(canvas, "Character", {10, 10}, {0, -150});
    hero->AddComponent<MapCharacter>()->size = 1.9f;

    GameObject* title = MakeRect(canvas, "TitleCard", {860, 400}, {0, 520});
    Image* card = AddCard(title, palette::kCard, palette::kCardEdge, 60);
    card->outlineWidth = 8;
    card->outlineColor = palette::kWhite;
    card->raycastTarget = false;
    Text* name =
        MakeLabel(title, "Title", "كويليت بليتز", {780, 190}, {0, 50}, 140, palette::kOrangeDeep)->GetComponent<Text>();
    name->font = kTitleFont;
    name->outlineColor = {150, 70, 10, 60};
    MakeLabel(title, "Subtitle", "اسحب الحروف وكوّن الكلمات", {760, 100}, {0, -110}, 56, palette::kInkSoft);
    HomeScenery::TitleStars(title);

    Handle<LevelLoader> h(loader);
    // Turns a LevelLoader method into a button callback. The Handle is checked at the press, so a
    // button that outlives the loader does nothing.
    auto call = [h](void (LevelLoader::*fn)()) {
        return [h, fn] {
            if (LevelLoader* l = h.get()) (l->*fn)();
        };
    };
    GameObject* play = MakeButton(canvas, "ButtonPlay", "العب", {600, 190}, {0, -470}, ButtonStyle::Primary,
                                  call(&LevelLoader::ActivateScene));
    play->GetComponent<Image>()->outlineColor = palette::kWhite;
    // The loader receives the Button component here, but the whole object for the invite button
    // below.
    loader->playBtn = play->GetComponent<Button>();
    RewardDialogs::AddDailySpinBadge(play, 80, {270, 70});  // the day's free spin waits on the map
    MakeButton(canvas, "ButtonWordStack", "كومة الكلمات", {400, 140}, {215, -690}, ButtonStyle::Secondary,
               call(&LevelLoader::WordStack));
    MakeButton(canvas, "ButtonLeague", "الدوري", {400, 140}, {-215, -690}, ButtonStyle::Secondary,
               call(&LevelLoader::DailyMission));
    loader->inviteFriendsBtn = MakeButton(canvas, "ButtonInvite", "ادعُ أصدقاءك", {460, 120}, {0, -850},
                                          ButtonStyle::Round, [] { ShowWindow(DialogType::InviteFriends); });
    MakeIconButton(canvas, "ButtonSettings", Icon::Kind::Gear, 120, {-440, 860}, ButtonStyle::Round,
                   [] { ShowWindow(DialogType::Settings); });

    // Created last so that it covers the screen, with a veil that takes touches and keeps the
    // buttons beneath from being pressed. Build leaves it active and hands it to the loader.
    GameObject* loading = MakeFill(canvas, "Loading");
    auto* veil = loading->AddComponent<Image>();
    veil->color = palette::kDim;
    veil->raycastTarget = true;
    GameObject* pill = MakeRect(loading, "LoadingPill", {520, 130});
    AddCard(pill)->raycastTarget = false;
    MakeLabel(pill, "LoadingText", "جارٍ الاتصال...", {460, 100}, {0, 0}, 52, palette::kInk);
    loader->loading = loading;
}

}  // namespace qb
