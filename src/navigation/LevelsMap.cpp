/*
 * Runs the level map: lock and star states, the character's place, the walk between levels, the
 * start of the game screen and the hiding of what is out of view. Enabling a generated map
 * refreshes the levels from stored progress and places the character; the game screen then starts
 * loading in the background. A walk ends by asking for the level information, and LaunchGame
 * releases the held load. Level numbers count from 1 here, while GameState::currentLevel and
 * LaunchGame count from 0.
 */
#include "navigation/LevelsMap.h"

#include <cmath>

#include "navigation/LevelMapDialogController.h"
#include "navigation/MapCamera.h"
#include "navigation/MapLevel.h"
#include "navigation/WaypointsMover.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenManager.h"
#include "progress/GameDataController.h"
#include "progress/GameState.h"
#include "progress/Prefs.h"
#include "progress/SceneStatus.h"
#include "ui/Music.h"
#include "ui/Sound.h"
#include "ui/Timer.h"

namespace qb {

void LevelsMap::Awake() { _instance = this; }

void LevelsMap::OnDestroy() {
    if (_instance.get() == this) _instance = nullptr;
}

void LevelsMap::OnEnable() {
    buttonPressed = false;
    canPressLevelBtn = true;
    if (IsGenerated) {
        // The order matters: Teleport refuses locked levels, so their states are refreshed first;
        // then the camera goes to the placed character, and culling uses that view.
        Reset();
        PlaceCharacter();
        if (MapCamera* cam = mapCamera.get())
            if (GameObject* ch = character.get()) cam->SetPosition(ch->transform.position().xy());
        CullSections();
    }
    StartRoutine(LoadGameScene());
}

Routine LevelsMap::LoadGameScene() {
    co_await WaitRealtime(1.0);
    SceneManager& scenes = Engine::Get().scenes();
    auto op = scenes.LoadSceneAsync(scenes.BuildIndexOf("Main"));
    // Holds the loaded screen back until LaunchGame lets it take over.
    op->allowSceneActivation = false;
    gameSceneLoad = op;
    // The load is polled from Update rather than from this routine: it completes in the very
    // switch that destroys the map, and a routine must not be waiting on it then.
}

MapLevel* LevelsMap::FindLevel(int number) const {
    size_t i = static_cast<size_t>(number - 1);
    // Tries index number - 1 first, then searches the whole list in case the order differs or that
    // entry is gone.
    if (number >= 1 && i < levels.size())
        if (MapLevel* l = levels[i].get(); l && l->Number == number) return l;
    for (const auto& h : levels)
        if (MapLevel* l = h.get(); l && l->Number == number) return l;
    return nullptr;
}

bool LevelsMap::IsLevelLocked(int number) const {
    MapLevel* l = FindLevel(number);
    // Without a level object the answer comes from the stored data.
    return l ? l->IsLocked : MapLevel::LockedInData(number);
}

void LevelsMap::Reset() {
    for (const auto& h : levels)
        if (MapLevel* l = h.get()) l->UpdateState(MapLevel::StoredStars(l->Number), MapLevel::LockedInData(l->Number));
}

void LevelsMap::PlaceCharacter() {
    if (SceneStatus::isGameLoadAfterPause) {
        Teleport(SceneStatus::curLevelNum);
    } else if (SceneStatus::isGameLoadAfterWinLevel && !SceneStatus::isGameLoadFromLastLevel) {
        Teleport(SceneStatus::winLevelNum);
        // The character stands on the won level for a second, then walks to the next one.
        Timer::Schedule(this, 1.0f, [this] { GoToNewLevel(); });
    } else {
        // Also taken after a win when isGameLoadFromLastLevel is set. Level 1 is the fallback when
        // no level is open.
        int highest = 1;
        for (const auto& h : levels)
            if (MapLevel* l = h.get(); l && !l->IsLocked) highest = std::max(highest, l->Number);
        Teleport(highest);
    }
}

void LevelsMap::Teleport(int number) {
    MapLevel* l = FindLevel(number);
    if (!l || l->IsLocked) return;
    if (GameObject* ch = character.get()) {
        // A walk still in progress would go on moving the character away from its new place.
        Engine::Get().tweens().Kill(ch);
        ch->transform.SetPosition(l->PivotPosition() + Vec3{0, kUnitsPerMetre, 0});
    }
    CharacterLevel = l;
}

void LevelsMap::WalkTo(int number) {
    MapLevel* l = FindLevel(number);
    if (!l || l->IsLocked) return;
    canPressLevelBtn = false;
    // With no known place the walk starts and ends at the destination.
    int from = CharacterLevel ? CharacterLevel->Number : number;
    Handle<LevelsMap> self(this);
    Handle<MapLevel> dest(l);
    // The handles let a late arrival do nothing when the map or the level is gone.
    auto arrive = [self, dest] {
        LevelsMap* map = self.get();
        MapLevel* lvl = dest.get();
        if (!map || !lvl) return;
        map->CharacterLevel = lvl;
        map->OpenLevelInfoWaypointsMover(lvl->Number, lvl->StarsCount);
        map->canPressLevelBtn = true;
    };
    if (WaypointsMover* mover = waypointsMover.get()) {
        mover->target = character;
        mover->Move(from, number, arrive);
    } else {
        Teleport(number);
        arrive();
    }
}

void LevelsMap::OnLevelSelected(int number) {
    if (!IsConfirmationEnabled) GoToLevel(number);
}

void LevelsMap::GoToLevel(int number) {
    if (translationType == TranslationType::Teleportation) {
        MapLevel* l = FindLevel(number);
        if (!l || l->IsLocked) return;
        Teleport(number);
        OpenGameScene(number);
    } else {
        WalkTo(number);
    }
}

void LevelsMap::GoToNewLevel() { WalkTo(SceneStatus::winLevelNum + 1); }

void LevelsMap::OpenLevelInfoWaypointsMover(int number, int stars) {
    GameDataController* data = GameDataController::instance.get();
    // A pending level-up reward goes first: neither the level window nor the chapter story opens
    // on arrival.
    if (data && data->hasLevelUpReward) return;
    if (GameObject* p = levelUpPrizePanel.get(); p && p->activeInHierarchy()) return;
    if (LevelMapDialogController* d = LevelMapDialogController::instance.get())
        d->OpenLevelInfoDialogWaypointsMover(number, stars);
}

void LevelsMap::Gps() {
    if (MapCamera* cam = mapCamera.get()) cam->Gps();
}

void LevelsMap::OpenGameScene(int number) {
    if (buttonPressed) return;
    // Here number is 1-based: level 5 needs unlockedLevel to be at least 4 and launches index 4.
    if (number - 1 > Prefs::unlockedLevel()) return;
    if (Sound* s = Sound::instance.get()) s->PlayButton();
    LaunchGame(number - 1);
}

void LevelsMap::LaunchGame(int levelIndex) {
    GameState::currentLevel = levelIndex;
    // Set at once, so further taps on level buttons are ignored while the screens change.
    buttonPressed = true;
    if (gameSceneLoad && !gameSceneLoad->isDone) {
        gameSceneLoad->allowSceneActivation = true;
    } else {
        // Pressed before the background load began: switch at once instead.
        Engine::Get().scenes().LoadScene(Engine::Get().scenes().BuildIndexOf("Main"));
    }
    if (Music* m = Music::instance.get()) m->Play(Music::RandomMainTrack());
}

void LevelsMap::Update() {
    // Watch the background load (it reports done only once the game screen is active).
    if (gameSceneLoad && gameSceneLoad->isDone && !buttonPressed) gameSceneLoad.reset();
}

void LevelsMap::LateUpdate() { CullSections(); }

void LevelsMap::CullSections() {
    Camera* cam = Camera::main.get();
    if (!cam) return;
    int w, h;
    MapCamera::ScreenSize(w, h);
    Rect view = cam->ViewRect(w, h);
    const float margin = 260;
    // Sections are settled before the levels, because the second loop skips levels under an
    // inactive parent.
    for (const Section& s : sections) {
        GameObject* g = s.root.get();
        if (!g) continue;
        // An overlap test widened by the margin: for a view from 1000 to 1800, a section stays if
        // its maxY is at least 740 and its minY at most 2060.
        bool near = s.maxY >= view.y - margin && s.minY <= view.y + view.h + margin;
        if (near != g->activeSelf()) g->SetActive(near);
    }
    // Level buttons out of view are not drawn (nor can they be tapped); their lock and stars are
    // kept all the same.
    for (const auto& h : levels) {
        MapLevel* l = h.get();
        if (!l) continue;
        GameObject* g = l->gameObject();
        if (g->parent() && !g->parent()->activeInHierarchy()) continue;  // its whole section is put away
        float y = g->transform.position().y;
        bool seen = y + kLevelReachAbove >= view.y && y - kLevelReachBelow <= view.y + view.h;
        if (seen != g->activeSelf()) g->SetActive(seen);
    }
}

}  // namespace qb
