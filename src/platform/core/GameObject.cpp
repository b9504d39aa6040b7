/*
 * Keeps the tree of game objects and their active state. A parent owns its children and a scene
 * owns its roots, so moving an object hands over its unique_ptr. Each object caches whether it and
 * its ancestors are active; SetActive and SetParent recompute that downward, and the engine is
 * told to activate or deactivate the components on objects whose value changed.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace qb {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
    Kill();
    children_.clear();
    components_.clear();
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (!Engine::Exists()) return;
    Engine& e = Engine::Get();
    e.Register(raw);
    if (e.currentBatch)
        e.currentBatch->pending.emplace_back(raw);
    else if (activeInHierarchy_)
        e.Activate(raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// An unchanged value ends the walk, since the children's values depend on it. For example,
// switching a parent back on stops at a child that is itself switched off. An object's own
// components get their hooks before those of its children.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (Engine::Exists() && !destroying_) {
        Engine& e = Engine::Get();
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (now)
                e.Activate(c);
            else
                e.Deactivate(c);
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
}

GameObject* GameObject::CreateChild(std::string childName) {
    auto child = std::make_unique<GameObject>(std::move(childName));
    GameObject* raw = child.get();
    raw->parent_ = this;
    raw->scene_ = scene_;
    raw->activeInHierarchy_ = activeInHierarchy_ && raw->activeSelf_;
    raw->transform.isRect = transform.isRect;
    if (raw->transform.isRect) raw->transform.sizeDelta = {0, 0};
    children_.push_back(std::move(child));
    return raw;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    // scene_ is kept, so SetParent(nullptr) can still hand the object to that scene as a root.
    owned->parent_ = nullptr;
    return owned;
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

// Does nothing for the current parent, the object itself, a descendant, or an object that neither
// a parent nor a scene gives up. The world position is read before detaching and, if asked for,
// restored before the active state is updated, so OnEnable sees the final place.
void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    Vec3 world = transform.position();
    std::unique_ptr<GameObject> self;
    if (parent_)
        self = parent_->DetachChild(this);
    else if (scene_)
        self = scene_->ReleaseRoot(this);
    if (!self) return;
    if (newParent) {
        parent_ = newParent;
        SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else if (scene_) {
        scene_->AdoptRoot(std::move(self));
    }
    if (worldPositionStays) transform.SetPosition(world);
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& v = parent_->children_;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index counts positions after the object has been taken out: in A, B, C, moving A to 1 gives
// B, A, C. SetAsLastSibling passes the full count, which the clamp brings down to the end.
void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    int cur = GetSiblingIndex();
    auto self = std::move(v[cur]);
    v.erase(v.begin() + cur);
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Direct children win over deeper matches, which are then searched one child's subtree at a time.
GameObject* GameObject::FindChild(const std::string& childName, bool recursive) const {
    for (auto& c : children_)
        if (c->name == childName && !c->destroying_) return c.get();
    if (recursive)
        for (auto& c : children_)
            if (auto* f = c->FindChild(childName, true)) return f;
    return nullptr;
}

void GameObject::ForEach(const std::function<void(GameObject&)>& fn) {
    fn(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEach(fn);
}

void GameObject::MarkDestroying() {
    destroying_ = true;
    for (auto& c : components_) c->destroying_ = true;
    for (auto& ch : children_) ch->MarkDestroying();
}

// Frees the marked components, so the engine has to drop its registry pointers to them first.
void GameObject::RemoveDestroyedComponents() {
    std::erase_if(components_, [](auto& c) { return c->destroying_; });
}

}  // namespace qb
