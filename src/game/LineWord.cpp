/*
 * Builds and runs one row of the word grid, from laying out its cells to revealing them.
 * SetLineWidth and Build need `answer` and `cellSize` set first; Build creates the cells and ends
 * in LayOutCells, which can be called again alone when the size changes. Cells are stored left to
 * right while the word reads from the right, so reveals walk the list backwards. The row's
 * `isShown` says that the whole word is revealed and unlocks its meaning.
 */
#include "game/LineWord.h"

#include "game/Cell.h"
#include "game/MonoUtils.h"
#include "game/WordRegion.h"
#include "game/WordText.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "progress/ConfigController.h"
#include "ui/PluginExtension.h"
#include "ui/Sound.h"
#include "ui/Timer.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void LineWord::SetLineWidth() {
    numLetters = WordText::Length(answer);
    // Gaps are 8% of a cell and lie only between cells: five letters at size 80 take 400 + 4 * 6.4
    // = 425.6.
    lineWidth = cellSize * static_cast<float>(numLetters) + cellSize * static_cast<float>(numLetters - 1) * 0.08f;
    transform().SetSize({lineWidth, cellSize});
}

void LineWord::Build() {
    Engine& e = Engine::Get();
    MonoUtils* mono = MonoUtils::instance.get();
    auto letters = WordText::Letters(answer);
    int L = static_cast<int>(letters.size());
    int font = ConfigController::Config().fontSizeInCellMainScene;
    if (font <= 0) font = 58;
    for (int i = 0; i < L; ++i) {
        GameObject* obj =
            (mono && mono->cell) ? e.Instantiate(mono->cell, gameObject()) : gameObject()->CreateChild("Cell");
        obj->name = "Cell_" + std::to_string(i);
        Cell* c = obj->GetComponent<Cell>();
        if (!c) c = obj->AddComponent<Cell>();
        // Reverses the word for right-to-left reading: with three letters, cell 0 gets the third
        // and cell 2 the first.
        c->letter = letters[static_cast<size_t>(L - 1 - i)];
        if (!c->letterText) c->letterText = obj->GetComponentInChildren<Text>(true);
        if (Text* t = c->letterText.get()) t->fontSize = static_cast<float>(font);
        Transform& tr = obj->transform;
        tr.isRect = true;
        tr.anchorMin = tr.anchorMax = {0, 0};
        tr.pivot = {0.5f, 0.5f};
        tr.localScale = Vec3::One();
        // An animator that already has states keeps them; only an empty one gets this pair.
        if (auto* anim = obj->GetComponent<Animator>(); anim && anim->states().empty()) {
            anim->AddState("Idle", AnimationClip::Hold());
            anim->AddState("Shake", AnimationClip::Hold());  // its clip follows the cell's place
            anim->AddAnyStateTransition("Shake", "Shake");
            anim->AddExitTransition("Shake", "Idle");
        }
        // Build adds to the list without clearing it, so it is meant to run once per row.
        cells.push_back(c);
    }
    LayOutCells();
}

void LineWord::LayOutCells() {
    // Letters are scaled relative to a cell of 80, so a cell of 120 gives 1.5.
    const float s = cellSize / 80.f;
    for (size_t i = 0; i < cells.size(); ++i) {
        Cell* c = cells[i];
        GameObject* obj = c->gameObject();
        if (Text* t = c->letterText.get()) {
            // A letter still flying to its cell takes the new size when it lands.
            GameObject* letter = t->gameObject();
            if (letter->parent() == obj) {
                // A running tween could overwrite the scale set on the next line.
                Engine::Get().tweens().Kill(letter);
                letter->transform.localScale = {s, s, s};
            }
            c->originLetterScale = {s, s, s};
        }
        Transform& tr = obj->transform;
        tr.sizeDelta = {cellSize, cellSize};
        // The pivot is the cell's centre, hence the half cell; the step of 1.08 cells matches the
        // gaps counted in SetLineWidth.
        tr.anchoredPosition = {cellSize / 2 + 1.08f * cellSize * static_cast<float>(i), cellSize / 2};
        if (auto* anim = obj->GetComponent<Animator>())
            for (const auto& state : anim->states())
                if (state.name == "Shake") {
                    // The clip is built around the cell's position, so it is made again after each
                    // move. The loop ends right after, as the call may change the list being
                    // walked.
                    anim->AddState("Shake", AnimationClip::Shake(0.4f, cellSize * 0.08f, tr.anchoredPosition.x,
                                                                 tr.anchoredPosition.y));
                    break;
                }
    }
}

void LineWord::SetProgress(const std::string& progress) {
    // Assumed complete until a cell is not marked '1'. Text shorter than the row counts as hidden
    // for the rest, so "11" on three cells leaves the row unfinished.
    isShown = true;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i < progress.size() && progress[i] == '1') {
            cells[i]->isShown = true;
            cells[i]->ShowText();
            cells[i]->SetLook(cells[i]->visibleSprite, cells[i]->defultColor);
        } else {
            isShown = false;
        }
    }
}

std::string LineWord::Progress() const {
    std::string s;
    s.reserve(cells.size());
    for (Cell* c : cells) s += c->isShown ? '1' : '0';
    return s;
}

void LineWord::ShowAnswer() {
    isShown = true;
    // Marked before any letter moves, so Progress reports the full word even while the animation
    // runs.
    for (Cell* c : cells) c->isShown = true;
    // From the answer's first letter (rightmost cell) leftwards, one after the other.
    int k = 0;
    for (size_t i = cells.size(); i-- > 0; ++k) {
        Handle<Cell> h(cells[i]);
        if (k == 0) {
            cells[i]->Animate();
        } else {
            // With the default gap the letters start at 0, 0.15 and 0.30 seconds. The handle lets
            // a late call skip a cell that is gone.
            Timer::Schedule(this, letterGap * static_cast<float>(k), [h] {
                if (Cell* c = h.get()) c->Animate();
            });
        }
    }
}

bool LineWord::ShowHint() {
    for (size_t i = cells.size(); i-- > 0;) {
        if (cells[i]->isShown) continue;
        cells[i]->ShowHint();
        // The scan starts at the right, so reaching cell 0 means all the others were already
        // shown.
        if (i == 0) isShown = true;
        return isShown;
    }
    return false;
}

void LineWord::ShowMeaningWord() {
    if (!isShown) return;
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::Button, 1.0f);
    if (WordRegion* w = WordRegion::instance.get()) {
        // Set before the dialog is opened, so the chosen word is in place by the time it shows.
        w->selectedWordMeaning = wordMeaning;
        w->selectedWord = answer;
    }
    if (DialogController* dc = DialogController::instance.get()) dc->ShowDialog(updateMenu, dialogShow);
    for (Cell* c : cells) {
        if (auto* a = c->gameObject()->GetComponent<Animator>()) a->SetTrigger("Shake");
        c->HintWordChangeCell();
    }
}

}  // namespace qb
