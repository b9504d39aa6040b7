#include "game/LevelExtraWordDialog.h"

#include <algorithm>

#include "game/LevelSource.h"
#include "game/WordRegion.h"
#include "platform/ui/Text.h"
#include "progress/GameState.h"
#include "progress/Prefs.h"
#include "ui/CExtension.h"
#include "ui/PluginExtension.h"

namespace qb {

void LevelExtraWordDialog::Start() {
    Dialog::Start();
    world = GameState::currentWorld;
    subWorld = GameState::currentSubWorld;
    level = GameState::currentLevel;
    std::vector<std::string> answers;
    if (WordRegion* w = WordRegion::instance.get()) answers = w->gameLevel.AnswerList();
    extraWordsList.assign(1, ' ');
    for (auto& word : Prefs::GetLevelFindedExtraWords(world, subWorld, level))
        if (std::find(answers.begin(), answers.end(), word) == answers.end()) extraWordsList += word + "  ";
    if (Text* t = extraWords.get()) CExtension::SetText(t, PluginExtension::ToArabicYeh(extraWordsList));
}

void LevelExtraWordDialog::CloseClick() {
    PlayButton();
    Close();
}

}  // namespace qb
