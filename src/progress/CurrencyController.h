#pragma once

#include "platform/Signal.h"

namespace qb {

// The only way the coin balance (GameDataController::coins) changes: every change renews the
// balance's seal, saves the progress and raises onBalanceChanged.
class CurrencyController {
public:
    static inline Signal<> onBalanceChanged;

    static void CurrencyCoinManageIncrease(int amount);
    static void CurrencyCoinManageDecrease(int amount);
};

}  // namespace qb
