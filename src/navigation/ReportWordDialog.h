#pragma once
#include <string>

#include "platform/core/Handle.h"
#include "services/WordReports.h"
#include "ui/dialogs/Dialog.h"

namespace qb {

class InputField;
class Text;

// "Report a word": the word, and four answers — its meaning is wrong, it is no real word, it is
// offensive, or a word is missing from the level (typed on the keyboard). The report is kept and
// sent to the game's server; the player is thanked either way.
class ReportWordDialog : public Dialog {
public:
    // Shows the window about `word`, seen in the 1-based `level`.
    static void Open(std::string word, int level);

    Handle<Text> wordText;
    Handle<GameObject> choices;
    Handle<GameObject> missingPanel;
    Handle<InputField> missingWord;

    void Awake() override;
    void Update() override;
    void Choose(WordReports::Kind kind);
    void AskForMissingWord();
    void SendMissingWord();

    const std::string& word() const { return word_; }

private:
    void Thank();
    static inline std::string nextWord_;
    static inline int nextLevel_ = 0;
    std::string word_;
    int level_ = 0;
};

}  // namespace qb
