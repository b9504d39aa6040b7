#pragma once
#include "platform/core/Engine.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

class GameObject;
class Scene;

// The windows of the online features (leaderboard, league, update offer, no connection, league
// notices), the map's buttons that open them, and the objects every scene needs for them.
class OnlineDialogs {
public:
    static Prefab Template(DialogType type);
    static void Register();
    // One row of the leaderboard and league tables.
    static GameObject* BuildRow(GameObject* parent);
    // The leaderboard and league buttons, in a column above the right end of the map's bottom bar.
    static void AddMapButtons(GameObject* bottomBar);
    // The games-service sign-in, the version check (home screen) and the parameter fetch.
    static void AddToScene(Scene& scene);
};

}  // namespace qb
