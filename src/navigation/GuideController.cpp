/*
 * Show and Done search all loaded scenes afresh before acting on every guide of the type, so
 * guides loaded since the last call are included. IsShowing only reads the list that the last
 * search left.
 */
#include "navigation/GuideController.h"

#include "platform/core/Engine.h"

namespace qb {

void GuideController::Awake() { instance = this; }

void GuideController::OnDestroy() {
    // A later controller takes the slot over in Awake, so an older one must not clear it.
    if (instance.get() == this) instance = nullptr;
}

void GuideController::UpdateList() {
    guides.clear();
    Engine::Get().scenes().ForEachLoaded([this](Scene& s) {
        for (auto& root : s.roots()) {
            std::vector<Guide*> found;
            root->GetComponentsInChildren<Guide>(found, true);
            for (Guide* g : found) guides.emplace_back(g);
        }
    });
}

void GuideController::Show(Guide::Type type) {
    UpdateList();
    for (auto& h : guides)
        if (Guide* g = h.get(); g && g->type == type) g->Show();
}

void GuideController::Done(Guide::Type type) {
    UpdateList();
    for (auto& h : guides)
        if (Guide* g = h.get(); g && g->type == type) g->Done();
}

bool GuideController::IsShowing(Guide::Type type) const {
    for (auto& h : guides)
        if (Guide* g = h.get(); g && g->type == type) return g->content && g->content->activeInHierarchy();
    return false;
}

}  // namespace qb
