#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace qb {

// The pool of flying coins: a free coin is one that is inactive; a landed coin deactivates itself.
class RubyFlyPooler : public Component {
public:
    static inline Handle<RubyFlyPooler> instance;
    std::vector<Prefab> rubyFlyPrefabs;
    int poolAmount = 10;
    Handle<GameObject> rubyFlyParent;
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
