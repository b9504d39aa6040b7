#pragma once
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace qb {

// What the object pools share: making inactive copies of their templates under a parent and
// picking one of a list at random.
class PoolCopies {
public:
    // `amount` inactive copies of every template, appended to `pooled`.
    static void Fill(const std::vector<Prefab>& prefabs, int amount, GameObject* parent,
                     std::vector<Handle<GameObject>>& pooled);
    // One more inactive copy of a template chosen at random (null without templates).
    static GameObject* Grow(const std::vector<Prefab>& prefabs, GameObject* parent, std::vector<Handle<GameObject>>& pooled);
    // One of the objects at random (null for none).
    static GameObject* Pick(const std::vector<GameObject*>& objects);
};

}  // namespace qb
