#include "progress/CurrencyController.h"

#include <algorithm>
#include <limits>

#include "platform/Log.h"
#include "progress/CoinSeal.h"
#include "progress/GameDataController.h"

namespace qb {

namespace {
void Change(int delta) {
    GameDataController* gdc = GameDataController::instance.get();
    if (!gdc) {
        Log::Error("Coin change without a game data controller");
        return;
    }
    // A balance that already fails its seal keeps failing: a change must not launder an edit.
    const bool sealed = CoinSeal::Matches(gdc->coins, gdc->coinSeal);
    // Saturating: an edited balance near the limits must not overflow.
    const long long sum = static_cast<long long>(gdc->coins) + delta;
    gdc->coins =
        static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (sealed) gdc->coinSeal = CoinSeal::For(gdc->coins);
    gdc->Save();
    CurrencyController::onBalanceChanged.Emit();
}
}  // namespace

void CurrencyController::CurrencyCoinManageIncrease(int amount) { Change(amount); }
void CurrencyController::CurrencyCoinManageDecrease(int amount) { Change(-amount); }

}  // namespace qb
