#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace qb {

// A stack of spare objects per template: objects pushed back are reused before new ones are made.
class MultiPooler : public Component {
public:
    std::vector<Prefab> objectPrefabs;
    std::vector<std::vector<Handle<GameObject>>> arrayPooledObjects;

    void Awake() override;
    // An active object of template `index` (a fresh unparented copy when the stack is empty).
    GameObject* GetPooledObject(int index);
    // Deactivates the object and keeps it for reuse.
    void Push(GameObject* obj, int index);
    const Prefab& GetObjectPrefab(int index) const { return objectPrefabs.at(static_cast<size_t>(index)); }
};

}  // namespace qb
