#include "navigation/FishPooler.h"

#include "navigation/PoolCopies.h"

namespace qb {

void FishPooler::Awake() {
    if (!instance) instance = this;
}

void FishPooler::OnDestroy() {
    if (instance == this) instance.reset();
}

void FishPooler::Start() { StartRoutine(FillLater()); }

Routine FishPooler::FillLater() {
    co_await WaitRealtime(2.0);
    Fill();
}

void FishPooler::Fill() {
    if (filled_) return;
    filled_ = true;
    pooledObjects.clear();
    PoolCopies::Fill(fishPrefabs, poolAmount, fishParent ? fishParent.get() : gameObject(), pooledObjects);
}

GameObject* FishPooler::Grow() {
    return PoolCopies::Grow(fishPrefabs, fishParent ? fishParent.get() : gameObject(), pooledObjects);
}

GameObject* FishPooler::GetPooledObject() {
    if (!filled_) Fill();
    notActivedGameobjects.clear();
    for (auto& h : pooledObjects)
        if (GameObject* g = h.get(); g && !g->activeSelf()) notActivedGameobjects.push_back(g);
    if (GameObject* free = PoolCopies::Pick(notActivedGameobjects)) return free;
    return Grow();
}

}  // namespace qb
