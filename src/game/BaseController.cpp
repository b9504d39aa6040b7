/*
 * Start-up and saving steps the screen controllers inherit; a derived class that overrides one of
 * these hooks has to call the base version to keep its effect.
 */
#include "game/BaseController.h"

#include "progress/CPlayerPrefs.h"
#include "ui/CUtils.h"

namespace qb {

void BaseController::Awake() {
    Engine& e = Engine::Get();
    // The handle is static and set only on success, so a failed creation is tried again by the
    // next screen.
    if (!processWide && donotDestroyOnLoad) {
        GameObject* obj = e.Instantiate(donotDestroyOnLoad);
        if (obj) {
            e.scenes().DontDestroyOnLoad(obj);
            processWide = obj;
        }
    }
    CPlayerPrefs::_useRijndael = true;
    numofEnterScene = CUtils::IncreaseNumofEnterScene(sceneName);
}

void BaseController::Start() {
    if (Music* m = Music::instance.get(); m && music != Music::Type::None) m->Play(music);
}

void BaseController::OnEnable() { CPlayerPrefs::Save(); }

void BaseController::OnApplicationPause(bool) { CPlayerPrefs::Save(); }

}  // namespace qb
