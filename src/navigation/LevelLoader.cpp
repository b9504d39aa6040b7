/*
 * Runs the home screen's buttons: play, word stack and the league entry. Play picks its scene by
 * whether the story flags have been set up yet. The league entry shows the loading object and
 * starts CheckNetwork, which ends in one of four dialogs and hides the loading object again on
 * each of those ways out.
 */
#include "navigation/LevelLoader.h"

#include <random>

#include "navigation/LevelMapDialogController.h"
#include "platform/core/Engine.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/Button.h"
#include "progress/ArrayPrefs.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "services/ExtraDialogsManager.h"
#include "ui/CUtils.h"
#include "ui/Music.h"
#include "ui/Sound.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

namespace {
void SetShown(const Handle<GameObject>& h, bool on) {
    if (GameObject* g = h.get()) g->SetActive(on);
}
void ShowDialog(DialogType type, DialogShow show) {
    if (DialogController* d = DialogController::instance.get()) d->ShowDialog(type, show);
}
void PlaySound(Sound::Others s) {
    if (Sound* snd = Sound::instance.get()) snd->Play(s, 1.0f);
}
}  // namespace

std::string LevelLoader::ProbeUrl(const std::string& base) {
    std::uniform_int_distribution<int> pick(1000, 2999);
    return base + "?p=" + std::to_string(pick(CUtils::Random()));
}

void LevelLoader::Awake() {
    // The first loader to wake keeps the slot. OnDestroy clears it only for that one, so a
    // duplicate going away leaves it alone.
    if (!instance) instance = this;
}

void LevelLoader::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void LevelLoader::Start() { StartRoutine(StartTask()); }

Routine LevelLoader::StartTask() {
    if (Button* b = playBtn.get()) b->gameObject()->SetActive(true);
    SetShown(inviteFriendsBtn, false);
    SetShown(loading, false);
    // The invitation button stays hidden until the frame ends, and only then is the referral code
    // read.
    co_await EndOfFrame();
    InviteFriendsBtnManager();
}

void LevelLoader::InviteFriendsBtnManager() {
    SetShown(inviteFriendsBtn, !CurrencyHandler::GetPlayerReferral().empty());
}

void LevelLoader::ActivateScene() {
    Button* b = playBtn.get();
    // Both this method and WordStack disable the play button before loading a scene, so a second
    // tap stops here.
    if (b && !b->interactable) return;
    SetShown(fxs, false);
    if (b) b->interactable = false;
    PlaySound(Sound::Others::Button);
    if (FirstInitializeSetStoryLock()) {
        if (Music* m = Music::instance.get()) m->Stop();
        CUtils::LoadScene(3, true);
    } else {
        CUtils::LoadScene(1, true);
    }
}

bool LevelLoader::FirstInitializeSetStoryLock() {
    if (CurrencyHandler::GetIsStoryInitialize()) return false;
    // At least one entry is made, so index 0 exists even when storyNumbers is 0 or negative.
    storyLocks.assign(static_cast<size_t>(std::max(storyNumbers, 1)), false);
    // True means seen. Play goes straight to the first story, so marking it here keeps the map
    // from telling it again on arrival at its level.
    storyLocks[0] = true;
    CurrencyHandler::SetIsStoryInitialize(true);
    ArrayPrefs::SetBoolArray(LevelMapDialogController::kStoryLockKey, storyLocks);
    return true;
}

void LevelLoader::WordStack() {
    // Tested before the play button is disabled, so a missing scene leaves the home screen usable.
    if (!Engine::Get().scenes().HasScene(11)) {
        // A build without the word-stack mode: the button answers but stays on the home screen.
        PlaySound(Sound::Others::alert);
        return;
    }
    SetShown(fxs, false);
    if (Button* b = playBtn.get()) b->interactable = false;
    PlaySound(Sound::Others::Button);
    CUtils::LoadScene(11, true);
}

void LevelLoader::DailyMission() {
    SetShown(loading, true);
    PlaySound(Sound::Others::Button);
    StartRoutine(CheckNetwork());
}

void LevelLoader::NoInternetConnection() {
    ShowDialog(noInternet, dialogShow);
    SetShown(loading, false);
    PlaySound(Sound::Others::alert);
}

Routine LevelLoader::CheckNetwork() {
    // Without a networkReachable hook this only means not running headless; a device that is
    // offline is then caught by the request below.
    bool reachable = networkReachable ? networkReachable() : !Engine::Get().headless();
    if (!reachable) {
        NoInternetConnection();
        co_return;
    }
    std::string base = GameDataController::instance ? GameDataController::instance->networkStatusUrl : std::string();
    if (base.empty()) {
        NoInternetConnection();
        co_return;
    }
    auto req = HttpRequest::Get(ProbeUrl(base));
    co_await WaitUntil([req] { return req->done(); });
    // A successful answer is not enough. A page lacking this marker, such as a hotspot's sign-in
    // page, counts as no connection.
    if (!req->ok() || req->body.find("schema.org/WebPage") == std::string::npos) {
        NoInternetConnection();
    } else if (isLeagueStart == "yes") {
        // An open league takes only the current version of the game.
        if (ExtraDialogsManager::UpToDate()) {
            ShowDialog(DialogType::LeagueLeaderBoard, dialogShow);
            SetShown(loading, false);
        } else {
            UpdateGameToStartLeague();
        }
    } else {
        // Reached for a value other than exactly "yes".
        LeagueNotStart();
    }
}

void LevelLoader::LeagueNotStart() {
    PlaySound(Sound::Others::Button);
    ShowDialog(leaugeLocked, dialogShow);
    SetShown(loading, false);
}

void LevelLoader::UpdateGameToStartLeague() {
    PlaySound(Sound::Others::Button);
    ShowDialog(updateGameToStartLeague, dialogShow);
    SetShown(loading, false);
}

}  // namespace qb
