/*
 * Reports the landed coin to CurrencyBallance first, then switches off its object, if any.
 */
#include "progress/RubyFly.h"

#include "platform/core/GameObject.h"
#include "progress/CurrencyBallance.h"

namespace qb {

void RubyFly::OnMoveComplete() {
    CurrencyBallance::CoinLanded();
    if (gameObject()) gameObject()->SetActive(false);
}

}  // namespace qb
