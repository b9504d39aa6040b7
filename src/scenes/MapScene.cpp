#include "scenes/MapScene.h"

#include "game/BaseController.h"
#include "game/GameState.h"
#include "game/SceneStatus.h"
#include "platform/core/Engine.h"
#include "progress/Prefs.h"
#include "scenes/SceneCatalog.h"
#include "scenes/UiKit.h"
#include "ui/CUtils.h"

namespace qb {

void MapScene::Build(Scene& scene) {
    using namespace ui;
    SceneCatalog::AddCommon(scene);
    scene.CreateObject("SceneStatus")->AddComponent<SceneStatus>();
    GameObject* ctrl = scene.CreateObject("MapController");
    auto* base = ctrl->AddComponent<BaseController>();
    base->sceneName = "LevelMap";
    base->music = Music::Type::MainBg;

    GameObject* canvas = MakeCanvas(nullptr, "Canvas");
    MakeBackground(canvas, {140, 214, 170, 255}, {70, 150, 120, 255});
    int level = std::max(0, Prefs::unlockedLevel());
    GameObject* card = MakeRect(canvas, "NextLevelCard", {820, 560}, {0, 100});
    AddCard(card);
    MakeLabel(card, "NextLevelTitle", "المرحلة " + std::to_string(level + 1), {700, 160}, {0, 130}, 90, palette::kInk);
    MakeButton(card, "ButtonPlayLevel", "العب", {460, 160}, {0, -100}, ButtonStyle::Primary, [level] {
        GameState::currentLevel = level;
        CUtils::LoadScene(SceneCatalog::kGame, true);
    });
    MakeIconButton(canvas, "ButtonHome", Icon::Kind::Home, 130, {-430, 820}, ButtonStyle::Round,
                   [] { CUtils::LoadScene(SceneCatalog::kHome, true); });
}

}  // namespace qb
