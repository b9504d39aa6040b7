#pragma once
#include "platform/core/Engine.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

// The windows of the way through the game: level information, locked level, leaving a story,
// and the league entry's no-connection, not-started and update windows.
class NavigationDialogs {
public:
    // Registers these templates with the dialog catalogue (once, before any scene is built).
    static void Register();
    static Prefab Template(DialogType type);
};

}  // namespace qb
