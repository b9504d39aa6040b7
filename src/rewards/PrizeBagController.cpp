/*
 * Writes the prize amount on the bag each time it is enabled and schedules the bag's removal.
 */
#include "rewards/PrizeBagController.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "progress/CurrencyHandler.h"
#include "ui/CExtension.h"
#include "ui/Timer.h"

namespace qb {

std::string PrizeBagController::AmountText() {
    return "+" + std::to_string(CurrencyHandler::GetExtraWordTarget() * CurrencyHandler::GetExtraWordStep());
}

void PrizeBagController::OnEnable() {
    if (Text* t = coinMount.get()) CExtension::SetText(t, AmountText());
    // Two lengths of the clip: a 1.5 second clip keeps the bag for 3 seconds. Without a clip the
    // delay is 0.
    const float life = anim ? 2 * anim->Length() : 0;
    Timer::Schedule(this, life, [this] { DestroyBag(); });
}

void PrizeBagController::DestroyBag() { Engine::Get().Destroy(gameObject()); }

}  // namespace qb
