/*
 * Checks what the windows contain and what their buttons do, from the catalogue's templates
 * through the question and notice windows to the pause menu and the player profile. Windows are
 * shown through the controller, their buttons are clicked by object name or their handlers called
 * directly, and the effect is read from the controller, the log of played clips and the static
 * game state and preferences that the handlers touch. Labels hold converted text, so expected
 * strings mostly pass through the same conversion before they are compared. Static state outlives
 * a test, so some tests put it back.
 */
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "platform/ProtectedPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameState.h"
#include "progress/SceneStatus.h"
#include "ui/PluginExtension.h"
#include "ui/dialogs/ButtonOpenDialog.h"
#include "ui/dialogs/HowToPlayDialog.h"
#include "ui/dialogs/OkDialog.h"
#include "ui/dialogs/PauseDialog.h"
#include "ui/dialogs/PromoteDialog.h"
#include "ui/dialogs/PromoteQuitDialog.h"
#include "ui/dialogs/YesNoDialog.h"

namespace qb::test {
namespace {

// Digits and letters are converted before they reach a label, so comparing with the plain source
// string would fail.
std::string Shown(const std::string& text) { return PluginExtension::ConvertArabicNumerals(text); }

// Clicks the Button component directly, so position, overlap and touch blocking play no part. The
// ASSERT leaves this helper but not the calling test, which goes on after a missing button.
void Tap(Dialog* d, const std::string& button) {
    GameObject* b = d->gameObject()->FindChild(button);
    ASSERT_NE(b, nullptr) << button;
    b->GetComponent<Button>()->Click();
}

using DialogCatalogue = DialogTest;

TEST_F(DialogCatalogue, EveryTypeHasAWorkingTitledWindow) {
    // A template list of the wrong length stops the test here, before GetDialog can throw in the
    // loop.
    ASSERT_EQ(dc->baseDialogs.size(), static_cast<size_t>(kDialogTypeCount));
    for (int i = 0; i < kDialogTypeCount; ++i) {
        const auto type = static_cast<DialogType>(i);
        Handle<Dialog> d = dc->GetDialog(type);
        ASSERT_TRUE(d) << i;
        EXPECT_EQ(d->dialogType, type);
        EXPECT_FALSE(d->gameObject()->activeSelf()) << "alive only once shown: " << i;
        EXPECT_TRUE(d->hidingAnimation.has_value());
        ASSERT_TRUE(d->title);
        EXPECT_EQ(d->title->text(), Shown(DialogCatalog::Title(type))) << i;
        EXPECT_FALSE(DialogCatalog::Title(type).empty());
        auto* canvas = d->gameObject()->GetComponent<Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->sortingOrder, DialogCatalog::kSortingOrder);

        // By the end of a round its window is closed and destroyed, so REPLACE_CURRENT finds
        // nothing to replace in the next one. The animator is looked for after this call, as the
        // window is inactive until then.
        dc->ShowDialog(d.get(), DialogShow::REPLACE_CURRENT);
        ASSERT_TRUE(d->anim);
        EXPECT_TRUE(d->IsShowing()) << i;
        Frames(30);
        EXPECT_EQ(d->info, "Idle");
        d->Close();
        Frames(20);
        EXPECT_FALSE(d) << i;
    }
    // The typed lookup gives null when the template carries another dialog class, so these lines
    // tie the types to their classes.
    EXPECT_NE(dc->GetDialog<YesNoDialog>(DialogType::YesNo), nullptr);
    EXPECT_NE(dc->GetDialog<OkDialog>(DialogType::Ok), nullptr);
    EXPECT_NE(dc->GetDialog<PauseDialog>(DialogType::Pause), nullptr);
    EXPECT_NE(dc->GetDialog<PromoteQuitDialog>(DialogType::PromoteQuit), nullptr);
    EXPECT_NE(dc->GetDialog<PromoteDialog>(DialogType::UserLevel), nullptr);
    EXPECT_NE(dc->GetDialog<HowToPlayDialog>(DialogType::HowtoPlay), nullptr);
}

using GenericDialogs = DialogTest;

TEST_F(GenericDialogs, YesNoTakesShapedTextsAndRunsTheChosenAnswer) {
    int yes = 0, no = 0;
    dc->ShowYesNoDialog(
        "المرحلة 12", "هل تريد إعادة المرحلة 7 ؟", [&] { ++yes; }, [&] { ++no; }, DialogShow::STACK);
    auto* d = dynamic_cast<YesNoDialog*>(dc->current.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title->text(), Shown("المرحلة 12"));
    EXPECT_NE(d->message->text().find("٧"), std::string::npos);  // Arabic-Indic digit
    EXPECT_EQ(d->message->text().find('7'), std::string::npos);
    Frames(30);
    Tap(d, "ButtonYes");
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    // Answering also closes the window, so the callback does not have to.
    EXPECT_FALSE(dc->IsDialogShowing());

    // No title (the replay question): the template's title stays.
    dc->ShowYesNoDialog(
        "", "Do you want to replay the game ?", [&] { ++yes; }, [&] { ++no; }, DialogShow::STACK);
    d = dynamic_cast<YesNoDialog*>(dc->current.get());
    EXPECT_EQ(d->title->text(), Shown(DialogCatalog::Title(DialogType::YesNo)));
    Frames(30);
    Tap(d, "ButtonNo");
    // The counters carry on from the first question: yes stays at 1 and no goes from 0 to 1.
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 1);
}

