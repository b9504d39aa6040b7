#pragma once
#include <string>

#include "ui/dialogs/Dialog.h"

namespace qb {

// Told when a closed level or chapter is tapped; it only closes.
class LevelLockedDialog : public Dialog {
public:
    void ClosePanel();

    // The window for a tapped closed level: it names the level to finish first (1-based).
    static void ShowFor(int levelToFinish);
    static std::string Message(int levelToFinish);
};

}  // namespace qb
