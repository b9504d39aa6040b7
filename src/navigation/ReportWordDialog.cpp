/*
 * Files a report about a word. Open parks the word and level in statics, and the window copies
 * them into its own fields when it wakes. An answer is then either filed at once or leads to a
 * typing panel, whose text is filed with the shown word beside it. Both routes end in the
 * thank-you window.
 */
#include "navigation/ReportWordDialog.h"

#include "game/KeyboardSpeller.h"
#include "game/WordText.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/CExtension.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void ReportWordDialog::Open(std::string word, int level) {
    // Must be set before ShowDialog, since Awake reads these statics.
    nextWord_ = std::move(word);
    nextLevel_ = level;
    if (DialogController* d = DialogController::instance.get())
        d->ShowDialog(DialogType::reportWord, DialogShow::REPLACE_CURRENT);
}

void ReportWordDialog::Awake() {
    Dialog::Awake();
    word_ = nextWord_;
    level_ = nextLevel_;
    if (Text* t = wordText.get()) CExtension::SetText(t, word_);
    if (GameObject* p = missingPanel.get()) p->SetActive(false);
}

void ReportWordDialog::Choose(WordReports::Kind kind) {
    PlayButton();
    WordReports::Add({word_, kind, level_, {}});
    Thank();
}

void ReportWordDialog::AskForMissingWord() {
    PlayButton();
    if (GameObject* c = choices.get()) c->SetActive(false);
    if (GameObject* p = missingPanel.get()) p->SetActive(true);
}

void ReportWordDialog::SendMissingWord() {
    InputField* f = missingWord.get();
    // Fewer than two letters sends nothing and leaves the panel open for more typing.
    if (!f || WordText::Length(f->text()) < 2) return;
    PlayButton();
    WordReports::Add({f->text(), WordReports::Kind::MissingWord, level_, word_});
    Thank();
}

void ReportWordDialog::Update() {
    Dialog::Update();
    GameObject* panel = missingPanel.get();
    InputField* f = missingWord.get();
    // Keys count only while the typing panel is open.
    if (!panel || !panel->activeSelf() || !f) return;
    const Input& in = Engine::Get().input();
    for (const std::string& ch : WordText::Letters(in.textThisFrame())) {
        // The first candidate letter is taken; a character with no candidates is dropped.
        const auto letters = KeyboardSpeller::Candidates(ch);
        if (!letters.empty()) f->Append(letters.front());
    }
    if (in.GetKeyDown(Key::Backspace)) f->Backspace();
    if (in.GetKeyDown(Key::Enter)) SendMissingWord();
}

void ReportWordDialog::Thank() {
    Close();
    if (DialogController* d = DialogController::instance.get())
        d->ShowOkDialog("", "شكراً لك! سيراجع محرّرو الكلمات بلاغك.", nullptr, DialogShow::REPLACE_CURRENT);
}

}  // namespace qb
