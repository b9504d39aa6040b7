#pragma once
#include <string>
#include <vector>

#include "navigation/WordsNotebook.h"
#include "platform/core/Handle.h"
#include "ui/dialogs/Dialog.h"

namespace qb {

class InputField;
class ScrollRect;
class Text;

// The words notebook window: how many words the player has learned, a search field (typed on the
// keyboard) and a scrolling list of every found word with its meaning, grouped by map land. Only
// the rows in view exist; they are filled again as the list scrolls.
class WordsNotebookDialog : public Dialog {
public:
    struct Row {
        Handle<GameObject> root;
        Handle<Text> word;
        Handle<Text> meaning;
        Handle<GameObject> report;  // the row's report button
        Handle<GameObject> header;
        Handle<Text> headerText;
        Handle<Text> headerCount;
        int shown = -1;  // the list item it shows
    };

    Handle<Text> countText;
    Handle<Text> emptyText;
    Handle<InputField> search;
    Handle<ScrollRect> scroll;
    Handle<GameObject> content;
    std::vector<Row> rows;
    float rowHeight = 150;

    void OnEnable() override;
    void Update() override;

    // Fills the notebook from the player's progress (or from `entries` when given).
    void Load(std::vector<WordsNotebook::Entry> entries);
    void SetQuery(const std::string& query);
    // The report window for the word row k shows.
    void ReportRow(std::size_t k);
    int ItemCount() const { return static_cast<int>(items_.size()); }
    const std::vector<WordsNotebook::Entry>& entries() const { return entries_; }
    // "n words" as Arabic counts them (one, two, three to ten, eleven and more).
    static std::string WordCount(size_t n);

private:
    struct Item {
        const WordsNotebook::Entry* entry = nullptr;  // null: a land's heading
        int land = 0;
        int count = 0;  // words of the land under the query (headings)
    };
    void Rebuild();
    void Layout();
    std::vector<WordsNotebook::Entry> entries_;
    std::vector<Item> items_;
    std::string query_;
    float lastScroll_ = -1;
};

}  // namespace qb
