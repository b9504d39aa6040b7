/*
 * Keeps a single instance alive across scene loads and switches `root` by the loaded scene's name.
 * Awake claims the static handle or destroys the duplicate. The claimant alone subscribes to scene
 * loads, from OnEnable until OnDisable.
 */
#include "navigation/MainSingleton.h"

#include "platform/core/Engine.h"

namespace qb {

void MainSingleton::Awake() {
    if (instance && instance.get() != this) {
        Engine::Get().Destroy(gameObject());
        return;
    }
    instance = this;
    Engine::Get().scenes().DontDestroyOnLoad(gameObject());
}

void MainSingleton::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void MainSingleton::OnEnable() {
    // A duplicate waiting for destruction must not subscribe, and a non-zero id means the
    // subscription already exists.
    if (loadedId_ || instance.get() != this) return;
    Handle<MainSingleton> self(this);
    loadedId_ = Engine::Get().scenes().AddSceneLoaded([self](Scene& s) {
        if (auto* m = self.get()) m->OnSceneLoaded(s.name());
    });
}

void MainSingleton::OnDisable() {
    // The engine may already be gone at shutdown. Zeroing the id lets a later OnEnable subscribe
    // again.
    if (loadedId_ && Engine::Exists()) Engine::Get().scenes().RemoveSceneLoaded(loadedId_);
    loadedId_ = 0;
}

void MainSingleton::OnSceneLoaded(const std::string& sceneName) {
    GameObject* r = root.get();
    if (!r) return;
    bool onMap = sceneName == "LevelMap";
    if (onMap != r->activeSelf()) r->SetActive(onMap);
}

}  // namespace qb
