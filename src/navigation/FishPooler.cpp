#include "navigation/FishPooler.h"

#include <random>

#include "ui/CUtils.h"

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
    GameObject* parent = fishParent ? fishParent.get() : gameObject();
    for (const Prefab& p : fishPrefabs)
        for (int i = 0; i < poolAmount; ++i) {
            GameObject* copy = Engine::Get().Instantiate(p, parent);
            copy->SetActive(false);
            pooledObjects.emplace_back(copy);
        }
}

GameObject* FishPooler::Grow() {
    if (fishPrefabs.empty()) return nullptr;
    std::uniform_int_distribution<size_t> pick(0, fishPrefabs.size() - 1);
    GameObject* parent = fishParent ? fishParent.get() : gameObject();
    GameObject* copy = Engine::Get().Instantiate(fishPrefabs[pick(CUtils::Random())], parent);
    copy->SetActive(false);
    pooledObjects.emplace_back(copy);
    return copy;
}

GameObject* FishPooler::GetPooledObject() {
    if (!filled_) Fill();
    notActivedGameobjects.clear();
    for (auto& h : pooledObjects)
        if (GameObject* g = h.get(); g && !g->activeSelf()) notActivedGameobjects.push_back(g);
    if (!notActivedGameobjects.empty()) {
        std::uniform_int_distribution<size_t> pick(0, notActivedGameobjects.size() - 1);
        return notActivedGameobjects[pick(CUtils::Random())];
    }
    return Grow();
}

}  // namespace qb
