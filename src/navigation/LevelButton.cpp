/*
 * Sets up one button of the level grid and answers its tap. Start fixes the button's position in
 * the current world and sub-world and derives its state from the unlocked position; the pictures
 * and letters follow from these. OnClick relies on that stored state, so progress made after Start
 * does not change how this button looks or answers.
 */
#include "navigation/LevelButton.h"

#include <random>
#include <tuple>

#include "game/LevelSource.h"
#include "game/Pan.h"
#include "game/WordText.h"
#include "navigation/LevelLockedDialog.h"
#include "navigation/LevelsMap.h"
#include "platform/Random.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/GameState.h"
#include "progress/Prefs.h"
#include "ui/CExtension.h"

namespace qb {

// std::tie compares world first, then sub-world, then level. With (0, 2, 0) unlocked, (0, 1, 9) is
// Solved although its level number is higher.
LevelButton::State LevelButton::StateFor(int w, int s, int l, int uw, int us, int ul) {
    auto here = std::tie(w, s, l), unlocked = std::tie(uw, us, ul);
    if (here < unlocked) return State::Solved;
    if (here == unlocked) return State::Current;
    return State::Locked;
}

void LevelButton::Start() {
    world = GameState::currentWorld;
    subWorld = GameState::currentSubWorld;
    // Sibling order decides the level: with an offset of 10 the third child (index 2) is level 12
    // and displays 13.
    level = levelOffset + gameObject()->GetSiblingIndex();
    if (Text* t = numberText.get()) CExtension::SetText(t, std::to_string(level + 1));
    state = StateFor(world, subWorld, level, Prefs::unlockedWorld(), Prefs::unlockedSubWorld(), Prefs::unlockedLevel());
    ShowState();
    LayLetters();
}

void LevelButton::ShowState() {
    if (GameObject* g = solvedPicture.get()) g->SetActive(state == State::Solved);
    if (GameObject* g = currentPicture.get()) g->SetActive(state == State::Current);
    if (GameObject* g = lockedPicture.get()) g->SetActive(state == State::Locked);
    // A closed level still answers a tap, with the level to finish first.
    if (Button* b = button.get()) b->interactable = true;
}

void LevelButton::LayLetters() {
    slotLetters.clear();
    auto record = Tavimo::Utils::Load(world, subWorld, level);
    if (!record) return;
    std::vector<std::string> letters = WordText::Letters(record->TrimmedWord());
    const int n = static_cast<int>(letters.size());
    std::vector<int> order = Pan::LetterOrder(world, subWorld, level, n);
    std::vector<Vec3> slots = Pan::SlotPositions(n, kLetterRadius);
    // Filled before the root check, so slotLetters is complete even when there is no parent to
    // draw under.
    for (int i : order) slotLetters.push_back(WordText::ToUpper(letters[static_cast<size_t>(i)]));

    GameObject* root = lettersRoot.get();
    if (!root) return;
    root->transform.localRotation =
        static_cast<float>(std::uniform_int_distribution<int>(kMinTilt, kMaxTilt)(Random::Engine()));
    // Adds children without removing earlier ones, so a second call would draw the letters twice.
    for (size_t p = 0; p < slotLetters.size(); ++p) {
        GameObject* g = root->CreateChild("Letter_" + std::to_string(p));
        g->transform.MakeRect({letterFontSize * 1.4f, letterFontSize * 1.4f}, slots[p].xy());
        auto* t = g->AddComponent<Text>();
        t->font = letterFont;
        t->fontSize = letterFontSize;
        t->color = letterColor;
        CExtension::SetText(t, slotLetters[p]);
    }
}

void LevelButton::OnClick() {
    if (LevelsMap::buttonPressed) return;
    if (state == State::Locked) {
        // unlockedLevel is zero-based and the message counts from 1: a stored 4 names level 5.
        LevelLockedDialog::ShowFor(Prefs::unlockedLevel() + 1);
        return;
    }
    LevelsMap::LaunchGame(level);
}

}  // namespace qb
