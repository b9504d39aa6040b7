/*
 * Registers the scene builders and dialog templates, and supplies the objects that scenes have in
 * common. RegisterAll runs once at start and mostly stores functions; building happens later, when
 * a scene or window is asked for. AddCommon runs for each scene: it makes persistent objects only
 * if their instance is missing, and makes the sound, music, dialog layer and service objects anew.
 * Several hooks set here look up the current instance when called, because those objects may not
 * exist yet or may be replaced.
 */
#include "scenes/SceneCatalog.h"

#include "game/LevelSource.h"
#include "navigation/MainSingleton.h"
#include "navigation/ScreenFaderMainScene.h"
#include "platform/AudioSource.h"
#include "platform/AudioSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/ConfigController.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "scenes/AdDialogTemplates.h"
#include "scenes/AdTemplates.h"
#include "scenes/DailyMissionScene.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "scenes/MapScene.h"
#include "scenes/NavigationDialogs.h"
#include "scenes/OnlineDialogs.h"
#include "scenes/PlayDialogs.h"
#include "scenes/RewardDialogs.h"
#include "scenes/SaveTroubleBanner.h"
#include "scenes/ShopTemplates.h"
#include "scenes/SocialTemplates.h"
#include "scenes/StoryScene.h"
#include "scenes/WordStackScene.h"
#include "scenes/WordToolsDialogs.h"
#include "services/NotificationController.h"
#include "services/OnlineSettings.h"
#include "services/ReferralClaim.h"
#include "services/WordReports.h"
#include "ui/AccessibilityOptions.h"
#include "ui/AudioAssets.h"
#include "ui/CurrencyBallance.h"
#include "ui/Music.h"
#include "ui/SaveTransfer.h"
#include "ui/Sound.h"
#include "ui/dialogs/DialogCatalog.h"
#include "ui/kit/UiKit.h"

