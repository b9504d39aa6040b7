#include "progress/UserLevel.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "progress/UserLevelProgress.h"
#include "ui/PluginExtension.h"

namespace qb {

void UserLevel::UserLevelShow() {
    GameDataController* d = GameDataController::instance.get();
    int L = d ? d->currentLevel : 1;
    if (Text* t = levelTxt.get()) t->SetText(PluginExtension::ConvertArabicNumerals(std::to_string(L)));
    nextLevelRequireScore = UserLevelProgress::Requirement(L, CurrencyHandler::GetFirstLevelStepScore());
    if (Image* bar = levelValue.get())
        bar->fillAmount = UserLevelProgress::Ratio(d ? d->playerIncurrentLevelScore : 0, nextLevelRequireScore);
}

}  // namespace qb
