#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "wordstack/BoardRules.h"
#include "wordstack/LevelData.h"
#include "wordstack/LevelSaveData.h"

namespace qb {
class Text;
}

namespace qb::wordstack {

class GridHandler;
class WordListHandler;
class SelectedWordHandler;

// Plays one level of the word-stack mode: builds or restores its board, checks the words the
// player selects, removes found words, rebuilds a board that has no word left on it, and runs the
// letter hint, the tile hint and the shuffle.
class GameController_ : public Component {
public:
    static inline Handle<GameController_> instance;

    Handle<GridHandler> grid;
    Handle<WordListHandler> wordList;
    Handle<SelectedWordHandler> preview;
    Handle<Text> titleText;
    Handle<Text> hintText;
    Handle<Text> messageText;  // a level that cannot be played says why here
    Handle<GameObject> loading;

    std::function<void(bool advanced)> onLevelComplete;
    std::function<void(const std::vector<GameObject*>& tiles)> onExtraWordLetters;
    std::function<void()> onExtraWordAgain;

    LevelData* level = nullptr;
    LevelSaveData* save = nullptr;
    std::vector<SelectableWord> selectableWords;
    bool levelComplete = false;
    bool boardPending = false;  // a board is being built

    void SetupGame(LevelData& levelData, LevelSaveData& saveData);
    bool ShuffleBoard();
    bool ShowLetterHint();
    bool ShowTileHint();
    void NextLevel();
    bool IsLevelComplete() const { return levelComplete; }
    bool IsWordInLevel(const std::string& word) const;
    bool IsExtraWord(const std::string& word) const;
    bool IsWordFound(const std::string& word) const;
    std::vector<std::string> RemainingWords() const;
    void UpdateSelectableWords();
    // The word the player released on the board.
    void OnWordSelected(const std::string& word, const std::vector<GridPos>& cells);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::optional<BoardData> pendingShuffle_;
    void BuildBoard(std::vector<std::string> words, bool shuffle);
    void BoardArrived(std::optional<BoardData> board, bool shuffle);
    void StoreBoard();
    void ShowMessage(const std::string& text);
    int setupSerial_ = 0;
};

}  // namespace qb::wordstack
