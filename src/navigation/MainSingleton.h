#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

// The persistent root made the first time its scene loads; later copies remove themselves.
// `root` is shown only while the level map is the active scene.
class MainSingleton : public Component {
public:
    static inline Handle<MainSingleton> instance;
    Handle<GameObject> root;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnSceneLoaded(const std::string& sceneName);

private:
    int loadedId_ = 0;
};

}  // namespace qb
