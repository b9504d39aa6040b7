#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace qb {

// Makes copies of a template at its own place, once or repeatedly with a gap between copies.
class InstantiateObject : public Component {
public:
    // Copies made again and again under it are scenery.
    float AmbientRate() const override { return repeat && isChild ? kSceneryRate : 0.0f; }
    Prefab gameObj;
    bool isChild = true;
    float delayTime = 0;
    bool repeat = false;
    bool infinity = true;
    int numRepeat = 0;
    float gapTime = 0;
    int made = 0;

    void Start() override;

private:
    Routine Run();
};

}  // namespace qb
