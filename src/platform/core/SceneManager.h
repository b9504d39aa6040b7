#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace qb {

class Engine;

// A scene loading in the background: built but held back until `allowSceneActivation` is set.
struct AsyncOperation {
    float progress = 0;  // 0.9 once built and waiting for activation, 1 when active
    bool isDone = false;
    bool allowSceneActivation = true;
    int buildIndex = -1;
};

// Scenes by build index. Builders create a scene's objects (the equivalent of scene files); loads
// are applied at one point in the frame, after the frame's updates.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using LoadedCallback = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(int buildIndex, std::string name, Builder builder);
    int BuildIndexOf(const std::string& name) const;
    bool HasScene(int buildIndex) const { return builders_.count(buildIndex) > 0; }

    // Replaces the active scene at the end of this frame.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name) { LoadScene(BuildIndexOf(name)); }
    void ReloadScene();
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    // Keeps a root object alive across scene changes.
    void DontDestroyOnLoad(GameObject* obj);

    int AddSceneLoaded(LoadedCallback cb);
    void RemoveSceneLoaded(int id);

    // Engine hooks.
    void ApplyPending();
    bool SwitchPending() const { return pendingIndex_ >= 0 || (async_ && async_->allowSceneActivation && staged_); }
    void UnloadAll();
    // Scenes whose objects update and draw: the persistent one, then the active one.
    template <class F>
    void ForEachLoaded(F&& fn) const {
        if (persistent_) fn(*persistent_);
        if (active_) fn(*active_);
    }

private:
    std::unique_ptr<Scene> Build(int buildIndex);
    void Activate(std::unique_ptr<Scene> scene);
    void DiscardStaged();

    Engine& engine_;
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::map<int, Entry> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    int pendingIndex_ = -1;
    std::shared_ptr<AsyncOperation> async_;
    std::unique_ptr<Scene> staged_;
    std::shared_ptr<struct AwakeBatch> stagedBatch_;
    std::map<int, LoadedCallback> loaded_;
    int nextCallbackId_ = 1;
};

}  // namespace qb
