#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace qb {

// What the object pools share: `poolAmount` inactive copies of every template under a parent,
// made a moment after the pool starts, and one more copy whenever a request finds none to give.
class PrefabPool : public Component {
public:
    int poolAmount = 10;
    std::vector<Handle<GameObject>> pooledObjects;

    void Start() override;
    // Makes the copies now (normally done once the pool has waited after its start); a request
    // made before that fills the pool first.
    void Fill();
    bool filled() const { return filled_; }

protected:
    virtual const std::vector<Prefab>& Templates() const = 0;
    // Where the copies go; null puts them under the pool itself.
    virtual GameObject* CopiesParent() const = 0;
    // Real seconds between the pool's start and its filling (0: the end of the first frame).
    virtual double FillDelay() const { return 0; }

    // The copies still alive; only the inactive ones when `freeOnly`.
    std::vector<GameObject*> Copies(bool freeOnly) const;
    // An inactive copy at random, or a new one when all are in use; `free` receives the inactive
    // copies there were.
    GameObject* TakeFree(std::vector<GameObject*>& free);
    // One more inactive copy of a template chosen at random (null without templates).
    GameObject* Grow();
    // One of the objects at random (null for none).
    static GameObject* Pick(const std::vector<GameObject*>& objects);

private:
    Routine FillLater();
    GameObject* Copy(const Prefab& prefab);
    bool filled_ = false;
};

// A pool that the scene reaches through its class's `instance`: the first of its kind to wake.
template <class Derived>
class ScenePool : public PrefabPool {
public:
    static inline Handle<Derived> instance;

    void Awake() override {
        if (!instance) instance = static_cast<Derived*>(this);
    }
    void OnDestroy() override {
        if (instance == static_cast<Derived*>(this)) instance.reset();
    }
};

}  // namespace qb
