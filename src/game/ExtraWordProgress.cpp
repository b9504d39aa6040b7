/*
 * Fills a bar and its label once, in Start(), from the saved progress; later finds do not reach
 * it.
 */
#include "game/ExtraWordProgress.h"

#include "game/ExtraProgress.h"
#include "platform/ui/Text.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "ui/CExtension.h"

namespace qb {

void ExtraWordProgress::Awake() {
    if (!instance) instance = this;
}

void ExtraWordProgress::OnDestroy() {
    if (instance == this) instance.reset();
}

void ExtraWordProgress::Start() {
    // The step is left out, unlike in ExtraWordDialog: progress 25 against a target of 10 reads
    // "25 / 10" while the bar stops at full.
    int target = CurrencyHandler::GetExtraWordTarget();
    GameDataController* d = GameDataController::instance.get();
    int current = d ? d->curExtraWordProgress : 0;
    if (ExtraProgress* p = extraProgress.get()) {
        p->target = static_cast<float>(target);
        p->current(static_cast<float>(current));
    }
    if (Text* t = progressText.get()) CExtension::SetText(t, std::to_string(current) + " / " + std::to_string(target));
}

}  // namespace qb
