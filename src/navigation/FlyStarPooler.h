#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace qb {

// The pool of flying stars: hands out any of its copies, in flight or not.
class FlyStarPooler : public Component {
public:
    static inline Handle<FlyStarPooler> instance;
    std::vector<Prefab> flyStarPrefabs;
    int poolAmount = 10;
    Handle<GameObject> flyStarParent;
    std::vector<Handle<GameObject>> pooledObjects;


    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Any copy, free or in flight (only an empty pool grows).
    GameObject* GetPooledObject();
    // Makes the copies now (normally done once the pool has waited after its start); a request
    // made before that fills the pool first.
    void Fill();
    bool filled() const { return filled_; }

private:
    Routine FillLater();
    GameObject* Grow();
    bool filled_ = false;
};

}  // namespace qb
