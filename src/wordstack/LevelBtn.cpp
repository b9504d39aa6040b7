/*
 * Dresses one numbered button of the level grid from the game manager's state: its number, its
 * lock and its current-level mark.
 */
#include "wordstack/LevelBtn.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/CExtension.h"
#include "ui/PluginExtension.h"
#include "wordstack/GameManager_.h"

namespace qb::wordstack {

void LevelBtn::SetUp(int n) {
    levelNumber = n;
    if (GameObject* g = lockedIcon.get()) g->SetActive(false);
    if (GameObject* g = CurrentLevelIcon.get()) g->SetActive(false);
    if (Text* t = levelTxt.get()) CExtension::SetText(t, PluginExtension::ConvertArabicNumerals(std::to_string(n)));
    GameManager_* m = GameManager_::instance.get();
    // With no game manager to ask, level 1 is open, higher numbers are locked, and the
    // current-level mark below stays off.
    const bool locked = m ? m->IsLevelLocked(n) : n > 1;
    if (Button* b = levelBtn.get()) b->interactable = !locked;
    if (GameObject* g = lockedIcon.get()) g->SetActive(locked);
    if (GameObject* g = CurrentLevelIcon.get()) g->SetActive(m && n == m->NextLevelNumber());
}

}  // namespace qb::wordstack
