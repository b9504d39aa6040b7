#pragma once
#include <vector>

#include "ui/PrefabPool.h"

namespace qb {

// The pool of flying stars: hands out any of its copies, in flight or not.
class FlyStarPooler : public ScenePool<FlyStarPooler> {
public:
    std::vector<Prefab> flyStarPrefabs;
    Handle<GameObject> flyStarParent;

    // Any copy, free or in flight (only an empty pool grows).
    GameObject* GetPooledObject();

protected:
    const std::vector<Prefab>& Templates() const override { return flyStarPrefabs; }
    GameObject* CopiesParent() const override { return flyStarParent.get(); }
};

}  // namespace qb
