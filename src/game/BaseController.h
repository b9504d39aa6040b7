#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "ui/Music.h"

namespace qb {

// Common base of the screen controllers: creates the process-wide object once, switches the
// preference store to its cipher, counts how often the scene was entered, and saves the
// preferences whenever the screen is enabled or the application pauses.
class BaseController : public Component {
public:
    Prefab donotDestroyOnLoad;
    std::string sceneName;
    Music::Type music = Music::Type::None;
    int numofEnterScene = 0;

    // The process-wide object made from `donotDestroyOnLoad` (null until one exists).
    static inline Handle<GameObject> processWide;

    void Awake() override;
    // Starts the scene's music track.
    void Start() override;
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace qb