TEST_F(GenericDialogs, OkRunsItsListenerBetweenTwoClicks) {
    std::vector<std::string> order;
    // The listener notes how many click sounds had played when it ran. "ok:1" with two plays in
    // the end means one click came before it and one after.
    dc->ShowOkDialog(
        "تنبيه", "تم ١", [&] { order.push_back("ok:" + std::to_string(Plays(kClick))); },
        DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    auto* d = dynamic_cast<OkDialog*>(dc->current.get());
    ASSERT_NE(d, nullptr);
    Frames(30);
    // Drops what played while the window opened, so the counts below start from zero.
    played.clear();
    d->OnOkClick();
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], "ok:1");
    EXPECT_EQ(Plays(kClick), 2);
    EXPECT_FALSE(dc->IsDialogShowing());
}

TEST_F(GenericDialogs, TabsShowOnlyTheSelectedPage) {
    auto* d = dc->GetDialog<HowToPlayDialog>(DialogType::HowtoPlay);
    dc->ShowDialog(d, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    Frames(2);
    ASSERT_EQ(d->tabContents.size(), 3u);
    EXPECT_TRUE(d->tabContents[0]->activeSelf());
    played.clear();
    d->SetCurrentTab(0);  // already there: nothing happens
    EXPECT_EQ(Plays(kClick), 0);
    d->SetCurrentTab(2);
    EXPECT_EQ(d->currentTab, 2);
    EXPECT_EQ(Plays(kClick), 1);
    EXPECT_FALSE(d->tabContents[0]->activeSelf());
    EXPECT_FALSE(d->tabContents[1]->activeSelf());
    EXPECT_TRUE(d->tabContents[2]->activeSelf());
    // A tab's own button leads to the same switch: button 1 brings up page 1 and puts page 2 away.
    d->tabButtons[1]->GetComponent<Button>()->Click();
    EXPECT_TRUE(d->tabContents[1]->activeSelf());
    EXPECT_FALSE(d->tabContents[2]->activeSelf());
}

TEST_F(GenericDialogs, ButtonOpenDialogOpensItsTypeWithItsMode) {
    GameObject* b = engine->CreateObject("ButtonSettings");
    b->AddComponent<Button>();
    auto* opener = b->AddComponent<ButtonOpenDialog>();
    opener->dialogType = DialogType::Settings;
    opener->dialogShow = DialogShow::OVER_CURRENT;
    Open(DialogType::Pause);
    b->GetComponent<Button>()->Click();
    EXPECT_TRUE(dc->IsDialogShowing(DialogType::Settings));
    // OVER_CURRENT keeps Pause in the list beneath Settings; a replace would leave one entry.
    EXPECT_EQ(dc->dialogs.size(), 2u);
}

using PauseMenu = DialogTest;

TEST_F(PauseMenu, MenuMarksTheReturnAndLoadsTheMap) {
    // The level number handed to the map is one higher than this value: 6 here becomes 7 below.
    GameState::currentLevel = 6;
    SceneStatus::isGameLoadAfterPause = false;
    auto* d = dynamic_cast<PauseDialog*>(Open(DialogType::Pause));
    ASSERT_NE(d, nullptr);
    // Without the fade the scene changes in the next frame, so the single frame below is enough.
    d->useScreenFader = false;
    Tap(d, "ButtonMenu");
    EXPECT_TRUE(SceneStatus::isGameLoadAfterPause);
    EXPECT_EQ(SceneStatus::curLevelNum, 7);
    EXPECT_FALSE(dc->IsDialogShowing());
    Frames(1);
    ASSERT_NE(engine->scenes().activeScene(), nullptr);
    EXPECT_EQ(engine->scenes().activeScene()->buildIndex(), PauseDialog::kMapScene);
    // The flag is static and would leak into later tests.
    SceneStatus::isGameLoadAfterPause = false;
}

TEST_F(PauseMenu, OtherActions) {
    auto* d = dynamic_cast<PauseDialog*>(Open(DialogType::Pause));
    Tap(d, "ButtonContinue");
    EXPECT_FALSE(dc->IsDialogShowing());

    d = dynamic_cast<PauseDialog*>(Open(DialogType::Pause));
    Tap(d, "ButtonHowToPlay");
    EXPECT_TRUE(dc->IsDialogShowing(DialogType::HowtoPlay));
    // How-to-play replaces the pause menu rather than covering it, so closing it later leaves
    // nothing showing.
    EXPECT_EQ(dc->dialogs.size(), 1u);
    Frames(30);
    dc->CloseDialog(DialogType::Ok);  // not the current type: ignored
    EXPECT_TRUE(dc->IsDialogShowing());
    dc->CloseDialog(DialogType::HowtoPlay);
    EXPECT_FALSE(dc->IsDialogShowing());

    d = dynamic_cast<PauseDialog*>(Open(DialogType::Pause));
    Tap(d, "ButtonExit");
    auto* quit = dynamic_cast<PromoteQuitDialog*>(dc->current.get());
    ASSERT_NE(quit, nullptr);
    Frames(30);
    Tap(quit, "ButtonNo");
    EXPECT_FALSE(engine->quitRequested);
    // Open refuses to show over another window in its default mode, so this also relies on "No"
    // having closed the first question.
    quit = dynamic_cast<PromoteQuitDialog*>(Open(DialogType::PromoteQuit));
    Tap(quit, "ButtonYes");
    EXPECT_TRUE(engine->quitRequested);
}

TEST_F(PauseMenu, SoundToggleSwitchesTheSetting) {
    auto* d = Open(DialogType::Pause);
    ASSERT_TRUE(Sound::IsEnabled());
    Tap(d, "ButtonSound");
    EXPECT_FALSE(Sound::IsEnabled());
    // The second tap also returns the shared setting to on for the tests that follow.
    Tap(d, "ButtonSound");
    EXPECT_TRUE(Sound::IsEnabled());
}

using ProfileDialog = DialogTest;

TEST_F(ProfileDialog, RankTable) {
    // The pairs stand on both sides of each step: 99 is still rank 1 and 100 is rank 2. From 17000
    // the rank stays at 10, however high the score.
    const std::pair<int, int> cases[] = {{0, 1},     {99, 1},    {100, 2},   {299, 2},    {300, 3},
                                         {799, 3},   {800, 4},   {1499, 4},  {1500, 5},   {2999, 5},
                                         {3000, 6},  {4999, 6},  {5000, 7},  {8999, 7},   {9000, 8},
                                         {12999, 8}, {13000, 9}, {16999, 9}, {17000, 10}, {1000000, 10}};
    for (auto [score, rank] : cases) EXPECT_EQ(PromoteDialog::RankFor(score), rank) << score;
}

TEST_F(ProfileDialog, ShowsTitleScoreLevelAndName) {
    const auto& names = DialogCatalog::Nicknames();
    // Both scores are the lowest of their rank. Ranks count from 1 and the names from 0, so 9000
    // gives rank 8 and names[7], and 17000 gives rank 10 and names[9].
    for (auto [score, rank] : {std::pair{9000, 8}, std::pair{17000, 10}}) {
        CurrencyHandler::SetUserWordStackScore(score);
        ProtectedPrefs::SetString("PlayerDisplayName", "علی");
        // The first round leaves its window open, so the default mode would discard the second
        // one.
        auto* d = dynamic_cast<PromoteDialog*>(Open(DialogType::UserLevel, DialogShow::REPLACE_CURRENT));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->userNickname->text(), Shown(names[static_cast<size_t>(rank - 1)]));
        EXPECT_EQ(d->totalPoint->text(), Shown(std::to_string(score)));
        EXPECT_EQ(d->userLevel->text(), Shown("1"));
        EXPECT_FALSE(d->loadingPanel->activeSelf());
        // Persian yeh shown as the Arabic one; the field keeps the stored text.
        EXPECT_EQ(d->showTxt->text(), Shown("علي"));
        EXPECT_EQ(d->userInputFiled->text(), "علی");
        // Typing refreshes the shown text at once, with both yehs converted, while the stored name
        // has to stay as it was.
        d->userInputFiled->Append("ی");
        EXPECT_EQ(d->showTxt->text(), Shown("عليي"));
        EXPECT_EQ(ProtectedPrefs::GetString("PlayerDisplayName"), "علی");  // not stored
    }
}

}  // namespace
}  // namespace qb::test

namespace qb::test {
namespace {

TEST_F(DialogCatalogue, AFeatureCanInstallItsOwnTemplate) {
    DialogCatalog::Register(DialogType::Win, [](GameObject*) {
        GameObject* g = Engine::Get().CreateObject("MyWin");
        g->AddComponent<OkDialog>();
        // Templates are kept inactive, so a window made from one comes alive when it is shown and
        // not before.
        g->SetActive(false);
        return g;
    });
    DialogController* fresh = DialogCatalog::CreateDialogLayer();
    // Dropping the registration brings the built-in template back for later tests. The layer made
    // just above has already taken its templates, so it still hands out "MyWin" while the
    // catalogue gives "WinDialog" again.
    DialogCatalog::Register(DialogType::Win, nullptr);
    Dialog* d = fresh->GetDialog(DialogType::Win);
    EXPECT_EQ(d->gameObject()->name, "MyWin");
    // The template left its type unset; it is filled in on the way to the caller.
    EXPECT_EQ(d->dialogType, DialogType::Win);
    EXPECT_EQ(DialogCatalog::Template(DialogType::Win)(nullptr)->name, "WinDialog");
}

}  // namespace
}  // namespace qb::test
