/*
 * Runs one level of the word game: it puts up the board, judges each selected word, gives hints
 * and reports completion. SetupGame binds the level and its save data, then restores the stored
 * board or has BuildBoard request a new one, which comes back later through BoardArrived.
 * OnWordSelected records finds in the save data, and after each change of board StoreBoard and
 * UpdateSelectableWords bring the save and the list of selectable words up to date. The hint
 * functions choose from that list. A shuffle waits in pendingShuffle_ until the grid is idle.
 */
#include "wordstack/GameController_.h"

#include <algorithm>
#include <random>

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"
#include "ui/CExtension.h"
#include "ui/CUtils.h"
#include "ui/PluginExtension.h"
#include "ui/Sound.h"
#include "wordstack/BoardCreator.h"
#include "wordstack/ComplimentWordStack.h"
#include "wordstack/GameManager_.h"
#include "wordstack/GridHandler.h"
#include "wordstack/SelectedWordHandler.h"
#include "wordstack/WordListHandler.h"

namespace qb::wordstack {

namespace {
void PlaySound(Sound::Others s) {
    if (Sound* snd = Sound::instance.get()) snd->Play(s, 1.0f);
}
std::string Display(std::string_view text) {
    return PluginExtension::ConvertArabicNumerals(PluginExtension::ToArabicYeh(text));
}
}  // namespace

void GameController_::Awake() {
    instance = this;
    // The manager calls back through a handle, so a destroyed controller answers false, like an
    // unknown id or a hint that could not be given.
    if (GameManager_* m = GameManager_::instance.get())
        m->performHint = [h = Handle<GameController_>(this)](const std::string& id) {
            GameController_* c = h.get();
            if (!c) return false;
            if (id == "shuffle") return c->ShuffleBoard();
            if (id == "letter") return c->ShowLetterHint();
            if (id == "tile") return c->ShowTileHint();
            return false;
        };
}

void GameController_::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void GameController_::ShowMessage(const std::string& text) {
    if (Text* t = messageText.get()) {
        // The label sits on its card; the card shows while there is something to say.
        GameObject* card = t->gameObject()->parent() ? t->gameObject()->parent() : t->gameObject();
        card->SetActive(!text.empty());
        CExtension::SetText(t, text);
    }
}

// Both arguments are kept as pointers, not copied, so they must outlive their use here until the
// next SetupGame.
void GameController_::SetupGame(LevelData& levelData, LevelSaveData& saveData) {
    level = &levelData;
    save = &saveData;
    levelComplete = false;
    // Clears what the previous level left behind: a shuffle still waiting is dropped, and the new
    // serial makes builds still running for it discard their result.
    pendingShuffle_.reset();
    ++setupSerial_;
    if (Text* t = titleText.get()) CExtension::SetText(t, Display("مرحلة " + std::to_string(level->levelNumber)));
    if (Text* t = hintText.get()) CExtension::SetText(t, level->Playable() ? Display(level->hint) : std::string());
    if (ComplimentWordStack* c = ComplimentWordStack::instance.get()) c->CommentOff();
    if (SelectedWordHandler* p = preview.get()) p->SetSelectedLetters("");
    GridHandler* g = grid.get();
    if (g) {
        g->Clear();
        // A finished level or a running build may have switched input off.
        g->inputEnabled = true;
    }
    if (WordListHandler* w = wordList.get())
        w->Setup(level->Playable() ? level->words : std::vector<std::string>{}, *save);
    ShowMessage({});
    if (GameObject* l = loading.get()) l->SetActive(false);
    // An unplayable level shows its error with input off, and no board is requested.
    if (!level->Playable()) {
        ShowMessage(level->error);
        if (g) g->inputEnabled = false;
        return;
    }
    // A stored board without tiles is treated like none at all.
    if (save->boardData && save->boardData->TileCount() > 0) {
        if (g) g->Setup(*save->boardData);
        UpdateSelectableWords();
        // A restored board on which no remaining word can be selected would leave the player
        // stuck, so a new one is built.
        if (selectableWords.empty() && !RemainingWords().empty()) BuildBoard(RemainingWords(), false);
    } else {
        BuildBoard(RemainingWords(), false);
    }
}

// Computed afresh from the save data on each call, in the level's word order, so it is right as
// soon as a find is recorded.
std::vector<std::string> GameController_::RemainingWords() const {
    std::vector<std::string> out;
    if (!level) return out;
    for (auto& w : level->words)
        if (!IsWordFound(w)) out.push_back(w);
    return out;
}

void GameController_::BuildBoard(std::vector<std::string> words, bool shuffle) {
    if (words.empty()) return;
    boardPending = true;
    if (GridHandler* g = grid.get()) g->inputEnabled = false;  // no finds on a board about to go
    // The loading sign is for first builds; during a shuffle the old tiles stay in view.
    if (GameObject* l = loading.get()) l->SetActive(!shuffle);
    int rows = 0, cols = 0;
    BoardCreator::PreferredSize(words, rows, cols);
    std::uniform_int_distribution<std::uint32_t> pick(1, 0x7fffffff);
    const std::uint32_t seed = pick(CUtils::Random());
    Handle<GameController_> self(this);
    // Captured now and compared on arrival, since SetupGame may run while the board is being
    // built.
    const int serial = setupSerial_;
    BoardCreator::CreateBoardAsync(std::move(words), rows, cols, seed,
                                   [self, serial, shuffle](std::optional<BoardData> board) {
                                       GameController_* c = self.get();
                                       if (!c || c->setupSerial_ != serial) return;  // another level by now
                                       c->BoardArrived(std::move(board), shuffle);
                                   });
}

// Ends a build in one of three ways: a message when no board could be made, a shuffle handed to
// Update when the grid already has a board, or a direct setup of the grid.
void GameController_::BoardArrived(std::optional<BoardData> board, bool shuffle) {
    boardPending = false;
    if (GameObject* l = loading.get()) l->SetActive(false);
    GridHandler* g = grid.get();
    if (!board) {
        ShowMessage("تعذّر بناء لوحة هذه المرحلة");
        return;
    }
    if (!g) return;
    if (shuffle && g->board.rows > 0) {
        // The tiles move to their new places once the running falls and slides have ended.
        pendingShuffle_ = std::move(board);
        // Called directly so that an idle grid shuffles at once instead of at the next update.
        Update();
        return;
    }
    g->Setup(*board);
    g->inputEnabled = !levelComplete;
    StoreBoard();
    UpdateSelectableWords();
}

// Does nothing until a shuffled board is waiting and the grid has stopped moving.
void GameController_::Update() {
    GridHandler* g = grid.get();
    if (!pendingShuffle_ || !g || g->Busy()) return;
    // The grid must take over the new board first, because StoreBoard and UpdateSelectableWords
    // both read the grid's board.
    g->MoveTilesTo(*pendingShuffle_);
    pendingShuffle_.reset();
    g->inputEnabled = !levelComplete;
    StoreBoard();
    UpdateSelectableWords();
}

void GameController_::StoreBoard() {
    if (!save) return;
    // Without a grid the stored board stays as it was, but the save is still written.
    if (GridHandler* g = grid.get()) save->boardData = g->board;
    if (GameManager_* m = GameManager_::instance.get()) m->SaveNow();
}

bool GameController_::IsWordInLevel(const std::string& word) const {
    return level && std::find(level->words.begin(), level->words.end(), word) != level->words.end();
}

bool GameController_::IsExtraWord(const std::string& word) const {
    GameManager_* m = GameManager_::instance.get();
    return m && m->IsExtraWord(word);
}

bool GameController_::IsWordFound(const std::string& word) const { return save && save->HasFound(word); }

// Must run after any change to the board or to the found words: the hints and the check for a dead
// board rely on this list rather than searching again. The tiles' hint marks are refreshed along
// with it.
void GameController_::UpdateSelectableWords() {
    GridHandler* g = grid.get();
    selectableWords = g ? BoardRules::FindSelectableWords(g->board, RemainingWords()) : std::vector<SelectableWord>{};
    if (g && save) g->UpdateTileHints(selectableWords, save->tileHints, false);
}

// Sorts a selection into one of three cases, tried in order: a level word, an extra word, or
// neither. The first two have a separate reply for a word found before. A level word therefore
// never counts as an extra one, and only a new level word leads to a new stored board or to
// completion.
void GameController_::OnWordSelected(const std::string& word, const std::vector<GridPos>& cells) {
    if (!level || !save || levelComplete) return;
    GridHandler* g = grid.get();
    SelectedWordHandler* p = preview.get();
    // A tap or a single cell is no attempt at a word, so the preview is cleared without an
    // invalid-word reply.
    if (cells.size() < 2) {
        if (p) p->SetSelectedLetters("");
        return;
    }
    // The word counts read in either direction along the line.
    std::string asLevel =
        IsWordInLevel(word) ? word : (IsWordInLevel(ReverseLetters(word)) ? ReverseLetters(word) : "");
    if (!asLevel.empty()) {
        if (p) p->FadeOut();
        if (IsWordFound(asLevel)) {
            if (g) g->NotifyWordAlreadyFound(cells);
            PlaySound(Sound::Others::word_already_found);
            return;
        }
        // Recorded before anything below asks for the remaining words. Its hint entries go too, as
        // a found word needs no more hints.
        save->foundLevelWords.push_back(asLevel);
        save->letterHints.erase(asLevel);
        save->tileHints.erase(asLevel);
        GameManager_* m = GameManager_::instance.get();
        if (m) m->LevelWordFound(asLevel);
        // The letters fly from the board into the word's row.
        const bool reversed = asLevel != word;
        Handle<WordListHandler> list = wordList;
        if (g)
            g->NotifyWordFound(cells, [list, asLevel, reversed](std::vector<GameObject*> tiles) {
                const int n = static_cast<int>(tiles.size());
                for (int i = 0; i < n; ++i) {
                    GameObject* t = tiles[i];
                    // The tiles come in drag order. For a word dragged backward, tile 0 of 4 flies
                    // to letter 3.
                    const int index = reversed ? n - 1 - i : i;
                    WordListHandler* w = list.get();
                    Vec3 from = t->transform.position();
                    // Without a word list the tile has no target, so it ends where it began.
                    Vec3 to = w ? w->LetterPosition(asLevel, index) : from;
                    // The midpoint is pushed 120 to the right to bend the path: from x 100 to x
                    // 300 it lies at 320 instead of 200.
                    Vec3 mid{(from.x + to.x) / 2 + 120, (from.y + to.y) / 2, 0};
                    t->SetAsLastSibling();
                    // Each tile starts 0.03 s after the one before, so the fifth starts at 0.12 s
                    // and lands at 0.57 s.
                    Engine::Get().tweens().ScaleTo(t, {0.5f, 0.5f, 1}, 0.45f).SetDelay(0.03f * static_cast<float>(i));
                    Handle<GameObject> h(t);
                    // All flights last equally long, so the tile that starts last also lands last;
                    // its landing tells the list that the word is complete.
                    const bool last = i == n - 1;
                    Engine::Get()
                        .tweens()
                        .MovePath(t, {from, mid, to}, 0.45f)
                        .SetDelay(0.03f * static_cast<float>(i))
                        .OnComplete([h, list, asLevel, last] {
                            // The tile or the list may be gone by the time the flight ends, hence
                            // the handles.
                            if (GameObject* g = h.get()) Engine::Get().Destroy(g);
                            if (last)
                                if (WordListHandler* w = list.get()) w->NotifyWordFound(asLevel);
                        });
                }
            });
        if (ComplimentWordStack* c = ComplimentWordStack::instance.get()) c->ShowRandomComment();
        PlaySound(Sound::Others::word_correct);
        // The last word ends the level. Input goes off and the method returns before the board is
        // stored or searched, as there is nothing left to find. Without a manager, `advanced` is
        // false.
        if (RemainingWords().empty()) {
            levelComplete = true;
            if (g) g->inputEnabled = false;
            const bool advanced = m ? m->LevelCompleted(level->levelNumber) : false;
            if (onLevelComplete) onLevelComplete(advanced);
            return;
        }
        StoreBoard();
        UpdateSelectableWords();
        // Shuffle mode keeps the remaining tiles in view and moves them once the falls from this
        // find are over.
        if (selectableWords.empty()) BuildBoard(RemainingWords(), true);  // no word left on the board: free rebuild
        return;
    }
    if (IsExtraWord(word) || IsExtraWord(ReverseLetters(word))) {
        // If both directions spell an extra word, the one dragged wins.
        const std::string extra = IsExtraWord(word) ? word : ReverseLetters(word);
        if (p) p->FadeOut();
        // Checked before ExtraWordFound, so a repeat is not reported to the manager again.
        if (save->HasFoundExtra(extra)) {
            if (g) g->NotifyWordAlreadyFound(cells);
            PlaySound(Sound::Others::word_already_found);
            if (onExtraWordAgain) onExtraWordAgain();
            return;
        }
        if (GameManager_* m = GameManager_::instance.get()) m->ExtraWordFound(extra);
        // An extra word stays on the board; its tiles are only handed to the callback, and cells
        // without a tile are skipped.
        std::vector<GameObject*> tiles;
        if (g)
            for (auto& c : cells)
                if (GameObject* t = g->TileAt(c.row, c.col)) tiles.push_back(t);
        if (onExtraWordLetters) onExtraWordLetters(tiles);
        PlaySound(Sound::Others::word_extra);
        return;
    }
    if (p) p->StartShake();
    if (g) g->NotifyWordNotValid(cells);
    PlaySound(Sound::Others::word_invalid);
}

bool GameController_::ShuffleBoard() {
    // Refused while a board is being built or a shuffle is waiting, so requests do not overlap.
    // True means that the build was requested, not that the tiles have moved.
    if (!level || levelComplete || boardPending || pendingShuffle_) return false;
    auto remaining = RemainingWords();
    if (remaining.empty()) return false;
    BuildBoard(std::move(remaining), true);
    return true;
}

bool GameController_::ShowLetterHint() {
    if (!level || !save || levelComplete) return false;
    int index = 0;
    // Only words that can be selected on the current board get a hint, and the one with the fewest
    // letters shown comes first.
    const int pick = BoardRules::ChooseHint(selectableWords, save->letterHints, &index);
    if (pick < 0) return false;
    const std::string& word = selectableWords[pick].word;
    // Stores the index just shown, not a number of letters: after the first hint it is 0, and
    // ChooseHint continues with 1.
    save->letterHints[word] = index;
    if (WordListHandler* w = wordList.get()) w->ShowLetterAsHint(word, index);
    return true;
}

// Works like ShowLetterHint but marks a tile on the board. It has its own map, so the two kinds of
// hint advance independently through the same word.
bool GameController_::ShowTileHint() {
    if (!level || !save || levelComplete) return false;
    int index = 0;
    const int pick = BoardRules::ChooseHint(selectableWords, save->tileHints, &index);
    if (pick < 0) return false;
    save->tileHints[selectableWords[pick].word] = index;
    if (GridHandler* g = grid.get()) g->ShowHint(selectableWords[pick], index, true);
    return true;
}

void GameController_::NextLevel() {
    if (Sound* s = Sound::instance.get()) s->PlayButton();
    if (GameManager_* m = GameManager_::instance.get()) m->StartLevelAfterCurrent();
}

}  // namespace qb::wordstack
