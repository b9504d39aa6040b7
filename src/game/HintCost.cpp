#include "game/HintCost.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/CurrencyHandler.h"
#include "ui/PluginExtension.h"

namespace qb {

void HintCost::Refresh() {
    if (Text* t = gameObject()->GetComponent<Text>())
        t->SetText(PluginExtension::ConvertArabicNumerals(std::to_string(CurrencyHandler::GetHintCoin())));
}

}  // namespace qb
