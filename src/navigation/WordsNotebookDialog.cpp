/*
 * Shows the notebook as a scrolling list that reuses a fixed set of row objects. Load stores the
 * entries, Rebuild turns the filtered entries into a flat item list of land headings and words,
 * and Layout places the rows over the items near the scroll position and fills them. Update feeds
 * typed letters into the search field and calls Layout again when the content has moved. Items
 * point into entries_, so a change to entries_ or the query must be followed by Rebuild.
 */
#include "navigation/WordsNotebookDialog.h"

#include <algorithm>
#include <cmath>

#include "game/KeyboardSpeller.h"
#include "game/WordText.h"
#include "navigation/LevelInfo.h"
#include "navigation/ReportWordDialog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/CExtension.h"
#include "ui/ScrollRect.h"

namespace qb {

void WordsNotebookDialog::OnEnable() { Load(WordsNotebook::Collect(WordsNotebook::Current())); }

void WordsNotebookDialog::Load(std::vector<WordsNotebook::Entry> entries) {
    entries_ = std::move(entries);
    if (Text* t = countText.get())
        CExtension::SetText(
            t, entries_.empty() ? std::string("لم تجد أي كلمة بعد") : "تعلّمت " + WordCount(entries_.size()));
    Rebuild();
}

std::string WordsNotebookDialog::WordCount(size_t n) {
    if (n == 1) return "كلمة واحدة";
    if (n == 2) return "كلمتين";
    const std::string digits = std::to_string(n);
    if (n >= 3 && n <= 10) return digits + " كلمات";
    // The last two digits decide for larger numbers: 103 ends in 3 and takes the same form as 3,
    // while 102 and 111 fall through to the last line.
    const size_t lastTwo = n % 100;
    if (lastTwo >= 3 && lastTwo <= 10) return digits + " كلمات";
    return digits + " كلمة";
}

void WordsNotebookDialog::SetQuery(const std::string& query) {
    if (query == query_) return;
    query_ = query;
    Rebuild();
}

void WordsNotebookDialog::Rebuild() {
    items_.clear();
    const auto found = WordsNotebook::Filter(entries_, query_);
    for (size_t i = 0; i < found.size();) {
        const int land = found[i]->land;
        size_t j = i;
        while (j < found.size() && found[j]->land == land) ++j;
        // Relies on the entries being sorted by land, so that i to j-1 is one land's whole run.
        // Its heading goes in first with the run's length: 4 words make 5 items.
        items_.push_back({nullptr, land, static_cast<int>(j - i)});
        for (; i < j; ++i) items_.push_back({found[i], land, 0});
    }
    if (Text* t = emptyText.get()) {
        // Shown only when a query matches nothing; an empty notebook is reported by countText
        // instead.
        const bool none = items_.empty() && !entries_.empty();
        t->gameObject()->SetActive(none);
    }
    if (GameObject* c = content.get()) {
        const float view = scroll ? scroll->gameObject()->transform.size().y : 0;
        c->transform.SetSize({c->transform.size().x, std::max(view, rowHeight * static_cast<float>(items_.size()))});
    }
    if (ScrollRect* s = scroll.get()) {
        s->velocity = {0, 0};
        s->SetVerticalNormalizedPosition(1);  // back to the top
    }
    // The same item index may now stand for another entry, so each row must be filled again.
    for (Row& r : rows) r.shown = -1;
    lastScroll_ = -1;
    Layout();
}

void WordsNotebookDialog::Layout() {
    GameObject* c = content.get();
    ScrollRect* s = scroll.get();
    if (!c || !s) return;
    const float contentH = c->transform.size().y;
    const float view = s->gameObject()->transform.size().y;
    // Distance scrolled from the top of the list (the content hangs from the view's bottom).
    const float fromTop = std::max(0.f, contentH - view + c->transform.anchoredPosition.y);
    const int first = static_cast<int>(std::floor(fromTop / rowHeight));
    static const std::vector<std::string>& lands = LevelInfo::DefaultLandNames();
    for (size_t k = 0; k < rows.size(); ++k) {
        Row& row = rows[k];
        // Row k shows the item in its band of the list; the bands wrap so no row moves far.
        const int n = static_cast<int>(rows.size());
        // With 8 rows and first 10, row 2 shows item 10 and row 0 item 16. Adding n before the
        // second remainder keeps the result in 0..n-1, as % can be negative.
        int item = first + ((static_cast<int>(k) - first) % n + n) % n;
        GameObject* root = row.root.get();
        if (!root) continue;
        if (item < 0 || item >= static_cast<int>(items_.size())) {
            root->SetActive(false);
            row.shown = -1;
            continue;
        }
        root->SetActive(true);
        root->transform.anchoredPosition = {0, contentH / 2 - (static_cast<float>(item) + 0.5f) * rowHeight};
        // A row that keeps its item is only repositioned; its texts aren't set again.
        if (row.shown == item) continue;
        row.shown = item;
        const Item& it = items_[static_cast<size_t>(item)];
        const bool heading = it.entry == nullptr;
        if (GameObject* h = row.header.get()) h->SetActive(heading);
        if (Text* w = row.word.get()) w->gameObject()->SetActive(!heading);
        if (Text* m = row.meaning.get()) m->gameObject()->SetActive(!heading);
        if (GameObject* r = row.report.get()) r->SetActive(!heading);
        if (heading) {
            const std::string name =
                static_cast<size_t>(it.land) < lands.size() ? lands[static_cast<size_t>(it.land)] : "";
            if (Text* t = row.headerText.get()) CExtension::SetText(t, name);
            if (Text* t = row.headerCount.get()) CExtension::SetText(t, WordCount(static_cast<size_t>(it.count)));
        } else {
            if (Text* w = row.word.get()) CExtension::SetText(w, it.entry->word);
            std::string meaning = it.entry->meaning;
            if (meaning.empty()) meaning = "كلمة إضافية";
            if (Text* m = row.meaning.get()) CExtension::SetText(m, meaning);
        }
    }
}

void WordsNotebookDialog::ReportRow(std::size_t k) {
    if (k >= rows.size()) return;
    const int item = rows[k].shown;
    // Hidden rows hold -1 and headings have no entry, so neither opens a report.
    if (item < 0 || item >= static_cast<int>(items_.size()) || !items_[static_cast<size_t>(item)].entry) return;
    const WordsNotebook::Entry& e = *items_[static_cast<size_t>(item)].entry;
    ReportWordDialog::Open(e.word, e.level);
}

void WordsNotebookDialog::Update() {
    Dialog::Update();
    const Input& in = Engine::Get().input();
    if (InputField* f = search.get()) {
        for (const std::string& ch : WordText::Letters(in.textThisFrame())) {
            if (ch == " ") continue;
            const auto letters = KeyboardSpeller::Candidates(ch);
            if (!letters.empty()) f->Append(letters.front());
        }
        if (in.GetKeyDown(Key::Backspace)) f->Backspace();
        // Called each frame; SetQuery returns early unless the text changed.
        SetQuery(f->text());
    }
    if (GameObject* c = content.get(); c && c->transform.anchoredPosition.y != lastScroll_) {
        lastScroll_ = c->transform.anchoredPosition.y;
        Layout();
    }
}

}  // namespace qb
