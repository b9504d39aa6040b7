#include "navigation/FlyStarPooler.h"

#include <random>

#include "ui/CUtils.h"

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
    GameObject* parent = flyStarParent ? flyStarParent.get() : gameObject();
    for (const Prefab& p : flyStarPrefabs)
        for (int i = 0; i < poolAmount; ++i) {
            GameObject* copy = Engine::Get().Instantiate(p, parent);
            copy->SetActive(false);
            pooledObjects.emplace_back(copy);
        }
}

GameObject* FlyStarPooler::Grow() {
    if (flyStarPrefabs.empty()) return nullptr;
    std::uniform_int_distribution<size_t> pick(0, flyStarPrefabs.size() - 1);
    GameObject* parent = flyStarParent ? flyStarParent.get() : gameObject();
    GameObject* copy = Engine::Get().Instantiate(flyStarPrefabs[pick(CUtils::Random())], parent);
    copy->SetActive(false);
    pooledObjects.emplace_back(copy);
    return copy;
}

GameObject* FlyStarPooler::GetPooledObject() {
    if (!filled_) Fill();
    std::vector<GameObject*> alive;
    for (auto& h : pooledObjects)
        if (GameObject* g = h.get()) alive.push_back(g);
    if (alive.empty()) return Grow();
    std::uniform_int_distribution<size_t> pick(0, alive.size() - 1);
    return alive[pick(CUtils::Random())];
}

}  // namespace qb
