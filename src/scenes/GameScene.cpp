#include "scenes/GameScene.h"

#include "game/ExtraWord.h"
#include "game/GameButtons.h"
#include "game/MainController.h"
#include "game/MonoUtils.h"
#include "game/Pan.h"
#include "game/SceneStatus.h"
#include "game/WordRegion.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "scenes/SceneCatalog.h"
#include "scenes/UiKit.h"

namespace qb {

namespace {
using namespace ui;

void BuildTopBar(GameObject* canvas, MainController* controller) {
    GameObject* bar = MakeRect(canvas, "TopBar", {1080, 200});
    bar->transform.anchorMin = bar->transform.anchorMax = {0.5f, 1};
    bar->transform.anchoredPosition = {0, -120};

    GameObject* pause = MakeIconButton(bar, "ButtonPause", Icon::Kind::Pause, 130, {440, 0});
    pause->AddComponent<ButtonPause>();

    GameObject* pill = MakeRect(bar, "LevelPill", {380, 120}, {0, 0});
    Image* card = AddCard(pill, palette::kCard, palette::kCardEdge, 60);
    card->raycastTarget = false;
    MakeLabel(pill, "LevelTitle", "المرحلة", {180, 100}, {70, 0}, 52, palette::kInkSoft);
    GameObject* num = MakeLabel(pill, "LevelNumber", "", {160, 100}, {-95, 0}, 64, palette::kOrangeDeep);
    controller->levelNumText = num->GetComponent<Text>();
}

void BuildWheel(GameObject* canvas, GameObject*& buttons) {
    GameObject* wheelArea = MakeRect(canvas, "WheelArea", {1080, 820});
    wheelArea->transform.anchorMin = wheelArea->transform.anchorMax = {0.5f, 0};
    wheelArea->transform.anchoredPosition = {0, 470};

    GameObject* disc = MakeRect(wheelArea, "WheelDisc", {760, 760});
    auto* img = disc->AddComponent<Image>();
    img->shape = Image::Shape::Circle;
    img->color = {255, 255, 255, 90};
    img->gradientBottom = Color{255, 255, 255, 40};
    img->outlineWidth = 6;
    img->outlineColor = {255, 255, 255, 150};
    img->raycastTarget = false;
    GameObject* pan = MakeRect(wheelArea, "Pan", {760, 760});
    pan->AddComponent<Pan>();

    buttons = MakeRect(wheelArea, "SideButtons", {1080, 820});
    MakeIconButton(buttons, "ButtonShuffle", Icon::Kind::Shuffle, 140, {-430, -250}, ButtonStyle::Secondary);
    MakeIconButton(buttons, "ButtonHint", Icon::Kind::Hint, 140, {430, -250}, ButtonStyle::Primary);
}
}  // namespace

void GameScene::Build(Scene& scene) {
    SceneCatalog::AddCommon(scene);
    scene.CreateObject("SceneStatus")->AddComponent<SceneStatus>();

    GameObject* canvas = MakeCanvas(nullptr, "Canvas");
    MakeBackground(canvas, {255, 196, 140, 255}, {120, 180, 230, 255});

    GameObject* ctrlObj = scene.CreateObject("MainController");
    auto* controller = ctrlObj->AddComponent<MainController>();
    controller->sceneName = "Main";
    controller->music = Music::Type::Main_0;
    ctrlObj->AddComponent<MonoUtils>();
    ctrlObj->AddComponent<ExtraWord>();

    BuildTopBar(canvas, controller);

    GameObject* grid = MakeRect(canvas, "WordRegion", {1000, 860}, {0, 330});
    grid->AddComponent<WordRegion>();

    GameObject* sideButtons = nullptr;
    BuildWheel(canvas, sideButtons);
    controller->prePlayGameObject = sideButtons;

    GameObject* error = MakeLabel(canvas, "LevelError", "", {900, 400}, {0, 300}, 54, palette::kRoseDeep);
    error->GetComponent<Text>()->wrap = true;
    error->SetActive(false);
    controller->errorText = error->GetComponent<Text>();
}

}  // namespace qb
