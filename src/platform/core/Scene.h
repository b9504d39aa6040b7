#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace qb {

// One loaded scene: its build index, name and root objects.
class Scene {
public:
    Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
    ~Scene();

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    GameObject* CreateObject(std::string objectName);
    void AdoptRoot(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* obj);
    // First object with that name, depth first (inactive ones too when asked).
    GameObject* Find(const std::string& objectName, bool includeInactive = false) const;
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;

private:
    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace qb
