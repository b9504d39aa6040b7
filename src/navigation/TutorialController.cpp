/*
 * Hides the pre-level panel at start and shows it after a delay, and creates the tutorial that
 * belongs to a level number.
 */
#include "navigation/TutorialController.h"

#include "ui/Timer.h"

namespace qb {

void TutorialController::Awake() {
    if (!instance) instance = this;
}

void TutorialController::Start() {
    if (GameObject* panel = preLevelInfo.get()) {
        panel->SetActive(false);
        Handle<GameObject> h(panel);
        // The handle covers a panel destroyed before the timer fires.
        Timer::Schedule(this, showPreLevelInfoAfter, [h] {
            if (GameObject* p = h.get()) p->SetActive(true);
        });
    }
}

void TutorialController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// Gives an index into tutorialsObjs, so level 5 uses entry 2; -1 means no tutorial.
int TutorialController::TemplateFor(int levelNumber) {
    switch (levelNumber) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 5:
            return 2;
        case 10:
            return 3;
        case 5000:
            return 4;
        default:
            return -1;
    }
}

GameObject* TutorialController::TutorialsManager(int levelNumber) {
    int i = TemplateFor(levelNumber);
    // A level without a template, an index past the list and an empty slot all give null.
    if (i < 0 || static_cast<size_t>(i) >= tutorialsObjs.size() || !tutorialsObjs[static_cast<size_t>(i)])
        return nullptr;
    return Engine::Get().Instantiate(tutorialsObjs[static_cast<size_t>(i)], parent.get());
}

}  // namespace qb
