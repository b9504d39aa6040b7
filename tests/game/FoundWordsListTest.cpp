// The level's found extra words are a scrolled list of rows: each word with its meaning where the
// game knows one, and a line of its own when nothing is found yet.
#include "PlayFixture.h"
#include "game/LevelExtraWordDialog.h"
#include "game/LevelSource.h"
#include "platform/ui/Text.h"
#include "progress/Prefs.h"
#include "ui/PluginExtension.h"

namespace qb::test {
namespace {

class FoundWordsList : public PlayTest {
protected:
    LevelExtraWordDialog* OpenList() {
        DialogController::instance->ShowDialog(DialogType::levelExtraWord, DialogShow::REPLACE_CURRENT);
        engine->RunFrames(40);
        return engine->FindObjectOfType<LevelExtraWordDialog>();
    }
};

TEST_F(FoundWordsList, EachWordIsARowWithItsMeaningAndTheListScrolls) {
    OpenLevel(163);
    // The first answer of the first level lends its meaning; the others may have none.
    const GameLevel first = *Tavimo::Utils::Load(0, 0, 0);
    const std::vector<std::string> words = {"بار", first.AnswerList()[0], "ناب", "ربان", "برا", "ربا", "نبا"};
    Prefs::SetLevelFindedExtraWords(0, 0, 163, words);
    LevelExtraWordDialog* d = OpenList();
    ASSERT_TRUE(d && d->listContent);
    GameObject* content = d->listContent.get();
    ASSERT_EQ(content->children().size(), words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        GameObject* row = content->children()[i].get();
        EXPECT_EQ(row->FindChild("Word")->GetComponent<Text>()->text(),
                  PluginExtension::ConvertArabicNumerals(words[i]));
        if (i > 0)
            EXPECT_LT(row->transform.WorldRect().y, content->children()[i - 1]->transform.WorldRect().y)
                << "rows run down the list";
    }
    EXPECT_EQ(content->children()[1]->FindChild("Meaning")->GetComponent<Text>()->text(),
              PluginExtension::ConvertArabicNumerals(first.mean[0]))
        << "an answer elsewhere lends its meaning";
    EXPECT_GT(content->transform.size().y, content->parent()->transform.size().y) << "more rows than fit: it scrolls";
    EXPECT_FALSE(d->extraWords->gameObject()->activeSelf());
}

TEST_F(FoundWordsList, NothingFoundYetSaysSo) {
    OpenLevel(4);
    LevelExtraWordDialog* d = OpenList();
    ASSERT_TRUE(d && d->listContent);
    EXPECT_TRUE(d->listContent->children().empty());
    ASSERT_TRUE(d->extraWords->gameObject()->activeSelf());
    EXPECT_EQ(d->extraWords->text(), PluginExtension::ConvertArabicNumerals(LevelExtraWordDialog::kNoneYet));
}

}  // namespace
}  // namespace qb::test
