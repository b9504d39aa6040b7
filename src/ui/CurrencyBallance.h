#pragma once

#include <string>

#include "platform/Signal.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Text;

// The coin balance label: shows the balance in Arabic-Indic digits and follows every change.
// Coins already paid but still flying to the counter are left out until they land.
class CurrencyBallance : public Component {
public:
    Handle<Text> label;  // scene setting; the object's own Text when unset
    // Paid coins on their way to the counter (a new scene has none).
    static inline int coinsInFlight = 0;
    // One flying coin reached the counter.
    static void CoinLanded();

    void OnEnable() override;
    void OnDestroy() override;

    void UpdateBalance();
    // The label text of a balance.
    static std::string BalanceText(int coins);

private:
    Signal<>::Id subscription_ = 0;
};

}  // namespace qb
