#include "scenes/HomeScene.h"

#include "game/BaseController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "scenes/SceneCatalog.h"
#include "scenes/UiKit.h"
#include "ui/CUtils.h"

namespace qb {

void HomeScene::Build(Scene& scene) {
    using namespace ui;
    SceneCatalog::AddCommon(scene);
    GameObject* ctrl = scene.CreateObject("HomeController");
    auto* base = ctrl->AddComponent<BaseController>();
    base->sceneName = "Home";
    base->music = Music::Type::Menu;

    GameObject* canvas = MakeCanvas(nullptr, "Canvas");
    MakeBackground(canvas, {126, 200, 245, 255}, {255, 214, 170, 255});

    // A soft sun and two hills behind the title.
    GameObject* sun = MakeRect(canvas, "Sun", {520, 520}, {260, 640});
    auto* sunImg = sun->AddComponent<Image>();
    sunImg->shape = Image::Shape::Circle;
    sunImg->color = {255, 240, 190, 200};
    sunImg->gradientBottom = Color{255, 200, 120, 120};
    sunImg->raycastTarget = false;
    for (auto [name, pos, size, top, bottom] :
         {std::tuple{"HillBack", Vec2{-300, -900}, Vec2{1500, 900}, Color{150, 214, 160, 255}, Color{110, 190, 140, 255}},
          std::tuple{"HillFront", Vec2{350, -1000}, Vec2{1500, 800}, Color{112, 196, 132, 255}, Color{80, 160, 110, 255}}}) {
        GameObject* hill = MakeRect(canvas, name, size, pos);
        auto* img = hill->AddComponent<Image>();
        img->shape = Image::Shape::Circle;
        img->color = top;
        img->gradientBottom = bottom;
        img->raycastTarget = false;
    }

    GameObject* title = MakeRect(canvas, "TitleCard", {860, 420}, {0, 420});
    AddCard(title, palette::kCard, palette::kCardEdge, 60);
    MakeLabel(title, "Title", "Quillet Blitz", {780, 170}, {0, 70}, 120, palette::kOrangeDeep)
        ->GetComponent<Text>()->font = kTitleFont;
    MakeLabel(title, "Subtitle", "اسحب الحروف وكوّن الكلمات", {780, 120}, {0, -90}, 60, palette::kInkSoft);

    MakeButton(canvas, "ButtonPlay", "العب", {560, 180}, {0, -280}, ButtonStyle::Primary,
               [] { CUtils::LoadScene(SceneCatalog::kLevelMap, true); });
}

}  // namespace qb
