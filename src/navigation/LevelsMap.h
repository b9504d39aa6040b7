#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace qb {

class MapCamera;
class MapLevel;
class WaypointsMover;
struct AsyncOperation;

// The level map: refreshes every level's lock and stars, puts the character on the right level
// (walking it on after a win), launches levels into the game screen it has been loading in the
// background, and keeps only the map near the camera awake.
class LevelsMap : public Component {
public:
    enum class TranslationType { Teleportation = 0, Walk = 1 };
    // World units per map metre (the camera's 7.1 metres are the reference half height).
    static constexpr float kUnitsPerMetre = 960.0f / 7.1f;
    // How far a level button's look reaches above and below its centre (disc, shadow, stars).
    static constexpr float kLevelReachAbove = 130, kLevelReachBelow = 190;

    static inline Handle<LevelsMap> _instance;
    static inline bool buttonPressed = false;
    static inline std::shared_ptr<AsyncOperation> gameSceneLoad;

    bool IsGenerated = true;
    TranslationType translationType = TranslationType::Teleportation;
    bool IsClickEnabled = true;
    bool IsConfirmationEnabled = false;
    Handle<MapCamera> mapCamera;
    Handle<WaypointsMover> waypointsMover;
    Handle<GameObject> character;
    Handle<GameObject> levelUpPrizePanel;
    // Level buttons in ascending number; sections of the map shown only near the camera.
    std::vector<Handle<MapLevel>> levels;
    struct Section {
        Handle<GameObject> root;
        float minY, maxY;
    };
    std::vector<Section> sections;

    Handle<MapLevel> CharacterLevel;
    bool canPressLevelBtn = true;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    MapLevel* FindLevel(int number) const;
    bool IsLevelLocked(int number) const;
    void Reset();
    void PlaceCharacter();
    void OnLevelSelected(int number);
    void GoToLevel(int number);
    void GoToNewLevel();
    void OpenLevelInfoWaypointsMover(int number, int stars);
    void Gps();
    void OpenGameScene(int number);
    // Starts the game screen on level `levelIndex` (0-based): lets the background load in, or
    // loads it now, and starts a main track. Nothing else launches until the switch is done.
    static void LaunchGame(int levelIndex);

    // Stands on level n without walking (locked levels: nothing happens).
    void Teleport(int number);
    void WalkTo(int number);
    void CullSections();

private:
    Routine LoadGameScene();
};

}  // namespace qb
