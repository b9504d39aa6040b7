#pragma once

namespace qb {

class GameObject;

// The map's level-up prize panel: the new rank title, a treasure chest that bursts open on the claim,
// the coins it pays and fireworks. Built hidden; the map shows it while a prize waits.
class LevelUpPrizePanel {
public:
    static GameObject* Build();
};

}  // namespace qb
