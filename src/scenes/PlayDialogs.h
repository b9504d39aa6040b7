#pragma once
#include "platform/core/Engine.h"

namespace qb {

class DialogController;

// The puzzle's windows: level complete, extra words, the level's extra-word list and the meaning
// of a found word. They are put into the scene's dialog manager in place of the catalogue's
// placeholders.
class PlayDialogs {
public:
    static GameObject* Win(GameObject* parent);
    static GameObject* ExtraWord(GameObject* parent);
    static GameObject* LevelExtraWord(GameObject* parent);
    static GameObject* MeaningWord(GameObject* parent);
    static void Register(DialogController& dialogs);
};

}  // namespace qb
