/*
 * Builds the object trees of two pop-up windows, a searchable word list and a word report form,
 * and hands their builders to the dialog catalogue. Register asks Template for the builder of a
 * dialog type and stores that function without running it, so a window's objects come into being
 * only when the builder is called with a parent. A builder creates the window frame, hangs labels,
 * fields and buttons on its card, and stores them in the dialog's own fields, through which the
 * dialog reaches them later. Button presses go back to the dialog through OnDialog callbacks.
 */
#include "scenes/WordToolsDialogs.h"

#include "navigation/ReportWordDialog.h"
#include "navigation/WordsNotebookDialog.h"
#include "platform/core/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/PluginExtension.h"
#include "ui/ScrollRect.h"
#include "ui/dialogs/DialogWindow.h"
#include "ui/kit/UiKit.h"

namespace qb {

namespace {
using namespace ui;

constexpr Color kRowTop{255, 255, 255, 255};
constexpr Color kRowBottom{250, 244, 232, 255};
constexpr Color kSearchBack{246, 236, 218, 255};

// Equal top and bottom colours give a flat fill, as for the search field; different ones give a
// gradient, as for the rows.
Image* Rounded(GameObject* g, Color top, Color bottom, float radius) {
    auto* img = g->AddComponent<Image>();
    img->shape = Image::Shape::RoundedRect;
    img->cornerRadius = radius;
    img->color = top;
    img->gradientBottom = bottom;
    // The backing takes no pointer hits itself. In the notebook the clear image on the list view
    // is there for drags.
    img->raycastTarget = false;
    return img;
}

// Works with a fixed pool of row objects instead of one object per word: the rows are created here
// once, blank and hidden, and kept in the dialog's list for it to fill. Positions are offsets
// within the card, so the count at 640, the search field at 530 and the list at -130 must be moved
// together when one changes height.
GameObject* BuildNotebook(GameObject* parent) {
    const Vec2 size{960, 1640};
    auto w = MakeDialogWindow<WordsNotebookDialog>(parent, DialogType::wordsNotebook, size);
    WordsNotebookDialog* d = w.dialog;
    GameObject* c = w.card;

    d->countText = MakeLabel(c, "Count", "", {800, 80}, {0, 640}, 50, palette::kTealDeep)->GetComponent<Text>();

    GameObject* field = MakeRect(c, "Search", {820, 110}, {0, 530});
    Rounded(field, kSearchBack, kSearchBack, 55);
    auto* input = field->AddComponent<InputField>();
    input->characterLimit = 20;
    input->displayText = [](const std::string& s) { return PluginExtension::ConvertArabicNumerals(s); };
    Text* typed = MakeLabel(field, "Text", "", {760, 90}, {0, 0}, 48, palette::kInk)->GetComponent<Text>();
    Text* hint = MakeLabel(field, "Placeholder", "اكتب حروف الكلمة للبحث", {760, 90}, {0, 0}, 42, palette::kInkSoft)
                     ->GetComponent<Text>();
    input->textComponent = typed;
    input->placeholder = hint;
    d->search = input;

    GameObject* view = MakeRect(c, "List", {860, 1200}, {0, -130});
    // The mask clips rows that reach past the 1200-unit view; without it they would be drawn over
    // the search field and the card's edge.
    view->AddComponent<RectMask>();
    auto* pad = view->AddComponent<Image>();
    pad->color = {0, 0, 0, 0};  // catches drags between the rows
    GameObject* content = MakeRect(view, "Content", {860, 1200});
    // Anchor and pivot sit on the same edge, so a change of the content's height leaves that edge
    // in place and moves only the opposite one.
    content->transform.anchorMin = content->transform.anchorMax = {0.5f, 0};
    content->transform.pivot = {0.5f, 0};
    content->transform.anchoredPosition = {0, 0};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->vertical = true;
    d->scroll = scroll;
    d->content = content;
    d->emptyText = MakeLabel(view, "NoMatch", "لا توجد كلمة بهذه الحروف", {760, 100}, {0, 300}, 46, palette::kInkSoft)
                       ->GetComponent<Text>();
    // Starts hidden so that the no-match text does not show before a search has been made.
    d->emptyText->gameObject()->SetActive(false);

    // The whole rows that fit, plus two spare for the rows cut off at the edges while scrolling.
    // With a row height of 150, for example, 1200 / 150 gives 8, so 10 rows are made. The cast
    // drops a fraction: a height of 160 gives 7.5, then 7, then 9 rows.
    const int rowsInView = static_cast<int>(1200 / d->rowHeight) + 2;
    for (int i = 0; i < rowsInView; ++i) {
        WordsNotebookDialog::Row row;
        // The row is drawn 14 units shorter than its pitch, which leaves a gap between neighbours.
        GameObject* r = MakeRect(content, "Row" + std::to_string(i), {840, d->rowHeight - 14});
        Rounded(r, kRowTop, kRowBottom, 34);
        row.root = r;
        Text* word = MakeLabel(r, "Word", "", {250, 110}, {280, 0}, 56, palette::kOrangeDeep, TextAnchor::MiddleRight)
                         ->GetComponent<Text>();
        word->font = kTitleFont;
        word->bestFit = true;
        Text* meaning = MakeLabel(r, "Meaning", "", {450, 110}, {-45, 0}, 38, palette::kInk, TextAnchor::MiddleRight)
                            ->GetComponent<Text>();
        meaning->bestFit = true;
        meaning->minSize = 24;
        row.word = word;
        row.meaning = meaning;
        // The button's callback outlives the loop, so it holds its own copy of the index. This is
        // the row's place in the pool, not the place of a word in the notebook; the same row
        // object can show different words as the list scrolls.
        const size_t k = static_cast<size_t>(i);
        row.report = MakeButton(r, "ButtonReport", "إبلاغ", {130, 76}, {-345, 0}, ButtonStyle::Secondary,
                                OnDialog(d, [k](WordsNotebookDialog& n) { n.ReportRow(k); }));
        // A row can serve as a word entry or as a heading: this panel fills the whole row, and the
        // dialog keeps a handle to it beside those of the word, the meaning and the button.
        GameObject* header = MakeFill(r, "Heading");
        Rounded(header, palette::kTeal, palette::kTealDeep, 34);
        row.header = header;
        row.headerText =
            MakeLabel(header, "Text", "", {480, 100}, {150, 0}, 50, palette::kWhite, TextAnchor::MiddleRight)
                ->GetComponent<Text>();
        row.headerCount =
            MakeLabel(header, "Count", "", {260, 100}, {-270, 0}, 40, palette::kWhite, TextAnchor::MiddleLeft)
                ->GetComponent<Text>();
        r->SetActive(false);
        // Rows are appended in loop order, which is what makes the index held by the report button
        // match the position in this list.
        d->rows.push_back(row);
    }
    return w.Finish();
}

// Lays out two panels under the reported word: a choice of reasons, and a field for typing a word
// that was not accepted.
GameObject* BuildReport(GameObject* parent) {
    auto w = MakeDialogWindow<ReportWordDialog>(parent, DialogType::reportWord, {880, 1160});
    ReportWordDialog* d = w.dialog;
    GameObject* c = w.card;
    Text* word = MakeLabel(c, "Word", "", {700, 130}, {0, 380}, 84, palette::kOrangeDeep)->GetComponent<Text>();
    word->font = kTitleFont;
    d->wordText = word;

    GameObject* choices = MakeRect(c, "Choices", {760, 700}, {0, -120});
    struct Choice {
        const char* name;
        const char* text;
        WordReports::Kind kind;
    };
    const Choice list[] = {
        {"ButtonWrongMeaning", "المعنى غير صحيح", WordReports::Kind::WrongMeaning},
        {"ButtonNotAWord", "ليست كلمة حقيقية", WordReports::Kind::NotAWord},
        {"ButtonOffensive", "كلمة مسيئة", WordReports::Kind::Offensive},
    };
    // Buttons are 130 high and step down by 165, leaving 35 between them. The three reasons land
    // at 250, 85 and -80, and the missing-word button takes the next value, -245. Its lower edge
    // at -310 still fits the panel, which ends at -350; a fourth reason would not fit without new
    // spacing.
    float y = 250;
    for (const Choice& ch : list) {
        // Copied by value because the list is local and gone by the time the button is pressed.
        const WordReports::Kind kind = ch.kind;
        MakeButton(choices, ch.name, ch.text, {640, 130}, {0, y}, ButtonStyle::Secondary,
                   OnDialog(d, [kind](ReportWordDialog& r) { r.Choose(kind); }));
        y -= 165;
    }
    MakeButton(choices, "ButtonMissingWord", "كلمة ناقصة في المرحلة", {640, 130}, {0, y}, ButtonStyle::Primary,
               OnDialog(d, [](ReportWordDialog& r) { r.AskForMissingWord(); }));
    d->choices = choices;

    // Has the same size and position as the choices, so showing both at once would lay the message
    // and the field over the buttons.
    GameObject* missing = MakeRect(c, "Missing", {760, 700}, {0, -120});
    dialog_window::MakeMessage(missing, "اكتب على لوحة المفاتيح الكلمة التي كان يجب أن تُقبل", {700, 160}, {0, 220}, 42);
    GameObject* field = MakeRect(missing, "Field", {640, 120}, {0, 40});
    Rounded(field, kSearchBack, kSearchBack, 60);
    auto* input = field->AddComponent<InputField>();
    input->characterLimit = 12;
    input->displayText = [](const std::string& s) { return PluginExtension::ConvertArabicNumerals(s); };
    input->textComponent = MakeLabel(field, "Text", "", {600, 100}, {0, 0}, 56, palette::kInk)->GetComponent<Text>();
    input->placeholder =
        MakeLabel(field, "Placeholder", "الكلمة", {600, 100}, {0, 0}, 44, palette::kInkSoft)->GetComponent<Text>();
    d->missingWord = input;
    MakeButton(missing, "ButtonSendReport", "أرسل", {420, 130}, {0, -150}, ButtonStyle::Primary,
               OnDialog(d, [](ReportWordDialog& r) { r.SendMissingWord(); }));
    d->missingPanel = missing;
    return w.Finish();
}

}  // namespace

// Gives null for a type this class does not build. A new window needs a case here and an entry in
// Register's list; with the entry alone, a null builder would be registered.
Prefab WordToolsDialogs::Template(DialogType type) {
    switch (type) {
        case DialogType::reportWord:
            return BuildReport;
        case DialogType::wordsNotebook:
            return BuildNotebook;
        default:
            return nullptr;
    }
}

void WordToolsDialogs::Register() {
    for (DialogType t : {DialogType::wordsNotebook, DialogType::reportWord}) DialogCatalog::Register(t, Template(t));
}

}  // namespace qb
