/*
 * Builds one row of letter tiles for each word and fills tiles in as words are found or hinted.
 * Setup lays out blank rows and then replays the saved progress over them without animation.
 * Finds, hints and theme changes all go through Reveal, which paints a tile and marks it as shown.
 * The shown and found flags in rows_ are what Shown, later hints and ApplyTheme rely on, so tiles
 * should change only through Reveal.
 */
#include "wordstack/WordListHandler.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/CExtension.h"
#include "ui/CUtils.h"
#include "ui/PluginExtension.h"
#include "ui/Sound.h"
#include "wordstack/BoardData.h"

namespace qb::wordstack {

namespace {
TweenManager& Tweens() { return Engine::Get().tweens(); }
}  // namespace

void WordListHandler::Awake() { instance = this; }
void WordListHandler::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void WordListHandler::Setup(const std::vector<std::string>& words, const LevelSaveData& save) {
    for (auto& ch : gameObject()->children()) Engine::Get().Destroy(ch.get());
    rows_.clear();
    const int n = static_cast<int>(words.size());
    const int columns = n > 4 ? 2 : 1;
    // Rounds up so that the first column takes the odd word: 7 words make 2 columns of at most 4
    // rows. With no words this is 0, hence the max(1, ...) guards on the divisions.
    const int perColumn = (n + columns - 1) / std::max(1, columns);
    int longest = 1;
    for (auto& w : words) longest = std::max(longest, static_cast<int>(SplitLetters(w).size()));
    const float colWidth = areaWidth / static_cast<float>(columns);
    // The tightest of three limits wins. With 7 words, the longest of 8 letters, and the default
    // area, the width gives (500 - 40) / 8 = 57.5, the height 330 / 4 = 82.5 and maxCell 78, so
    // tiles are 57.5 wide.
    const float cell =
        std::min({maxCell, (colWidth - 40) / static_cast<float>(longest), areaHeight / std::max(1, perColumn)});
    const float gap = cell * 0.1f;
    for (int i = 0; i < n; ++i) {
        Row row;
        row.word = words[i];
        row.letters = SplitLetters(words[i]);
        // First column on the right (right-to-left reading), words top down.
        const int column = i / std::max(1, perColumn), line = i % std::max(1, perColumn);
        const float cx = columns == 1 ? 0 : (column == 0 ? colWidth / 2 : -colWidth / 2);
        const float cy = areaHeight / 2 - (static_cast<float>(line) + 0.5f) * (areaHeight / std::max(1, perColumn));
        GameObject* rowObj = gameObject()->CreateChild("Word_" + std::to_string(i));
        rowObj->transform.MakeRect({colWidth, cell}, {cx, cy});
        const int len = static_cast<int>(row.letters.size());
        for (int k = 0; k < len; ++k) {
            GameObject* c = rowObj->CreateChild("Letter_" + std::to_string(k));
            // Letter 0 on the right.
            const float x = ((static_cast<float>(len) - 1) / 2.f - static_cast<float>(k)) * (cell + gap);
            // Offsets are centred on the row: three letters land at +1, 0 and -1 steps of cell +
            // gap.
            c->transform.MakeRect({cell, cell}, {x, 0});
            auto* img = c->AddComponent<Image>();
            img->shape = Image::Shape::RoundedRect;
            img->cornerRadius = cell * 0.22f;
            img->color = {255, 255, 255, 130};
            img->outlineWidth = 3;
            img->outlineColor = {255, 255, 255, 200};
            img->raycastTarget = false;
            GameObject* l = c->CreateChild("Text");
            l->transform.MakeRect({cell, cell}, {0, cell * 0.05f});
            auto* t = l->AddComponent<Text>();
            t->font = "NotoNaskhArabic-Bold";
            t->fontSize = cell * 0.62f;
            t->color = theme.letter;
            t->raycastTarget = false;
            row.cells.push_back(c);
            row.shown.push_back(false);
        }
        rows_.push_back(std::move(row));
    }
    // Progress is replayed only after every row exists, because NotifyWordFound looks words up in
    // rows_.
    for (auto& r : rows_) {
        if (save.HasFound(r.word)) {
            NotifyWordFound(r.word, false);
            continue;
        }
        // The saved value is the last hinted index, not a count: 2 reveals letters 0, 1 and 2.
        if (auto it = save.letterHints.find(r.word); it != save.letterHints.end())
            for (int k = 0; k <= it->second && k < static_cast<int>(r.letters.size()); ++k) Reveal(r, k, false, false);
    }
}

void WordListHandler::Reveal(Row& row, int index, bool found, bool animate) {
    if (index < 0 || index >= static_cast<int>(row.cells.size())) return;
    GameObject* c = row.cells[index].get();
    if (!c) return;
    row.shown[index] = true;
    auto* img = c->GetComponent<Image>();
    img->color = found ? theme.tileTop : Color{255, 255, 255, 230};
    // A hinted tile is flat, so the gradient is cleared explicitly.
    img->gradientBottom = found ? std::optional<Color>(theme.tileBottom) : std::nullopt;
    img->outlineColor = found ? theme.accent : Color{255, 200, 90, 255};
    if (GameObject* l = c->FindChild("Text", false))
        if (auto* t = l->GetComponent<Text>()) {
            t->color = found ? theme.letter : theme.accent;
            CExtension::SetText(t, row.letters[index]);
        }
    if (animate) {
        // Tiles start small and pop to full size one after another: letter 3 waits 0.12 seconds.
        c->transform.localScale = {0.4f, 0.4f, 1};
        Tweens().ScaleTo(c, Vec3::One(), 0.3f).SetEase(Ease::OutBack).SetDelay(0.04f * static_cast<float>(index));
    }
}

void WordListHandler::NotifyWordFound(const std::string& word, bool animate) {
    // The loop doesn't stop at the first match, so a word listed twice has both rows filled.
    for (auto& r : rows_)
        if (r.word == word) {
            r.found = true;
            for (int k = 0; k < static_cast<int>(r.cells.size()); ++k) Reveal(r, k, true, animate);
        }
}

void WordListHandler::ShowLetterAsHint(const std::string& word, int index, bool animate) {
    // Found rows are skipped, otherwise a late hint would repaint a found tile in hint colours.
    for (auto& r : rows_)
        if (r.word == word && !r.found) Reveal(r, index, false, animate);
}

bool WordListHandler::Shown(const std::string& word, int index) const {
    for (auto& r : rows_)
        if (r.word == word) return index >= 0 && index < static_cast<int>(r.shown.size()) && r.shown[index];
    return false;
}

Vec3 WordListHandler::LetterPosition(const std::string& word, int index) const {
    for (auto& r : rows_)
        if (r.word == word && index >= 0 && index < static_cast<int>(r.cells.size()))
            if (GameObject* c = r.cells[index].get()) return c->transform.position();
    // An unknown word or a bad index yields this object's own position, so callers still get a
    // usable point.
    return transform().position();
}

void WordListHandler::ApplyTheme(const Theme& t) {
    theme = t;
    // Only shown tiles are repainted, each in its found or hinted look. Blank ones pick up the new
    // theme when Reveal reaches them.
    for (auto& r : rows_)
        for (int k = 0; k < static_cast<int>(r.cells.size()); ++k)
            if (r.shown[k]) Reveal(r, k, r.found, false);
}

}  // namespace qb::wordstack
