/*
 * Writes the current hint price into the object's own Text; an object without one is left alone.
 */
#include "game/HintCost.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/CurrencyHandler.h"
#include "ui/CExtension.h"

namespace qb {

void HintCost::Refresh() {
    if (Text* t = gameObject()->GetComponent<Text>())
        CExtension::SetText(t, std::to_string(CurrencyHandler::GetHintCoin()));
}

}  // namespace qb
