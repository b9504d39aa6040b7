/*
 * Tests the rules of the mode's manager: numbering and unlocking levels, reading level files, hint
 * prices, extra words, themes and the saved record. The fixture writes a small content folder,
 * loads a GameManager_ from it and makes that the instance. Two balances appear: Coins() is the
 * game's, changed by hints and extra words, while progress.NumCoins belongs to the mode and pays
 * for themes. IsLevelLocked, LevelCompleted and GetLevelSaveData take a level number counted from
 * 1, but StartLevel takes a pack index and a level index counted from 0.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataFile.h"
#include "progress/PersistFixture.h"
#include "wordstack/GameManager_.h"
#include "wordstack/SaveManager.h"
#include "wordstack/ThemeManager.h"

namespace qb::wordstack {
namespace {

namespace fs = std::filesystem;

// The mode's manager over the game's real stores and coins, with content written to a temp folder.
class ModeRulesTest : public qb::testing::ProgressFixture {
protected:
    // The content has to be on disk before Load reads it, so the manager is made last.
    void SetUp() override {
        ProgressFixture::SetUp();
        StartGame();
        content = dir.path() / "content";
        fs::create_directories(content / "wordstack");
        fs::create_directories(content / "modes");
        std::ofstream(content / "modes" / "wordstack.json")
            << R"({"startingCoins": 40, "extraWordsAmount": 3, "extraWordsReward": 15,
                  "themes": [{"name": "a"}, {"name": "b", "isLocked": true, "coinsToUnlock": 30}]})";
        // The carriage return and the trailing blank are there to be trimmed; the extra word test
        // looks up both words without them.
        std::ofstream(content / "wordstack" / "extra_words.txt") << "سمك\r\nقمر \nنجم\nشمس\n";
        std::string packs = "[";
        for (int p = 0; p < 2; ++p) {
            packs += std::string(p ? "," : "") + R"({"displayName": "p", "levelFiles": [)";
            const int n = p == 0 ? 10 : 15;
            for (int i = 1; i <= n; ++i) {
                const std::string file = "wordstack/p" + std::to_string(p) + "_" + std::to_string(i) + ".txt";
                packs += std::string(i > 1 ? "," : "") + "\"" + file + "\"";
                std::ofstream(content / file) << "تلميح\nعنب\nتفاح\nخوخ\n";
            }
            packs += "]}";
        }
        std::ofstream(content / "wordstack" / "packs.json") << packs << "]";
        manager = std::make_unique<GameManager_>();
        manager->Load(content);
        GameManager_::instance = manager.get();
    }
    void TearDown() override {
        // Cleared first so that the instance does not point at a destroyed manager.
        GameManager_::instance = nullptr;
        manager.reset();
        ProgressFixture::TearDown();
    }
    int Coins() const { return gdc->coins; }

    fs::path content;
    std::unique_ptr<GameManager_> manager;
};

TEST_F(ModeRulesTest, PacksNumberTheirLevelsOneAfterAnother) {
    ASSERT_EQ(manager->packInfos.size(), 2u);
    EXPECT_EQ(manager->packInfos[0].FromLevelNumber, 1);
    EXPECT_EQ(manager->packInfos[0].ToLevelNumber, 10);
    EXPECT_EQ(manager->packInfos[1].FromLevelNumber, 11);
    EXPECT_EQ(manager->packInfos[1].ToLevelNumber, 25);
    PackInfo* pack = nullptr;
    LevelData* level = nullptr;
    // Level 12 lies 12 - 11 = 1 past the start of the second pack, so it is that pack's second
    // file.
    ASSERT_TRUE(manager->GetPackAndLevel(12, pack, level));
    EXPECT_EQ(pack, &manager->packInfos[1]);
    EXPECT_EQ(level->levelFile, "wordstack/p1_2.txt");
    EXPECT_FALSE(level->isLevelFileLoaded);  // read on first use only
    EXPECT_FALSE(manager->GetPackAndLevel(26, pack, level));
}

TEST_F(ModeRulesTest, LevelsUnlockOneAfterTheLastCompletedAndReplaysChangeNothing) {
    manager->progress.LastCompletedLevel = 4;
    EXPECT_FALSE(manager->IsLevelLocked(5));
    EXPECT_TRUE(manager->IsLevelLocked(6));
    manager->GetLevelSaveData(3).foundLevelWords = {"عنب"};
    manager->GetLevelSaveData(3).foundExtraWords = {"قمر"};
    // Level 3 is below the record of 4, so completing it returns false and the record stays; the
    // found level words are cleared, the extra words are kept.
    EXPECT_FALSE(manager->LevelCompleted(3));
    EXPECT_EQ(manager->LastCompletedLevel(), 4);
    EXPECT_TRUE(manager->GetLevelSaveData(3).foundLevelWords.empty());  // a replay starts afresh
    EXPECT_EQ(manager->GetLevelSaveData(3).foundExtraWords.size(), 1u);
    EXPECT_FALSE(manager->StartLevel(0, 5));  // level 6 is locked
    // Level 5 is the next one after 4, so it moves the record to 5, and that opens level 6, which
    // is index 5.
    EXPECT_TRUE(manager->LevelCompleted(5));
    EXPECT_EQ(CurrencyHandler::GetLastLevelCompletedWordStack(), 5);
    EXPECT_TRUE(manager->StartLevel(0, 5));
}

TEST_F(ModeRulesTest, LevelFilesReadTheirHintAndWordsShortestFirst) {
    qb::testing::LogCapture log;
    LevelData d;
    d.levelFile = "x.txt";
    // The empty first line is the hint. In the rest, blanks and carriage returns are trimmed, the
    // empty line is skipped and the second copy of the first word dropped, which leaves 3 + 3 + 4
    // = 10 letters. The two words of three letters keep their order in the file.
    d.Parse("\r\nقطة\r\n  كلب \n\nقطة\nحصان\n");
    EXPECT_EQ(d.hint, "");
    EXPECT_EQ(d.words, (std::vector<std::string>{"قطة", "كلب", "حصان"}));
    EXPECT_EQ(d.maxWordLength, 4);
    EXPECT_EQ(d.numLettersInLevel, 10);
    EXPECT_TRUE(
        log.Contains("[LevelData] The word \"قطة\" is duplicated in level \"x.txt\", removing one of the duplicates."));
    EXPECT_TRUE(d.Playable());
}

TEST_F(ModeRulesTest, BrokenLevelFilesSayWhyAndTheModeGoesOn) {
    struct Case {
        std::string name, text;
    };
    // The last three start with a good hint and a good first word, so what breaks them is their
    // third line.
    const std::vector<Case> cases{{"empty", ""},
                                  {"one word", "تلميح\nقمر\n"},
                                  {"latin letter", "تلميح\nقمر\nsun\n"},
                                  {"digit", "تلميح\nقمر\nشمس٣\n"},
                                  {"huge line", "تلميح\nقمر\n" + std::string(10 * 1024 * 1024, 'a') + "\n"}};
    for (auto& c : cases) {
        std::ofstream(content / "wordstack" / "p0_1.txt", std::ios::trunc) << c.text;
        // A fresh LevelData is needed in each round: a file is read on first use only, so the
        // result of the previous case would otherwise stay.
        manager->packInfos[0].LevelDatas[0] = LevelData{"wordstack/p0_1.txt", 1};
        qb::testing::LogCapture log;
        ASSERT_TRUE(manager->StartLevel(0, 0)) << c.name;  // the level opens and says why it cannot be played
        const LevelData& d = manager->packInfos[0].LevelDatas[0];
        EXPECT_FALSE(d.Playable()) << c.name;
        EXPECT_FALSE(d.error.empty()) << c.name;
        EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [](auto& l) {
            return l.find("cannot be played") != std::string::npos;
        })) << c.name;
    }
    manager->progress.LastCompletedLevel = 1;
    EXPECT_TRUE(manager->StartLevel(0, 1));
    EXPECT_TRUE(manager->packInfos[0].LevelDatas[1].Playable());
}

TEST_F(ModeRulesTest, HintsArePricedFromHintCoinAndChargedOnlyWhenTheBoardHints) {
    // The prices are 1, 1.5 and 2 times this value: 50, 75 and 100.
    CurrencyHandler::SetHintCoin(50);
    EXPECT_EQ(manager->HintPrice("shuffle"), 50);
    EXPECT_EQ(manager->HintPrice("letter"), 75);
    EXPECT_EQ(manager->HintPrice("tile"), 100);
    EXPECT_EQ(GameManager_::LevelReward(), 150);

    bool boardHints = true;
    std::vector<std::string> asked;
    // The return value decides about the charge: UseHint takes the coins only when the board
    // answers true.
    manager->performHint = [&](const std::string& id) {
        asked.push_back(id);
        return boardHints;
    };
    const int start = Coins();  // 300
    EXPECT_TRUE(manager->UseHint("letter"));
    EXPECT_EQ(Coins(), start - 75);
    boardHints = false;  // nothing left to hint: no charge
    EXPECT_FALSE(manager->UseHint("tile"));
    EXPECT_EQ(Coins(), start - 75);
    qb::testing::LogCapture log;
    EXPECT_FALSE(manager->UseHint("magic"));
    EXPECT_TRUE(log.Contains("[GameManager] There is no hint with the given hint id: magic"));
    boardHints = true;
    // 225 coins are left here; two tiles at 100 bring that to 25, too little for a third.
    EXPECT_TRUE(manager->UseHint("tile"));
    EXPECT_TRUE(manager->UseHint("tile"));   // 25 left
    EXPECT_FALSE(manager->UseHint("tile"));  // not affordable: the board is not even asked
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_EQ(Coins(), start - 275);
}

TEST_F(ModeRulesTest, EveryThirdExtraWordPaysAndTheCoinCheckGuardsIt) {
    ASSERT_TRUE(manager->StartLevel(0, 0));
    EXPECT_TRUE(manager->IsExtraWord("سمك"));
    EXPECT_TRUE(manager->IsExtraWord("قمر"));  // trimmed, carriage returns gone
    const int start = Coins();
    const int score = CurrencyHandler::GetUserWordStackScore();
    manager->ExtraWordFound("سمك");
    manager->ExtraWordFound("قمر");
    EXPECT_EQ(Coins(), start);
    // The counter goes up by one per word, not per letter: it is 2 after two words of three
    // letters. The third word reaches extraWordsAmount, which pays 15 coins and sets it back to 0.
    EXPECT_EQ(manager->progress.NumExtraWordLettersFound, 2);
    manager->ExtraWordFound("نجم");
    EXPECT_EQ(Coins(), start + 15);
    EXPECT_EQ(manager->progress.NumExtraWordLettersFound, 0);
    EXPECT_EQ(CurrencyHandler::GetUserWordStackScore(), score + 9);

    gdc->coinSeal = "edited";  // the balance no longer matches its seal
    ASSERT_TRUE(CurrencyHandler::Alert());
    const int edited = Coins();
    // While the seal does not match, the credit is refused and the balance stays as it is.
    EXPECT_FALSE(GameManager_::CreditCoins(150));
    EXPECT_EQ(Coins(), edited);
}

TEST_F(ModeRulesTest, TheRecordSurvivesARestartWithBoardHintsAndThemes) {
    SaveManager saver;
    SaveManager::instance = &saver;
    ThemeManager themes;
    themes.Themes = manager->settings.themes;
    saver.Register(manager.get());
    saver.Register(&themes);
    EXPECT_EQ(manager->progress.NumCoins, 40);  // first start
    // UnlockTheme lowers the amount passed by reference, so the result has to be put back into
    // progress: 40 - 30 = 10, the value expected after the restart.
    int coins = manager->progress.NumCoins;
    EXPECT_EQ(themes.UnlockTheme(1, coins), ThemeManager::Unlock::Unlocked);
    manager->progress.NumCoins = coins;
    manager->progress.LastCompletedLevel = 3;
    LevelSaveData& s = manager->GetLevelSaveData(4);
    s.foundLevelWords = {"عنب", "خوخ"};
    s.letterHints["تفاح"] = 1;
    s.boardData = BoardData{2, 2, {{"ت", "ف"}, {"", "ا"}}};
    saver.Save();
    SaveManager::instance = nullptr;

    RestartGame();
    GameManager_ again;
    again.Load(content);
    EXPECT_EQ(again.LastCompletedLevel(), 3);
    EXPECT_EQ(again.progress.NumCoins, 10);
    EXPECT_EQ(again.GetLevelSaveData(4).foundLevelWords, s.foundLevelWords);
    EXPECT_EQ(again.GetLevelSaveData(4).letterHints.at("تفاح"), 1);
    EXPECT_EQ(*again.GetLevelSaveData(4).boardData, *s.boardData);
    ThemeManager themes2;
    // The settings list the second theme as locked again; the stored record is what unlocks it and
    // makes it the active one.
    themes2.Themes = again.settings.themes;
    themes2.LoadSave(SaveManager::LoadSave("theme_manager"));
    EXPECT_EQ(themes2.ActiveThemeIndex, 1);
    EXPECT_FALSE(themes2.IsLocked(1));

    // With a record that does not parse or has the wrong shape, the manager begins as on a first
    // start: level 0 and 40 coins.
    for (const char* broken : {"", "not json", "[1,2]", R"({"game_manager": 7})"}) {
        CurrencyHandler::SetWordStackLevels(broken);
        GameManager_ fresh;
        fresh.Load(content);
        EXPECT_EQ(fresh.LastCompletedLevel(), 0) << broken;
        EXPECT_EQ(fresh.progress.NumCoins, 40) << broken;
    }
}

TEST_F(ModeRulesTest, LockedThemesAreBoughtWithTheModesCoinsOnly) {
    ThemeManager themes;
    themes.Themes = manager->settings.themes;
    EXPECT_EQ(themes.ChooseTheme(1), ThemeManager::Choice::NeedsUnlock);
    int coins = 20;
    // A refused unlock takes nothing and keeps the active theme; with exactly the price of 30 it
    // succeeds and leaves 0.
    EXPECT_EQ(themes.UnlockTheme(1, coins), ThemeManager::Unlock::NotEnoughCoins);
    EXPECT_EQ(coins, 20);
    EXPECT_EQ(themes.ActiveThemeIndex, 0);
    const int gameCoins = Coins();
    coins = 30;
    EXPECT_EQ(themes.UnlockTheme(1, coins), ThemeManager::Unlock::Unlocked);
    EXPECT_EQ(coins, 0);
    EXPECT_EQ(Coins(), gameCoins);
    EXPECT_EQ(themes.ChooseTheme(0), ThemeManager::Choice::Activated);
    EXPECT_EQ(themes.ChooseTheme(1), ThemeManager::Choice::Activated);
}

TEST_F(ModeRulesTest, TheRecordIsWrittenOnPauseResumeQuitAndLeavingTheScene) {
    Engine engine(EngineOptions{.assetsDir = content, .dataDir = dir.path(), .createDisplay = false});
    engine.scenes().Register(0, "Test", [](Scene&) {});
    engine.scenes().LoadScene(0);
    engine.Frame();
    GameObject* obj = engine.CreateObject("WordStack");
    obj->AddComponent<SaveManager>();
    auto* m = obj->AddComponent<GameManager_>();
    engine.Frame();
    // Reads the store and not the object in memory; -1 would mean that no level was recorded.
    auto stored = [] { return SaveManager::LoadSave("game_manager").value("last_level_completed", -1); };
    int n = 0;
    // The level differs at each step, so a record left by the step before cannot pass. Destroying
    // the object comes last, since m is not valid after it.
    for (auto send : std::vector<std::function<void()>>{[&] { engine.SendApplicationPause(true); },
                                                        [&] { engine.SendApplicationPause(false); },
                                                        [&] { engine.SendApplicationQuit(); },
                                                        [&] {
                                                            engine.Destroy(obj);
                                                            engine.Frame();
                                                        }}) {
        m->progress.LastCompletedLevel = ++n;
        send();
        EXPECT_EQ(stored(), n);
    }
}

}  // namespace
}  // namespace qb::wordstack
