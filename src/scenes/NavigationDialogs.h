#pragma once
#include "platform/core/Engine.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

class DialogController;

// The windows of the way through the game: level information, locked level, leaving a story,
// and the league entry's no-connection, not-started and update windows.
class NavigationDialogs {
public:
    // Puts these templates into the scene's dialog manager.
    static void Install(DialogController& dialogs);
    static Prefab Template(DialogType type);
};

}  // namespace qb
