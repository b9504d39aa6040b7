#pragma once

namespace qb {

class LevelMapDialogController;
class LevelsMap;

// The map's screen-space bars: home, the coin balance and the player level on top; the extra-word
// progress and the locate button below.
class MapHud {
public:
    static void Build(LevelsMap* map, LevelMapDialogController* dialogs);
};

}  // namespace qb
