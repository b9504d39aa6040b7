#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class ParticleSystem;

// The treasure's burst: when the treasure animation ends it plays its effect and switches on the
// motion that carries the prize away.
class TreasureController : public Component {
public:
    static inline Handle<TreasureController> instance;
    Handle<ParticleSystem> treasureFx;
    Handle<Component> linearComponent;

    void Awake() override;
    void OnDestroy() override;
    void Burst();
};

}  // namespace qb
