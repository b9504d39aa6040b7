/*
 * Shows a level's lock and stars on its map button and answers taps on it. UpdateState stores what
 * the button displays; Update later uses the same lock and star values to choose between the
 * locked notice and the level information. The static helpers work without a button, reading the
 * stored stars and the game data's lock list. Taps count only while the LevelsMap instance exists
 * and accepts them.
 */
#include "navigation/MapLevel.h"

#include "navigation/LevelLockedDialog.h"
#include "navigation/LevelMapDialogController.h"
#include "navigation/LevelsMap.h"
#include "navigation/MapCamera.h"
#include "platform/PlayerPrefs.h"
#include "platform/core/Engine.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "progress/Prefs.h"

namespace qb {

void MapLevel::Awake() { buttonName = gameObject()->name; }

int MapLevel::StoredStars(int n) { return PlayerPrefs::GetInt(Prefs::StarsKey(n), 0); }

// Level 1 shows 3 stars once lastCompleted is non-zero. Before that, a non-zero count from
// CurrencyHandler takes precedence over the stored one. Other levels show their stored stars
// unchanged.
int MapLevel::ShownStars(int n, int stored, int lastCompleted) {
    if (n != 1) return stored;
    if (lastCompleted != 0) return 3;
    int first = CurrencyHandler::GetLevel1StarsCount();
    return first != 0 ? first : stored;
}

// Locks are indexed from 0, so level 5 reads entry 4. Numbers below 2 return first, which also
// keeps the index from wrapping around. Without game data, every level from 2 up counts as locked.
bool MapLevel::LockedInData(int n) {
    if (n < 2) return false;
    GameDataController* data = GameDataController::instance.get();
    if (!data) return true;
    size_t i = static_cast<size_t>(n - 1);
    // Content beyond the stored locks is treated as locked rather than read out of range.
    return i >= data->levelLock.size() || data->levelLock[i];
}

Vec3 MapLevel::PivotPosition() const {
    if (GameObject* p = PathPivot.get()) return p->transform.position();
    return gameObject()->transform.position();
}

// IsLocked has to be set before UpdateStars runs, because that call uses it to show or hide the
// star holder.
void MapLevel::UpdateState(int stars, bool isLocked) {
    StarsCount = stars;
    IsLocked = isLocked;
    UpdateStars(stars);
    if (GameObject* l = Lock.get()) l->SetActive(isLocked);
}

void MapLevel::UpdateStars(int stars) {
    if (Number == 1) {
        GameDataController* data = GameDataController::instance.get();
        lastLevelCompletedNumber = data ? data->lastLevelCompletedNumber : 0;
        stars = ShownStars(1, stars, lastLevelCompletedNumber);
        // Stored back so that the information dialog opens with the same count the button shows.
        StarsCount = stars;
    }
    if (GameObject* s = Star1.get()) s->SetActive(stars > 0);
    if (GameObject* s = Star2.get()) s->SetActive(stars > 1);
    if (GameObject* s = Star3.get()) s->SetActive(stars > 2);
    if (GameObject* h = SolidStarsHoster.get()) h->SetActive(!IsLocked);
}

// Each button polls for the tap itself and does its own hit test, so one press is examined by
// every enabled button and answered by the one whose name matches.
void MapLevel::Update() {
    LevelsMap* map = LevelsMap::_instance.get();
    if (!map || !map->canPressLevelBtn) return;
    Engine& engine = Engine::Get();
    Input& in = engine.input();
    if (!in.GetMouseButtonDown()) return;
    Vec2 pixel = in.mousePosition();
    // A press on UI lying over the map must not also open the level beneath it.
    if (engine.events().IsPointerOverUIElement(pixel)) return;
    Camera* cam = Camera::main.get();
    if (!cam) return;
    int w, h;
    MapCamera::ScreenSize(w, h);
    Vec2 world = cam->ScreenToWorld(pixel, w, h);
    // A ray cast straight into the screen at that point: the topmost collider under it.
    Collider2D* hit = Physics2D::OverlapPoint(engine.scenes(), world);
    // The match is by object name, as captured in Awake, not by identity. Button names must
    // therefore be distinct, and renaming the object after Awake would stop its taps from
    // matching.
    if (!hit || hit->gameObject()->name != buttonName) return;
    if (IsLocked) {
        // A closed level says which one opens the way.
        GameDataController* data = GameDataController::instance.get();
        // With level 6 completed last, the notice names level 7, whichever locked button was
        // tapped. Without game data it names level 1.
        LevelLockedDialog::ShowFor((data ? data->lastLevelCompletedNumber : 0) + 1);
        return;
    }
    if (LevelMapDialogController* d = LevelMapDialogController::instance.get())
        d->OpenLevelInfoDialog(Number, StarsCount);
}

}  // namespace qb
