/*
 * Puts a card on screen for a show request and hands it the caller's callback. A request that gets
 * no card is parked in failed_ and answered from Tick, so its callback does not run inside Show.
 */
#include "services/HouseAdNetwork.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "services/HouseAdCard.h"

namespace qb {

void HouseAdNetwork::Show(AdFormat format, Done done) {
    HouseAdCard* card = nullptr;
    if (cardTemplate && Engine::Exists()) {
        if (GameObject* obj = Engine::Get().Instantiate(cardTemplate))
            card = obj->GetComponentInChildren<HouseAdCard>();
    }
    if (!card) {
        Log::Warning("[AdManager] house network: no card to show");
        failed_.push_back(std::move(done));
        return;
    }
    card->format = format;
    card->seconds = format == AdFormat::Rewarded ? rewardedSeconds : interstitialSeconds;
    card->done = std::move(done);
}

void HouseAdNetwork::Tick(float) {
    // Moved out first, so a callback that calls Show again adds to the emptied list and not to the
    // one being looped over.
    auto due = std::move(failed_);
    failed_.clear();
    for (auto& d : due)
        if (d) d(AdOutcome::Failed);
}

}  // namespace qb
