#pragma once
#include "platform/core/Engine.h"

namespace qb {

// The puzzle's windows: level complete, extra words, the level's extra-word list and the meaning
// of a found word. They are registered with the dialog catalogue in place of its placeholders.
class PlayDialogs {
public:
    static GameObject* Win(GameObject* parent);
    static GameObject* ExtraWord(GameObject* parent);
    static GameObject* LevelExtraWord(GameObject* parent);
    static GameObject* MeaningWord(GameObject* parent);
    static void Register();
};

}  // namespace qb
