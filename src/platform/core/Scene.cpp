/*
 * Owns the root objects of a scene and searches or visits the trees below them. CreateObject and
 * AdoptRoot take objects in; ReleaseRoot hands one back to the caller, who then owns it.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace qb {

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string objectName) {
    auto obj = std::make_unique<GameObject>(std::move(objectName));
    GameObject* raw = obj.get();
    AdoptRoot(std::move(obj));
    return raw;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> obj) {
    obj->SetSceneRecursive(this);
    obj->parent_ = nullptr;
    roots_.push_back(std::move(obj));
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* obj) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == obj; });
    // An object that is a child, or belongs to another scene, is not found here and stays where it
    // is.
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

GameObject* Scene::Find(const std::string& objectName, bool includeInactive) const {
    std::function<GameObject*(GameObject&)> search = [&](GameObject& g) -> GameObject* {
        // Returning here skips the children too.
        if (g.IsDestroying() || (!includeInactive && !g.activeInHierarchy())) return nullptr;
        if (g.name == objectName) return &g;
        for (auto& c : g.children())
            if (auto* f = search(*c)) return f;
        return nullptr;
    };
    for (auto& r : roots_)
        if (auto* f = search(*r)) return f;
    return nullptr;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    // The size is read again on each turn, so `fn` may add roots; those are visited as well.
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->ForEach(fn);
}

}  // namespace qb
