/*
 * Hands out objects by template index and takes them back for reuse. Push deactivates an object
 * and stacks it; GetPooledObject pops the latest live one and reactivates it, or instantiates a
 * new one.
 */
#include "navigation/MultiPooler.h"

namespace qb {

void MultiPooler::Awake() { arrayPooledObjects.assign(objectPrefabs.size(), {}); }

GameObject* MultiPooler::GetPooledObject(int index) {
    // A negative index becomes a huge unsigned value, so the single bound check rejects it too.
    auto i = static_cast<size_t>(index);
    if (i >= objectPrefabs.size()) return nullptr;
    // Covers calls before Awake and templates added since.
    if (arrayPooledObjects.size() < objectPrefabs.size()) arrayPooledObjects.resize(objectPrefabs.size());
    auto& stack = arrayPooledObjects[i];
    while (!stack.empty()) {
        GameObject* g = stack.back().get();
        stack.pop_back();
        if (!g) continue;  // destroyed while pooled
        g->SetActive(true);
        return g;
    }
    return Engine::Get().Instantiate(objectPrefabs[i], nullptr);
}

// The index must be that of the object's own template, or a later request would receive the wrong
// kind.
void MultiPooler::Push(GameObject* obj, int index) {
    auto i = static_cast<size_t>(index);
    if (!obj || i >= objectPrefabs.size()) return;
    if (arrayPooledObjects.size() < objectPrefabs.size()) arrayPooledObjects.resize(objectPrefabs.size());
    obj->SetActive(false);
    arrayPooledObjects[i].emplace_back(obj);
}

}  // namespace qb
