/*
 * Moves a won game between data folders through an exported file, using the real binary for every
 * step, and compares progress reports to see what arrived. Import is tried both from the command
 * line and by dropping the file on the running game, where the player can say no. The second half
 * feeds in damaged or unsuitable files, which must leave the receiving game as it was. Each test
 * works in a folder of its own, with named subfolders standing for separate machines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "GameScripts.h"
#include "platform/Sha256.h"

namespace {

namespace fs = std::filesystem;
using qb::test::GameRun;
using qb::test::RunGameBinary;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class ProgressTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qb-transfer-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Starts with a space, so it can be appended directly to the other arguments.
    std::string Data(const std::string& name) { return " --data-dir '" + (dir / name).string() + "'"; }
    std::string Path(const std::string& name) { return "'" + (dir / name).string() + "'"; }
    // Parsing with exceptions off turns an unreadable report into a discarded value instead of
    // throwing here.
    nlohmann::json Progress(const std::string& data) {
        return nlohmann::json::parse(RunGameBinary("--print-progress" + Data(data)).out, nullptr, false);
    }
    // Plays level 1 to its win on a fresh data folder.
    void WinFirstLevel(const std::string& data) {
        const auto level = qb::test::ShippedLevel(0);
        const auto wheel = qb::WordText::Letters(level.word);
        std::string script = "wait 90\n";
        // Drags the answers alone, without hints or extra words, so winning is the only progress
        // made.
        for (const std::string& a : level.AnswerList()) script += qb::test::DragLine(wheel, a) + "wait 40\n";
        script += "wait 3s\n";
        Write(dir / "win.txt", script);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(RunGameBinary("--headless --scene 2 --level 1 --script " + Path("win.txt") + Data(data)).status, 0);
    }
    fs::path dir;
};

TEST_F(ProgressTransferTest, ExportedProgressMovesToAnotherFolderAndTheReplacedOneIsKept) {
    WinFirstLevel("a");
    const auto before = Progress("a");
    // Makes sure there is a win to move; otherwise the later comparisons could pass on two new
    // games.
    ASSERT_EQ(before["lastLevelCompleted"], 1);
    ASSERT_EQ(RunGameBinary("--export-progress " + Path("p.qbprogress") + Data("a")).status, 0);

    // Another machine with a game of its own, imported by the command line...
    ASSERT_EQ(RunGameBinary("--headless --frames 2" + Data("b")).status, 0);
    ASSERT_EQ(RunGameBinary("--import-progress " + Path("p.qbprogress") + Data("b")).status, 0);
    auto after = Progress("b");
    EXPECT_EQ(after["coins"], before["coins"]);
    EXPECT_EQ(after["lastLevelCompleted"], 1);
    EXPECT_EQ(after["levels"][0]["stars"], before["levels"][0]["stars"]);
    ASSERT_TRUE(fs::is_directory(dir / "b" / "replaced"));
    // One entry, for the one game that the import pushed aside.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "b" / "replaced"), fs::directory_iterator()), 1);

    // ...or dropped on the window and agreed to; saying no changes nothing.
    ASSERT_EQ(RunGameBinary("--headless --frames 2" + Data("c")).status, 0);
    // The path stands bare here because the game's script reads it, not the shell, so Path() with
    // its quotes is not used.
    Write(dir / "no.txt",
          "wait 30\ndrop " + (dir / "p.qbprogress").string() + "\nwaitfor ButtonNo\ntap ButtonNo\nwait 30\n");
    ASSERT_EQ(RunGameBinary("--headless --script " + Path("no.txt") + Data("c")).status, 0);
    // Still 0, as in a new game, although the file offered holds a win.
    EXPECT_EQ(Progress("c")["lastLevelCompleted"], 0);
    // Goes on to folder c, which the refusal left untouched, so the same game now accepts the same
    // file.
    Write(dir / "yes.txt", "wait 30\ndrop " + (dir / "p.qbprogress").string() +
                               "\nwaitfor ButtonYes\ntap ButtonYes\nwaitfor ButtonOk\n"
                               "tap ButtonOk\nwait 60\n");
    ASSERT_EQ(RunGameBinary("--headless --script " + Path("yes.txt") + Data("c")).status, 0);
    EXPECT_EQ(Progress("c")["lastLevelCompleted"], 1);
    EXPECT_EQ(Progress("c")["coins"], before["coins"]);
}

TEST_F(ProgressTransferTest, DamagedForeignOrNewerFilesAreRefusedAndNothingChanges) {
    WinFirstLevel("a");
    ASSERT_EQ(RunGameBinary("--export-progress " + Path("p.qbprogress") + Data("a")).status, 0);
    const std::string good = Slurp(dir / "p.qbprogress");
    // The hash covers the text without its own field, so the old one is erased first. nlohmann
    // keeps object keys sorted, which makes the dump repeatable. A file sealed this way passes the
    // hash check, so it has to be refused for what is in it.
    auto resealed = [](nlohmann::json j) {
        j.erase("sha256");
        j["sha256"] = qb::Sha256::HexDigest(j.dump());
        return j.dump();
    };
    auto j = nlohmann::json::parse(good);
    std::string flipped = good;
    // The quoted name takes 10 characters and the colon and opening quote 2 more, so 20 lands
    // inside the value. Flipping the lowest bit turns a B into a C, for example: still valid JSON,
    // but no longer matching its hash.
    flipped[flipped.find("\"saveFile\"") + 20] ^= 1;
    auto newer = j, badSave = j, badRow = j;
    newer["version"] = 99;
    badSave["saveFile"] = "AAAA";
    // The row says int but carries text, so only a check of the value against its type can catch
    // it.
    badRow["stores"]["plain"]["x"] = {{"type", "int"}, {"value", "not a number"}};
    // The first four are used as they are; the last three are sealed again, so that the hash is
    // not what stops them.
    const std::pair<const char*, std::string> cases[] = {
        {"a flipped byte", flipped},
        {"another game's file", R"({"format":"something-else","version":1})"},
        {"not JSON", std::string(5000, '\x01')},
        {"empty", ""},
        {"a newer game's file", resealed(newer)},
        {"a broken save inside", resealed(badSave)},
        {"a row of the wrong type", resealed(badRow)},
    };
    ASSERT_EQ(RunGameBinary("--headless --frames 2" + Data("b")).status, 0);
    // Taken once, since all the cases import into the same folder and none may change it.
    const auto before = Progress("b");
    for (const auto& [what, text] : cases) {
        // Opening the stream empties the file, so nothing of a longer case before it is left
        // behind.
        Write(dir / "x.qbprogress", text);
        GameRun r = RunGameBinary("--import-progress " + Path("x.qbprogress") + Data("b"), true);
        EXPECT_EQ(r.status, 1) << what;
        EXPECT_NE(r.out.find("not imported"), std::string::npos) << what << ": " << r.out;
        EXPECT_EQ(Progress("b"), before) << what;
    }
    // A successful import creates this folder, so its absence after seven refusals shows that none
    // got as far as setting the old game aside.
    EXPECT_FALSE(fs::exists(dir / "b" / "replaced"));
}

}  // namespace
