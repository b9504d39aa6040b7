#pragma once
#include "platform/core/Engine.h"

namespace qb {

// The advertising screens: the waiting panel, the house network's card, and the persistent
// advertising manager that shows them.
class AdTemplates {
public:
    static constexpr int kWaitSortingOrder = 900;  // over every window, under the scene fader
    static constexpr int kCardSortingOrder = 950;

    // Card template, house network and the "ads" script verb (once, before any scene is built).
    static void Register();
    // The manager, made the first time a scene loads; it survives every scene change.
    static void CreateManager();
    static GameObject* BuildHouseCard(GameObject* parent);
};

}  // namespace qb
