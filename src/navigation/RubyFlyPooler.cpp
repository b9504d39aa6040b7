#include "navigation/RubyFlyPooler.h"

#include <random>

#include "ui/CUtils.h"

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
    GameObject* parent = rubyFlyParent ? rubyFlyParent.get() : gameObject();
    for (const Prefab& p : rubyFlyPrefabs)
        for (int i = 0; i < poolAmount; ++i) {
            GameObject* copy = Engine::Get().Instantiate(p, parent);
            copy->SetActive(false);
            pooledObjects.emplace_back(copy);
        }
}

GameObject* RubyFlyPooler::Grow() {
    if (rubyFlyPrefabs.empty()) return nullptr;
    std::uniform_int_distribution<size_t> pick(0, rubyFlyPrefabs.size() - 1);
    GameObject* parent = rubyFlyParent ? rubyFlyParent.get() : gameObject();
    GameObject* copy = Engine::Get().Instantiate(rubyFlyPrefabs[pick(CUtils::Random())], parent);
    copy->SetActive(false);
    pooledObjects.emplace_back(copy);
    return copy;
}

GameObject* RubyFlyPooler::GetPooledObject() {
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
