#pragma once
#include <vector>

#include "ui/PrefabPool.h"

namespace qb {

// The pool of the aquarium's fish; it fills itself 2 s of real time after it starts.
class FishPooler : public ScenePool<FishPooler> {
public:
    std::vector<Prefab> fishPrefabs;
    Handle<GameObject> fishParent;
    std::vector<GameObject*> notActivedGameobjects;

    // A copy, always inactive: the caller places and activates it and deactivates it when done.
    GameObject* GetPooledObject();

protected:
    const std::vector<Prefab>& Templates() const override { return fishPrefabs; }
    GameObject* CopiesParent() const override { return fishParent.get(); }
    double FillDelay() const override { return 2.0; }
};

}  // namespace qb
