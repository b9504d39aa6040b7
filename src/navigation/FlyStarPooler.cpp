#include "navigation/FlyStarPooler.h"

#include "navigation/PoolCopies.h"

namespace qb {

void FlyStarPooler::Awake() {
    if (!instance) instance = this;
}

void FlyStarPooler::OnDestroy() {
    if (instance == this) instance.reset();
}

void FlyStarPooler::Start() { StartRoutine(FillLater()); }

Routine FlyStarPooler::FillLater() {
    co_await EndOfFrame();
    Fill();
}

void FlyStarPooler::Fill() {
    if (filled_) return;
    filled_ = true;
    pooledObjects.clear();
    PoolCopies::Fill(flyStarPrefabs, poolAmount, flyStarParent ? flyStarParent.get() : gameObject(), pooledObjects);
}

GameObject* FlyStarPooler::Grow() {
    return PoolCopies::Grow(flyStarPrefabs, flyStarParent ? flyStarParent.get() : gameObject(), pooledObjects);
}

GameObject* FlyStarPooler::GetPooledObject() {
    if (!filled_) Fill();
    std::vector<GameObject*> alive;
    for (auto& h : pooledObjects)
        if (GameObject* g = h.get()) alive.push_back(g);
    if (alive.empty()) return Grow();
    return PoolCopies::Pick(alive);
}

}  // namespace qb
