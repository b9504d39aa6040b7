/*
 * Builds the scene tree: each object holds its children and components through unique_ptr, while
 * links to the parent and the scene are plain pointers that own nothing. AddComponent hands a new
 * component to AttachComponent, and the lookup templates all go through As to test types. Searches
 * downward can cut off inactive subtrees; the search upward ignores the active flag. Scene is a
 * friend because it rewrites the scene and parent links when it adopts a root.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace qb {

class Scene;

// A node of a scene: name, tag, active flag, transform, children and components. The scene owns
// root objects; an object owns its children and its components.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    // Declared before children_ and components_, so it is destroyed after them and still exists
    // while their destructors run.
    Transform transform{this};

    Scene* scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    // Creates a child object (inactive children stay inactive in the hierarchy).
    GameObject* CreateChild(std::string childName);
    // Moves this object under `newParent` (null: to the root of its scene).
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    GameObject* FindChild(const std::string& childName, bool recursive = true) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        // The pointer is taken before the move, which leaves `c` empty; it stays valid because
        // only ownership changes hands.
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    // `c` as a T, or null.
    template <class T>
    static T* As(Component* c) {
        // A type that names itself as KindOwner is matched by comparing kinds, which avoids a
        // dynamic_cast. A subclass that only inherits KindOwner finds another type there and takes
        // the dynamic_cast, as the inherited kKind could not tell it from its base.
        if constexpr (requires { typename T::KindOwner; }) {
            if constexpr (std::is_same_v<std::remove_const_t<T>, typename T::KindOwner>)
                return c && c->kind() == T::kKind ? static_cast<T*>(c) : nullptr;
            else
                return dynamic_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroying())
                if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Tested again at each level of the recursion, so an inactive object hides its whole
        // subtree.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Appends to `out` without clearing it, so results of several calls can be gathered in one
    // vector.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        // Starts with this object itself, so a component here wins over one on an ancestor.
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    // Visits this object and all descendants depth first (draw order).
    void ForEach(const std::function<void(GameObject&)>& fn);

private:
    friend class Scene;
    friend class Engine;
    void AttachComponent(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);
    void SetSceneRecursive(Scene* s);
    void MarkDestroying();
    void RemoveDestroyedComponents();
    std::unique_ptr<GameObject> DetachChild(GameObject* child);

    Scene* scene_ = nullptr;
    // Null for a root object.
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    // While set, Scene::Find passes over this object and its subtree.
    bool destroying_ = false;
};

}  // namespace qb
