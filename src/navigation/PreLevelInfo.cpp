/*
 * Runs the banner shown before a level. Each enable starts Shown, which sets the picture, fills in
 * the word counts and stage number a frame later, triggers the tutorials near the end and finally
 * deactivates the object. The waits are fractions of the preload length, so the sequence scales
 * with it.
 */
#include "navigation/PreLevelInfo.h"

#include "game/ExtraWord.h"
#include "navigation/LevelInfo.h"
#include "navigation/LevelMapDialogController.h"
#include "navigation/TutorialController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/GameState.h"
#include "ui/CExtension.h"
#include "ui/CUtils.h"
#include "ui/PluginExtension.h"
#include "ui/Sound.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void PreLevelInfo::OnEnable() { StartRoutine(Shown()); }

Routine PreLevelInfo::Shown() {
    // The modulo wraps lands beyond the icon list: land 7 with 5 icons uses icon 2. An empty list
    // is ruled out first, as it would mean dividing by zero.
    if (showLandPicture && !icons.empty()) showLandPicture(icons[static_cast<size_t>(LevelLand()) % icons.size()]);
    co_await NextFrame();
    ExtraWord* extra = ExtraWord::instance.get();
    if (Text* t = wordsNum.get()) CExtension::SetText(t, std::to_string(extra ? extra->LevelWordsNumber() : 0));
    if (Text* t = extraWordsNum.get()) CExtension::SetText(t, std::to_string(extra ? extra->levelExtraWordsNumber : 0));
    // currentLevel counts from 0, so 0 is shown as stage 1.
    if (Text* t = levelNumber.get())
        t->SetText(PluginExtension::ConvertArabicNumerals(std::to_string(GameState::currentLevel + 1)) + kStageSuffix);
    // With a preload of 5 seconds, the tutorials start after 4.6 and the object is switched off
    // 0.4 later.
    co_await WaitForSeconds(0.92 * preload.Length());
    if (TutorialController* tc = TutorialController::instance.get()) tc->TutorialsManager(GameState::currentLevel);
    // Once the banner has faded away its help button must not linger, unseen, over the grid.
    co_await WaitForSeconds(0.08 * preload.Length());
    gameObject()->SetActive(false);
}

// LandIndex receives the level number counted from 1, unlike TutorialsManager, which gets
// currentLevel as it is.
int PreLevelInfo::LevelLand() {
    return LevelInfo::LandIndex(GameState::currentLevel + 1, LevelMapDialogController::DefaultStoryLevels());
}

void PreLevelInfo::Help() {
    if (Sound* s = Sound::instance.get()) s->PlayButton();
    if (DialogController* d = DialogController::instance.get()) d->ShowDialog(helpDialog, dialogShow);
}

}  // namespace qb
