#include "progress/RubyFly.h"

#include "platform/core/GameObject.h"
#include "progress/CurrencyController.h"
#include "progress/CurrencyHandler.h"

namespace qb {

void RubyFly::OnMoveComplete() {
    if (!CurrencyHandler::Alert()) CurrencyController::CurrencyCoinManageIncrease(1);
    if (gameObject()) gameObject()->SetActive(false);
}

} // namespace qb
