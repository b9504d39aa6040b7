/*
 * Starts the built game as a separate process and judges it from outside, by its exit status, its
 * printed text and the PNG files it writes. A fixture gives every test an empty folder for game
 * data, scripts and pictures and removes it afterwards. Status 2 stands for a command line that is
 * refused and 1 for a script that fails, and the tests keep the two apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameScripts.h"

namespace {

namespace fs = std::filesystem;
using qb::test::GameRun;

// Runs the real game binary headless and collects its standard output.
GameRun Game(const std::string& args) { return qb::test::RunGameBinary(args); }

// Binary mode keeps PNG bytes unchanged. A file that cannot be opened gives an empty string, not
// an error, so callers check the size.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class GameBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name is added to the process id because tests run in one process would
        // otherwise share a folder.
        dir = fs::temp_directory_path() / ("qb-bin-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Quoted for the shell and without a leading space, so callers add one. Another name gives a
    // second, separate game.
    std::string Data(const std::string& name = "data") { return "--data-dir '" + (dir / name).string() + "'"; }
    fs::path dir;
};

TEST_F(GameBinaryTest, CommandLineAnswersAndRefuses) {
    GameRun help = Game("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--screenshot"), std::string::npos);
    GameRun version = Game("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.out.find("Quillet Blitz"), std::string::npos);
    EXPECT_EQ(Game("--frames").status, 2);
    EXPECT_EQ(Game("--frames many").status, 2);
    EXPECT_EQ(Game("--bogus").status, 2);
    EXPECT_EQ(Game("--headless --scene 99 " + Data()).status, 2);
    EXPECT_EQ(Game("--headless --script '" + (dir / "missing.txt").string() + "' " + Data()).status, 2);
}

TEST_F(GameBinaryTest, HeadlessScreenshotsAreTheSameEveryRun) {
    for (const char* name : {"a.png", "b.png"}) {
        // Both runs must start as a fresh install; otherwise the second would open the first one's
        // save and could draw something else.
        fs::remove_all(dir / "data");
        GameRun r = Game("--headless --frames 40 --scene 2 --screenshot '" + (dir / name).string() + "' " + Data());
        ASSERT_EQ(r.status, 0);
    }
    std::string a = Slurp(dir / "a.png"), b = Slurp(dir / "b.png");
    // Two missing pictures would compare equal as empty strings, so the size is asserted first.
    ASSERT_GT(a.size(), 1000u);
    EXPECT_EQ(a.substr(1, 3), "PNG");
    EXPECT_EQ(a, b);
}

TEST_F(GameBinaryTest, ScriptDrivesTheGameAndAFailingStepFailsTheRun) {
    std::ofstream(dir / "ok.txt") << "wait 5\ntap ButtonPlay\nwait 40\nexpect-not ButtonPlay\n";
    EXPECT_EQ(Game("--headless --script '" + (dir / "ok.txt").string() + "' " + Data()).status, 0);
    std::ofstream(dir / "bad.txt") << "tap NoSuchButton\n";
    // A folder of its own, so progress from the passing script cannot affect this run.
    EXPECT_EQ(Game("--headless --script '" + (dir / "bad.txt").string() + "' " + Data("d2")).status, 1);
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::string& png) {
    if (png.size() < 24) return {0, 0};
    // Reads four bytes, highest first: 00 00 02 1C gives 2 * 256 + 28 = 540.
    auto be = [&](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    // The width follows the 8-byte signature and the 8 bytes of chunk length and type, hence 16;
    // the height comes 4 bytes later.
    return {be(16), be(20)};
}

TEST_F(GameBinaryTest, AScriptResizesTheHeadlessScreen) {
    const fs::path tall = dir / "tall.png", wide = dir / "wide.png", back = dir / "back.png";
    // Each resize is followed by two frames before the picture, and the last one returns to the
    // starting size.
    std::ofstream(dir / "turn.txt") << "wait 30\nscreenshot " << tall.string()
                                    << "\nresize 960 540\nwait 2\nscreenshot " << wide.string()
                                    << "\nresize 540 960\nwait 2\nscreenshot " << back.string() << "\n";
    ASSERT_EQ(Game("--headless --scene 2 --script '" + (dir / "turn.txt").string() + "' " + Data()).status, 0);
    EXPECT_EQ(PngSize(Slurp(tall)), (std::pair{540, 960}));
    EXPECT_EQ(PngSize(Slurp(wide)), (std::pair{960, 540}));
    EXPECT_EQ(PngSize(Slurp(back)), (std::pair{540, 960}));
    // In turn a zero width, no height, a word for a number and a size that is too large.
    for (const char* bad : {"resize 0 540", "resize 960", "resize wide 540", "resize 9000 540"}) {
        std::ofstream(dir / "bad.txt") << bad << "\n";
        EXPECT_EQ(Game("--headless --script '" + (dir / "bad.txt").string() + "' " + Data()).status, 1) << bad;
    }
}

TEST_F(GameBinaryTest, PrintProgressReportsAFreshInstall) {
    ASSERT_EQ(Game("--headless --frames 5 " + Data()).status, 0);
    GameRun r = Game("--print-progress " + Data());
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"coins\""), std::string::npos);
    EXPECT_NE(r.out.find("\"levels\""), std::string::npos);
}

}  // namespace
