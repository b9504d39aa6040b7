#pragma once
#include <vector>

#include "ui/PrefabPool.h"

namespace qb {

// The pool of flying coins: a free coin is one that is inactive; a landed coin deactivates itself.
class RubyFlyPooler : public ScenePool<RubyFlyPooler> {
public:
    std::vector<Prefab> rubyFlyPrefabs;
    Handle<GameObject> rubyFlyParent;
    std::vector<GameObject*> notActivedGameobjects;

    // A copy, always inactive: the caller places and activates it and deactivates it when done.
    GameObject* GetPooledObject();

protected:
    const std::vector<Prefab>& Templates() const override { return rubyFlyPrefabs; }
    GameObject* CopiesParent() const override { return rubyFlyParent.get(); }
};

}  // namespace qb
