#pragma once
#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

// The lightning that strikes a cell revealed by a hint.
class TunderLightTarget : public Component {
public:
    static inline Handle<TunderLightTarget> instance;
    Handle<GameObject> tunder;
    Vec3 temp;
    float showTime = 0.6f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void SetTargetPossition(Vec3 p);

private:
    int shot_ = 0;  // the latest strike; an older strike's hide timer leaves a newer one alone
};

}  // namespace qb
