/*
 * Lists the extra words found in the current level, each with its meaning where one is known.
 * Start() reads the saved finds, drops those that are answers of the level on screen, and hands
 * the rest to BuildRows(). Meanings come from KnownMeanings(), a table gathered from the answers
 * of other level records, since the finds are stored as bare words.
 */
#include "game/LevelExtraWordDialog.h"

#include <algorithm>

#include "game/LevelSource.h"
#include "game/WordRegion.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameState.h"
#include "progress/Prefs.h"
#include "ui/CExtension.h"
#include "ui/PluginExtension.h"
#include "ui/ScrollRect.h"
#include "ui/kit/UiKit.h"

namespace qb {

const std::unordered_map<std::string, std::string>& LevelExtraWordDialog::KnownMeanings() {
    // Filled on the first call and kept for the rest of the run, so the pass over up to 420
    // records happens once.
    static const std::unordered_map<std::string, std::string> meanings = [] {
        std::unordered_map<std::string, std::string> m;
        for (int l = 0; l < 420; ++l) {
            auto rec = Tavimo::Utils::Load(0, 0, l);
            // The first record that fails to load ends the scan; levels after a gap are not read.
            if (!rec) break;
            const auto answers = rec->AnswerList();
            // Answers and meanings pair up by index, and the shorter list sets the end. emplace()
            // keeps the meaning met first when a word is an answer in several levels.
            for (size_t i = 0; i < answers.size() && i < rec->mean.size(); ++i) m.emplace(answers[i], rec->mean[i]);
        }
        return m;
    }();
    return meanings;
}

void LevelExtraWordDialog::Start() {
    Dialog::Start();
    world = GameState::currentWorld;
    subWorld = GameState::currentSubWorld;
    level = GameState::currentLevel;
    std::vector<std::string> answers;
    if (WordRegion* w = WordRegion::instance.get()) answers = w->gameLevel.AnswerList();
    extraWordsList.assign(1, ' ');
    std::vector<std::string> found;
    for (auto& word : Prefs::GetLevelFindedExtraWords(world, subWorld, level))
        if (std::find(answers.begin(), answers.end(), word) == answers.end()) {
            extraWordsList += word + "  ";
            // Rows and the meaning lookup use this converted spelling, while extraWordsList keeps
            // the stored one.
            found.push_back(PluginExtension::ToArabicYeh(word));
        }
    if (Text* t = extraWords.get()) {
        CExtension::SetText(t, found.empty() ? kNoneYet : "");
        // The label serves only as the notice for an empty list; otherwise the rows take its
        // place.
        t->gameObject()->SetActive(found.empty());
    }
    BuildRows(found);
}

// Only adds rows and does not remove earlier ones, so it is meant to run once per opened window.
void LevelExtraWordDialog::BuildRows(const std::vector<std::string>& words) {
    GameObject* content = listContent.get();
    if (!content) return;
    const auto& meanings = KnownMeanings();
    const float width = content->transform.size().x;
    // The extra 8 is split between top and bottom. With a row height of 100, two rows make 208,
    // and their centres lie at -54 and -154.
    content->transform.SetSize({width, kRowHeight * static_cast<float>(words.size()) + 8});
    for (size_t i = 0; i < words.size(); ++i) {
        GameObject* row = ui::MakeRect(content, "Row_" + std::to_string(i), {width - 16, kRowHeight - 10});
        // Anchored to the top edge, so that the offsets below count downwards whatever the content
        // height.
        row->transform.anchorMin = row->transform.anchorMax = {0.5f, 1};
        row->transform.anchoredPosition = {0, -kRowHeight * (static_cast<float>(i) + 0.5f) - 4};
        Image* bg = ui::AddCard(row, i % 2 ? Color{255, 250, 241, 255} : Color{250, 240, 222, 255},
                                i % 2 ? Color{255, 250, 241, 255} : Color{250, 240, 222, 255}, 30);
        bg->shadowBlur = 0;
        bg->raycastTarget = false;
        // The word on the right, where the row is read from; its meaning beside it.
        const float wordWidth = 240;
        Text* word = ui::AddLabel(
            ui::MakeRect(row, "Word", {wordWidth, kRowHeight - 20}, {(width - 16) / 2 - wordWidth / 2 - 16, 0}),
            words[i], 52, ui::palette::kOrangeDeep, TextAnchor::MiddleRight, ui::kTitleFont);
        word->bestFit = true;
        word->minSize = 30;
        auto it = meanings.find(words[i]);
        // The 56 is a margin of 16 at each side plus a gap of 24. For a content width of 800 the
        // row is 784 wide: the word spans 136 to 376 from its centre, and the meaning, 488 wide,
        // spans -376 to 112.
        const float meaningWidth = width - 16 - wordWidth - 56;
        // A word missing from the table still gets its row, with an empty meaning.
        Text* meaning =
            ui::AddLabel(ui::MakeRect(row, "Meaning", {meaningWidth, kRowHeight - 20},
                                      {-(width - 16) / 2 + meaningWidth / 2 + 16, 0}),
                         it != meanings.end() ? it->second : "", 34, ui::palette::kInkSoft, TextAnchor::MiddleRight);
        meaning->bestFit = true;
        meaning->minSize = 24;
    }
    // Done after the content height is set, because a normalized position is relative to that
    // height.
    if (GameObject* view = content->parent())
        if (auto* scroll = view->GetComponent<ScrollRect>()) scroll->SetVerticalNormalizedPosition(1);
}

void LevelExtraWordDialog::CloseClick() {
    PlayButton();
    Close();
}

}  // namespace qb
