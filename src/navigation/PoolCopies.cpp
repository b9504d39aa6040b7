/*
 * Makes and selects objects for pools whose lists belong to the callers. Fill and Grow both go
 * through Copy, which deactivates a new instance before adding it to the list. Failed copies are
 * not added, so a list may grow by less than requested.
 */
#include "navigation/PoolCopies.h"

#include <random>

#include "ui/CUtils.h"

namespace qb {

namespace {
GameObject* Copy(const Prefab& prefab, GameObject* parent, std::vector<Handle<GameObject>>& pooled) {
    GameObject* copy = Engine::Get().Instantiate(prefab, parent);
    if (!copy) return nullptr;
    copy->SetActive(false);
    pooled.emplace_back(copy);
    return copy;
}
}  // namespace

// Copies are grouped by template: 3 templates with amount 4 append up to 12, the first template's
// four leading.
void PoolCopies::Fill(const std::vector<Prefab>& prefabs, int amount, GameObject* parent,
                      std::vector<Handle<GameObject>>& pooled) {
    for (const Prefab& p : prefabs)
        for (int i = 0; i < amount; ++i) Copy(p, parent, pooled);
}

GameObject* PoolCopies::Grow(const std::vector<Prefab>& prefabs, GameObject* parent, std::vector<Handle<GameObject>>& pooled) {
    if (prefabs.empty()) return nullptr;
    // Both ends of the range are inclusive, hence size - 1. The empty check above must come first,
    // because 0 - 1 would wrap to a huge index.
    std::uniform_int_distribution<size_t> pick(0, prefabs.size() - 1);
    return Copy(prefabs[pick(CUtils::Random())], parent, pooled);
}

GameObject* PoolCopies::Pick(const std::vector<GameObject*>& objects) {
    if (objects.empty()) return nullptr;
    std::uniform_int_distribution<size_t> pick(0, objects.size() - 1);
    return objects[pick(CUtils::Random())];
}

}  // namespace qb
