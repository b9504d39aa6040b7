#include "scenes/SceneCatalog.h"

#include "game/LevelSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "progress/ConfigController.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "scenes/MapScene.h"
#include "platform/AudioSource.h"
#include "platform/AudioSystem.h"
#include "ui/AudioAssets.h"
#include "ui/Music.h"
#include "ui/Sound.h"
#include "ui/dialogs/DialogCatalog.h"

namespace qb {

void SceneCatalog::AddCommon(Scene& scene) {
    // The game data lives in a persistent object made the first time any scene loads.
    if (!GameDataController::instance) {
        GameObject* data = scene.CreateObject("GameDataController");
        data->AddComponent<GameDataController>();
        data->AddComponent<CurrencyHandler>();
        data->AddComponent<ConfigController>();
    }
    GameObject* soundObj = scene.CreateObject("Sound");
    auto* sound = soundObj->AddComponent<Sound>();
    sound->audioSource = soundObj->AddComponent<AudioSource>();
    sound->loopAudioSource = soundObj->AddComponent<AudioSource>();
    GameObject* musicObj = scene.CreateObject("Music");
    auto* music = musicObj->AddComponent<Music>();
    music->audioSource = musicObj->AddComponent<AudioSource>();
    if (AudioSystem* audio = AudioSystem::Current()) {
        AudioAssets::LoadClips(*sound, *audio);
        AudioAssets::LoadClips(*music, *audio);
    }
    DialogCatalog::CreateDialogLayer();
}

void SceneCatalog::RegisterAll(SceneManager& scenes) {
    GameDataController::levelCountSource = [] { return Tavimo::Utils::GetNumLevels(0, 0); };
    Music::hasLevelUpReward = [] {
        GameDataController* data = GameDataController::instance.get();
        return data && data->hasLevelUpReward;
    };
    Button::clickFeedback = [] {
        if (Sound* s = Sound::instance.get()) s->PlayButton();
    };
    scenes.Register(kHome, "Home", HomeScene::Build);
    scenes.Register(kLevelMap, "LevelMap", MapScene::Build);
    scenes.Register(kGame, "Main", GameScene::Build);
}

}  // namespace qb