namespace qb {

namespace {
// The fade over every scene switch: drawn above every canvas and window.
void CreateFader(Scene& scene) {
    // Order 1000 puts the fade above the save note at 900 and the toast at 800. The canvas has no
    // parent, so the scene argument goes unused.
    GameObject* root = ui::MakeCanvas(nullptr, "ScreenFader", 1000);
    (void)scene;
    // Starts fully transparent, so creating the fader does not darken the first screen.
    root->AddComponent<CanvasGroup>()->alpha = 0;
    auto* anim = root->AddComponent<Animator>();
    ScreenFaderMainScene::SetupAnimator(*anim, ScreenFaderMainScene::DURATION * 0.8f, ScreenFaderMainScene::DURATION);
    auto* fader = root->AddComponent<ScreenFaderMainScene>();
    fader->animator = anim;
    GameObject* cover = ui::MakeFill(root, "FaderImage");
    auto* img = cover->AddComponent<Image>();
    img->color = {28, 22, 44, 255};
    // The cover fills the screen, so if it took taps it would block everything under it even while
    // transparent.
    img->raycastTarget = false;
    fader->screenFader = img;
}

void CreateMainSingleton() {
    GameObject* obj = Engine::Get().CreateObject("MainSingleton");
    auto* singleton = obj->AddComponent<MainSingleton>();
    GameObject* root = obj->CreateChild("Root");
    // Switched off before it is handed over, so whatever is put under it stays inactive until the
    // root is turned on.
    root->SetActive(false);
    singleton->root = root;
}
}  // namespace

void SceneCatalog::AddCommon(Scene& scene) {
    AccessibilityOptions::Apply();
    CurrencyBallance::coinsInFlight = 0;  // coins flying in the last scene have landed for good
    // The game data lives in a persistent object made the first time any scene loads.
    // It wakes only once the scene is built, so the first screen's copy is reached directly.
    GameDataController* data = GameDataController::instance.get();
    // The three components share one object and so one lifetime. The pointer from AddComponent is
    // used below because the instance is not set until the object wakes.
    if (!data) {
        GameObject* object = scene.CreateObject("GameDataController");
        data = object->AddComponent<GameDataController>();
        object->AddComponent<CurrencyHandler>();
        object->AddComponent<ConfigController>();
    }
    // Written on each call, also when the data object already existed, so it follows the current
    // settings.
    data->networkStatusUrl = OnlineSettings::StatusUrl();
    data->updateUrl = OnlineSettings::VersionUrl();
    data->serverTimeUrl = OnlineSettings::TimeUrl();
    if (!ScreenFaderMainScene::instance) CreateFader(scene);
    if (!MainSingleton::instance) CreateMainSingleton();
    SaveTroubleBanner::Create();
    AdTemplates::CreateManager();
    ShopTemplates::CreateManager();
    if (!NotificationController::instance) {
        auto* reminders = scene.CreateObject("NotificationController")->AddComponent<NotificationController>();
        // Set while the scene is still being built, before the component wakes and can act on it.
        reminders->isDontDestroyOnLoad = true;
    }
    GameObject* soundObj = scene.CreateObject("Sound");
    auto* sound = soundObj->AddComponent<Sound>();
    // Two sources on one object, so a looping sound and a single one do not compete for the same
    // player.
    sound->audioSource = soundObj->AddComponent<AudioSource>();
    sound->loopAudioSource = soundObj->AddComponent<AudioSource>();
    GameObject* musicObj = scene.CreateObject("Music");
    auto* music = musicObj->AddComponent<Music>();
    music->audioSource = musicObj->AddComponent<AudioSource>();
    // Without an audio system both players still exist, just without clips, so code that looks
    // them up keeps working.
    if (AudioSystem* audio = AudioSystem::Current()) {
        AudioAssets::LoadClips(*sound, *audio);
        AudioAssets::LoadClips(*music, *audio);
    }
    DialogCatalog::CreateDialogLayer();
    GameObject* services = scene.CreateObject("SaveTransfer");
    services->AddComponent<SaveTransfer>();
    services->AddComponent<WordReports>();
    services->AddComponent<ReferralClaim>();
    OnlineDialogs::AddToScene(scene);
}

void SceneCatalog::RegisterAll(SceneManager& scenes) {
    NavigationDialogs::Register();
    OnlineDialogs::Register();
    WordToolsDialogs::Register();
    PlayDialogs::Register();
    RewardDialogs::Register();
    AdTemplates::Register();
    AdDialogTemplates::Register();
    ShopTemplates::Register();
    SocialTemplates::Register();
    // Kept as a function so that the levels are counted when the number is needed, not during
    // registration.
    GameDataController::levelCountSource = [] { return Tavimo::Utils::GetNumLevels(0, 0); };
    Music::hasLevelUpReward = [] {
        GameDataController* data = GameDataController::instance.get();
        // Reads as false while there is no game data.
        return data && data->hasLevelUpReward;
    };
    // One hook serves the buttons of all scenes. It looks up the player at each click because
    // AddCommon makes a new Sound per scene.
    Button::clickFeedback = [] {
        if (Sound* s = Sound::instance.get()) s->PlayButton();
    };
    scenes.Register(kHome, "Home", HomeScene::Build);
    scenes.Register(kLevelMap, "LevelMap", MapScene::Build);
    scenes.Register(DailyMissionScene::kExam, "Exam", DailyMissionScene::BuildExam);
    scenes.Register(DailyMissionScene::kLobby, "DailyMission", DailyMissionScene::BuildLobby);
    scenes.Register(kGame, "Main", GameScene::Build);
    scenes.Register(WordStackScene::kBuildIndex, WordStackScene::kName, WordStackScene::Build);
    // The index is captured by value, since the loop variable is gone when the builder runs. i = 0
    // gives build index 3 and "Story1"; i = 7 gives 10 and "Story8".
    for (int i = 0; i < kStoryCount; ++i)
        scenes.Register(kFirstStory + i, "Story" + std::to_string(i + 1), [i](Scene& s) { StoryScene::Build(s, i); });
}

}  // namespace qb
