#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

class DialogController;

// The game's window templates, one per DialogType, and the scene objects that show them.
class DialogCatalog {
public:
    // Windows and their dim are drawn above every screen canvas of a scene.
    static constexpr int kSortingOrder = 500;
    // The message object of the window shown for a type nothing has registered a window for.
    static constexpr const char* kUnavailableMessage = "UnavailableMessage";

    // Templates indexed by DialogType value.
    static std::vector<Prefab> Templates();
    static Prefab Template(DialogType type);
    // Installs the template of a window whose content belongs to its own feature (win, shop,
    // spin wheel...); managers created afterwards use it. A type without one opens a window that
    // says it cannot be shown.
    static void Register(DialogType type, Prefab prefab);
    // The window's title as shown.
    static std::string Title(DialogType type);
    // The window's object name, which scripts and tests find it by.
    static std::string ObjectName(DialogType type);
    // Ten player titles, lowest rank first.
    static const std::vector<std::string>& Nicknames();

    // Adds the scene's dialog manager (with every template) and the dimming overlay to the scene
    // being built (or the active scene).
    static DialogController* CreateDialogLayer();
};

}  // namespace qb
