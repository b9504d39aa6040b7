#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "wordstack/LevelSaveData.h"
#include "wordstack/ModeSettings.h"

namespace qb::wordstack {

// The level's words beside the board: one row of small letter tiles per word, blank until the word
// is found; letter hints show single letters. Row objects are named "Word_<index>".
class WordListHandler : public Component {
public:
    static inline Handle<WordListHandler> instance;
    float areaWidth = 1000, areaHeight = 330, maxCell = 78;
    Theme theme;

    void Setup(const std::vector<std::string>& words, const LevelSaveData& save);
    void NotifyWordFound(const std::string& word, bool animate = true);
    void ShowLetterAsHint(const std::string& word, int index, bool animate = true);
    // World position of letter i of the word's row.
    Vec3 LetterPosition(const std::string& word, int index) const;
    bool Shown(const std::string& word, int index) const;
    void ApplyTheme(const Theme& t);

    void Awake() override;
    void OnDestroy() override;

private:
    struct Row {
        std::string word;
        std::vector<std::string> letters;
        std::vector<Handle<GameObject>> cells;
        std::vector<bool> shown;
        bool found = false;
    };
    void Reveal(Row& row, int index, bool found, bool animate);
    std::vector<Row> rows_;
};

}  // namespace qb::wordstack
