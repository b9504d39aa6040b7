/*
 * Keeps inactive copies of the templates ready and hands them out at random. Filling happens once,
 * either after the start delay or at the first TakeFree, whichever comes first. A copy counts as
 * free while its object is inactive, so no separate list of used copies is kept.
 */
#include "ui/PrefabPool.h"

#include <random>

#include "ui/CUtils.h"

namespace qb {

void PrefabPool::Start() { StartRoutine(FillLater()); }

Routine PrefabPool::FillLater() {
    if (const double delay = FillDelay(); delay > 0)
        co_await WaitRealtime(delay);
    else
        co_await EndOfFrame();
    Fill();
}

void PrefabPool::Fill() {
    if (filled_) return;
    filled_ = true;
    pooledObjects.clear();
    // The amount applies to each template: 3 templates with poolAmount 10 make 30 copies.
    for (const Prefab& p : Templates())
        for (int i = 0; i < poolAmount; ++i) Copy(p);
}

GameObject* PrefabPool::Copy(const Prefab& prefab) {
    GameObject* parent = CopiesParent();
    GameObject* copy = Engine::Get().Instantiate(prefab, parent ? parent : gameObject());
    if (!copy) return nullptr;
    copy->SetActive(false);
    pooledObjects.emplace_back(copy);
    return copy;
}

std::vector<GameObject*> PrefabPool::Copies(bool freeOnly) const {
    std::vector<GameObject*> out;
    for (const auto& h : pooledObjects)
        if (GameObject* g = h.get(); g && !(freeOnly && g->activeSelf())) out.push_back(g);
    return out;
}

// The copy is returned still inactive; the caller has to activate it, or a later request may get
// the same one. A copy made by Grow is not in `free`.
GameObject* PrefabPool::TakeFree(std::vector<GameObject*>& free) {
    Fill();
    free = Copies(true);
    if (GameObject* g = Pick(free)) return g;
    return Grow();
}

GameObject* PrefabPool::Grow() {
    const std::vector<Prefab>& prefabs = Templates();
    // Must come before the range below, because size() - 1 wraps around for an empty list.
    if (prefabs.empty()) return nullptr;
    std::uniform_int_distribution<size_t> pick(0, prefabs.size() - 1);
    return Copy(prefabs[pick(CUtils::Random())]);
}

GameObject* PrefabPool::Pick(const std::vector<GameObject*>& objects) {
    if (objects.empty()) return nullptr;
    std::uniform_int_distribution<size_t> pick(0, objects.size() - 1);
    return objects[pick(CUtils::Random())];
}

}  // namespace qb
