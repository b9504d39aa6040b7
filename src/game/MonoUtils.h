#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace qb {

class Transform;

// The game screen's templates and anchors, set when the scene is built.
class MonoUtils : public Component {
public:
    static inline Handle<MonoUtils> instance;

    Prefab imageLetter;                   // a letter tile of the wheel
    Prefab letter;                        // a text
    Prefab cell;                          // a grid cell
    Prefab lineWord;                      // a grid row
    Handle<GameObject> textFlyTransform;  // parent of letters flying into the grid
    Prefab rubyFly;                       // a flying coin
    Prefab prizeBag;                      // a coin-bag effect
    Prefab spinWheelPrize;                // a spin-wheel prize effect

    void Awake() override { instance = this; }
};

}  // namespace qb
