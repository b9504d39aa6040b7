#include "scenes/SceneCatalog.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "progress/ConfigController.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "scenes/MapScene.h"
#include "ui/Music.h"
#include "ui/Sound.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void SceneCatalog::AddCommon(Scene& scene) {
    // The game data lives in a persistent object made the first time any scene loads.
    if (!GameDataController::instance) {
        GameObject* data = scene.CreateObject("GameDataController");
        data->AddComponent<GameDataController>();
        data->AddComponent<CurrencyHandler>();
        data->AddComponent<ConfigController>();
    }
    GameObject* sound = scene.CreateObject("Sound");
    sound->AddComponent<Sound>();
    scene.CreateObject("Music")->AddComponent<Music>();
    scene.CreateObject("DialogController")->AddComponent<DialogController>();
}

void SceneCatalog::RegisterAll(SceneManager& scenes) {
    Button::clickFeedback = [] {
        if (Sound* s = Sound::instance.get()) s->PlayButton();
    };
    scenes.Register(kHome, "Home", HomeScene::Build);
    scenes.Register(kLevelMap, "LevelMap", MapScene::Build);
    scenes.Register(kGame, "Main", GameScene::Build);
}

}  // namespace qb
