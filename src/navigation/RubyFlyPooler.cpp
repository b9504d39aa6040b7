#include "navigation/RubyFlyPooler.h"

#include "navigation/PoolCopies.h"

namespace qb {

void RubyFlyPooler::Awake() {
    if (!instance) instance = this;
}

void RubyFlyPooler::OnDestroy() {
    if (instance == this) instance.reset();
}

void RubyFlyPooler::Start() { StartRoutine(FillLater()); }

Routine RubyFlyPooler::FillLater() {
    co_await EndOfFrame();
    Fill();
}

void RubyFlyPooler::Fill() {
    if (filled_) return;
    filled_ = true;
    pooledObjects.clear();
    PoolCopies::Fill(rubyFlyPrefabs, poolAmount, rubyFlyParent ? rubyFlyParent.get() : gameObject(), pooledObjects);
}

GameObject* RubyFlyPooler::Grow() {
    return PoolCopies::Grow(rubyFlyPrefabs, rubyFlyParent ? rubyFlyParent.get() : gameObject(), pooledObjects);
}

GameObject* RubyFlyPooler::GetPooledObject() {
    if (!filled_) Fill();
    notActivedGameobjects.clear();
    for (auto& h : pooledObjects)
        if (GameObject* g = h.get(); g && !g->activeSelf()) notActivedGameobjects.push_back(g);
    if (GameObject* free = PoolCopies::Pick(notActivedGameobjects)) return free;
    return Grow();
}

}  // namespace qb
