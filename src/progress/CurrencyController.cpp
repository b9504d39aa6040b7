#include "progress/CurrencyController.h"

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
    gdc->coins += delta;
    if (sealed) gdc->coinSeal = CoinSeal::For(gdc->coins);
    gdc->Save();
    CurrencyController::onBalanceChanged.Emit();
}
}  // namespace

void CurrencyController::CurrencyCoinManageIncrease(int amount) { Change(amount); }
void CurrencyController::CurrencyCoinManageDecrease(int amount) { Change(-amount); }

}  // namespace qb
