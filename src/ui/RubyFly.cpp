/*
 * Counts the landed coin, then deactivates its object if there is one.
 */
#include "ui/RubyFly.h"

#include "platform/core/GameObject.h"
#include "ui/CurrencyBallance.h"

namespace qb {

void RubyFly::OnMoveComplete() {
    CurrencyBallance::CoinLanded();
    if (gameObject()) gameObject()->SetActive(false);
}

}  // namespace qb
