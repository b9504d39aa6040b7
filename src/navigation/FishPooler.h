#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace qb {

// The pool of the aquarium's fish; it fills itself 2 s of real time after it starts.
class FishPooler : public Component {
public:
    static inline Handle<FishPooler> instance;
    std::vector<Prefab> fishPrefabs;
    int poolAmount = 10;
    Handle<GameObject> fishParent;
    std::vector<Handle<GameObject>> pooledObjects;
    std::vector<GameObject*> notActivedGameobjects;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // A copy, always inactive: the caller places and activates it and deactivates it when done.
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
