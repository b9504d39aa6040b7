#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

// Lets one fish at a time swim in from the left or the right, every 8 to 19 s (chosen once).
class FishSpawnController : public Component {
public:
    // What it brings out from time to time is scenery.
    float AmbientRate() const override { return kSceneryRate; }
    Handle<GameObject> leftFishSpawn, rightFishSpawn;
    Handle<GameObject> mActual;
    int period = 0;

    void Start() override;
    void SpawnFish();

private:
    Routine Run();
};

}  // namespace qb
