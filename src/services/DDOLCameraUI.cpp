/*
 * Keeps the first canvas alive across scenes and destroys later copies; while enabled, the kept
 * one starts the parameter fetch after each scene load.
 */
#include "services/DDOLCameraUI.h"

#include "platform/core/Engine.h"
#include "services/GTil.h"

namespace qb {

void DDOLCameraUI::Awake() {
    if (instance && instance.get() != this) {
        Engine::Get().Destroy(gameObject());
        return;
    }
    instance = this;
    Engine::Get().scenes().DontDestroyOnLoad(gameObject());
}

void DDOLCameraUI::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void DDOLCameraUI::OnEnable() {
    // A second enable must not subscribe twice, and a duplicate canvas must not subscribe at all.
    if (loadedId_ || instance.get() != this) return;
    Handle<DDOLCameraUI> self(this);
    loadedId_ = Engine::Get().scenes().AddSceneLoaded([self](Scene&) {
        // The canvas draws in screen space, so it follows every scene's camera by itself.
        if (DDOLCameraUI* d = self.get()) GTil::Init(d);
    });
}

void DDOLCameraUI::OnDisable() {
    if (loadedId_ && Engine::Exists()) Engine::Get().scenes().RemoveSceneLoaded(loadedId_);
    // A zero id lets the next OnEnable subscribe again.
    loadedId_ = 0;
}

}  // namespace qb
