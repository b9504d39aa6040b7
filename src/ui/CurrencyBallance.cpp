/*
 * Redraws the coin label on enabling and whenever the balance signal fires. The count of coins in
 * flight is static, so all labels subtract the same amount.
 */
#include "ui/CurrencyBallance.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/CurrencyController.h"
#include "progress/GameDataController.h"
#include "ui/PluginExtension.h"

namespace qb {

std::string CurrencyBallance::BalanceText(int coins) {
    return PluginExtension::ConvertArabicNumerals(std::to_string(coins));
}

void CurrencyBallance::OnEnable() {
    UpdateBalance();
    // A non-zero id means already connected, so enabling again adds no second subscription.
    if (subscription_ == 0) {
        // The handle is checked at each signal instead of capturing a raw pointer.
        Handle<CurrencyBallance> self(this);
        subscription_ = CurrencyController::onBalanceChanged.Connect([self] {
            if (auto* b = self.get()) b->UpdateBalance();
        });
    }
}

void CurrencyBallance::OnDestroy() {
    if (subscription_ != 0) CurrencyController::onBalanceChanged.Disconnect(subscription_);
    subscription_ = 0;
}

void CurrencyBallance::UpdateBalance() {
    Text* text = label.get();
    if (!text && gameObject()) text = gameObject()->GetComponent<Text>();
    if (!text) return;
    auto* gdc = GameDataController::instance.get();
    // 100 coins with 30 in flight show as 70, and never less than 0.
    text->SetText(BalanceText(gdc ? std::max(0, gdc->coins - coinsInFlight) : 0));
}

void CurrencyBallance::CoinLanded() {
    if (coinsInFlight <= 0) return;
    --coinsInFlight;
    CurrencyController::onBalanceChanged.Emit();
}

}  // namespace qb
