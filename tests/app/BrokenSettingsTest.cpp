// Settings that cannot seal the player's stores stop the game before it writes anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameScripts.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

// A single good run fills the data folder, then every case pairs that same folder with a fresh
// assets copy whose settings.json is broken in one way. Both the game and the progress report must
// refuse, and since the folder is never reset between cases, its listing is held against one
// baseline throughout.
TEST(BrokenSettings, StopTheGameAndTheReportWithAReasonAndTouchNothing) {
    const fs::path root = fs::temp_directory_path() / ("qb-settings-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path data = root / "data";
    const std::string dataArg = " --data-dir '" + data.string() + "'";
    // Runs on the default assets, so it has to succeed and leave real stores behind; with an empty
    // folder the later comparisons would prove little.
    ASSERT_EQ(test::RunGameBinary("--headless --frames 3" + dataArg).status, 0);
    // Taken before the first listing, so files that the report itself may touch are already part
    // of the baseline.
    const std::string before = test::RunGameBinary("--print-progress" + dataArg).out;
    // Gives one line per entry: a folder as its name and a slash, a file as name:size:time. The
    // write time is included so that a file rewritten with the same bytes still makes the text
    // differ.
    auto stamp = [&] {
        std::string s;
        for (auto& e : fs::directory_iterator(data))
            s += e.is_directory() ? e.path().filename().string() + "/\n"
                                  : e.path().filename().string() + ":" + std::to_string(fs::file_size(e.path())) + ":" +
                                        std::to_string(fs::last_write_time(e.path()).time_since_epoch().count()) + "\n";
        return s;
    };
    const std::string files = stamp();

    // The reason is a piece of text looked for in the game's output, so each case must fail for
    // its own cause and not just fail. The last count, 2000000000, still fits a 32-bit int (at
    // most 2147483647), so it reaches the program as a proper number and not as an overflow.
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file; "/": a folder in its place
        const char* reason;
    } cases[] = {
        {"missing", nullptr, "missing"},
        {"folder", "/", "not a file"},
        {"unparsable", "{\"prefs\": ", "not a JSON object"},
        {"wrong types", "{\"prefs\": {\"cipherSalt\": 5}}", "prefs.cipherSalt"},
        {"no seal key",
         "{\"prefs\": {\"cipherSalt\": \"P2LJVQwkNRrNQoUs2Jp1Dg==\", \"cipherIterations\": 1000, \"storePassword\": "
         "\"x\"}}",
         "prefs.coinSealKey"},
        {"endless key stretching",
         "{\"prefs\": {\"cipherSalt\": \"P2LJVQwkNRrNQoUs2Jp1Dg==\", \"cipherIterations\": 2000000000, "
         "\"storePassword\": \"x\", \"coinSealKey\": \"y\"}}",
         "cipherIterations"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path assets = root / "assets";
        // Needed before each copy: fs::copy without an overwrite option throws on files that are
        // already there, and the folder case leaves a directory named settings.json.
        fs::remove_all(assets);
        fs::create_directories(assets);
        fs::copy(fs::path(QB_SOURCE_ASSETS), assets, fs::copy_options::recursive);
        fs::remove(assets / "settings.json");
        // The null check comes first because building a std::string from a null pointer is
        // undefined. For the missing case neither branch runs, and the file stays removed.
        if (c.text && std::string(c.text) == "/")
            fs::create_directories(assets / "settings.json");
        else if (c.text)
            std::ofstream(assets / "settings.json") << c.text;
        const std::string assetsArg = " --assets-dir '" + assets.string() + "'";
        test::GameRun game = test::RunGameBinary("--headless --frames 3" + assetsArg + dataArg, true);
        // The game must end with exactly 2, while the report only has to end with something other
        // than 0.
        EXPECT_EQ(game.status, 2);
        EXPECT_NE(game.out.find(c.reason), std::string::npos) << game.out;
        test::GameRun report = test::RunGameBinary("--print-progress" + assetsArg + dataArg, true);
        EXPECT_NE(report.status, 0);
        EXPECT_EQ(stamp(), files) << "nothing in the data folder changed";
    }
    // With good settings again, the stores must still open and read as they did at the start. This
    // runs after the last listing, so its own file access cannot disturb the comparison.
    EXPECT_EQ(test::RunGameBinary("--print-progress" + dataArg).out, before);
    fs::remove_all(root);
}

}  // namespace
}  // namespace qb

#include "platform/FolderLock.h"

namespace qb {
namespace {

// The test process itself plays the first copy by holding the lock, and the game it starts is the
// second.
TEST(SecondCopy, OnTheSameDataFolderSaysTheGameIsRunningAndWritesNothing) {
    const fs::path data = fs::temp_directory_path() / ("qb-lock-" + std::to_string(::getpid()));
    fs::remove_all(data);
    // Made by hand and empty, so anything counted in it later comes from the lock or from the
    // second copy.
    fs::create_directories(data);
    {
        // The inner braces set the lock's lifetime: it has to be released before the last run,
        // which expects to get in.
        FolderLock first(data);
        ASSERT_EQ(first.result(), FolderLock::Result::Locked);
        test::GameRun second = test::RunGameBinary("--headless --frames 3 --data-dir '" + data.string() + "'", true);
        // A status of its own: bad settings give 2 and a bad script gives 1 in the other tests
        // here.
        EXPECT_EQ(second.status, 4);
        EXPECT_NE(second.out.find("already running"), std::string::npos) << second.out;
        EXPECT_NE(second.out.find("اللعبة تعمل بالفعل"), std::string::npos);
        std::size_t files = 0;
        // Counts directory entries without using them. A store or log written by the refused copy
        // would make it 2 or more.
        for ([[maybe_unused]] auto& e : fs::directory_iterator(data)) ++files;
        EXPECT_EQ(files, 1u) << "only the lock itself";
    }
    // The same command that ended with 4 now ends with 0, so whatever the lock left in the folder
    // does not keep the next game out.
    EXPECT_EQ(test::RunGameBinary("--headless --frames 3 --data-dir '" + data.string() + "'").status, 0)
        << "the lock goes with its holder";
    fs::remove_all(data);
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

TEST(BadScripts, AreRefusedWithAReasonInsteadOfHangingOrRunningOutOfMemory) {
    const fs::path dir = fs::temp_directory_path() / ("qb-badscript-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "a-folder");
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    // Builds a line of 5000 points, five times the limit of 1000 and about 30,000 characters long.
    std::string longDrag = "drag";
    for (int i = 0; i < 5000; ++i) longDrag += " 10,10";
    // A trailing s makes the number seconds, otherwise it counts frames. So "nans" is read as nan
    // seconds and "nan" as nan frames, and each has to be refused with the message for its own
    // unit.
    const std::pair<std::string, std::string> cases[] = {
        {"wait 1000000000\n", "bad number of frames"}, {"wait nans\n", "bad number of seconds"},
        {"wait nan\n", "bad number of frames"},        {"wait -5\n", "bad number of frames"},
        {"wait 1e30s\n", "bad number of seconds"},     {longDrag + "\n", "at most 1000 points"},
    };
    int n = 0;
    for (const auto& [text, reason] : cases) {
        // Cut to 40 characters, or the long drag line would fill the failure message.
        SCOPED_TRACE(text.substr(0, 40));
        const fs::path script = dir / ("s" + std::to_string(n++) + ".txt");
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the game opens it.
        std::ofstream(script) << text;
        test::GameRun r = test::RunGameBinary("--headless --script '" + script.string() + "'" + data, true);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find(reason), std::string::npos) << r.out;
    }
    // A path that cannot be read as a script gives 2, while a script with a bad step gives 1.
    test::GameRun folder =
        test::RunGameBinary("--headless --script '" + (dir / "a-folder").string() + "'" + data, true);
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.out.find("not a readable file"), std::string::npos) << folder.out;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

TEST(FailingSaves, TellThePlayerOnceAndTheLogStaysQuiet) {
    const fs::path dir = fs::temp_directory_path() / ("qb-nosave-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path data = dir / "data";
    const std::string dataArg = " --data-dir '" + data.string() + "'";
    // This run goes before the path is blocked, so there is already a good save when writing
    // starts to fail.
    ASSERT_EQ(test::RunGameBinary("--headless --scene 2 --frames 3" + dataArg).status, 0);
    // The save file's temporary name taken by a folder: every write of the file fails.
    fs::create_directories(data / "jsadhjfsdf.dat.tmp" / "x");
    // Two hints give two changes to save. The note has to be up 30 frames after the first and gone
    // seven seconds after the second.
    std::ofstream(dir / "play.txt") << "wait 90\ntap ButtonHint\nwait 30\nexpect SaveTroubleNote\n"
                                       "tap ButtonHint\nwait 7s\nexpect-not SaveTroubleNote\n";
    test::GameRun r =
        test::RunGameBinary("--headless --scene 2 --script '" + (dir / "play.txt").string() + "'" + dataArg, true);
    EXPECT_EQ(r.status, 0) << r.out;
    // Each search resumes one character past the last hit, so every occurrence counts; two hints
    // must still give one message.
    std::size_t told = 0;
    for (std::size_t at = r.out.find("Progress cannot be saved"); at != std::string::npos;
         at = r.out.find("Progress cannot be saved", at + 1))
        ++told;
    EXPECT_EQ(told, 1u) << r.out;
    // The script runs for well over 120 frames, so even one line per frame would go far past 40.
    EXPECT_LT(std::count(r.out.begin(), r.out.end(), '\n'), 40) << "no lines per frame";
    // The backup took what the file could not: both hints are kept.
    fs::remove_all(data / "jsadhjfsdf.dat.tmp");
    test::GameRun report = test::RunGameBinary("--print-progress" + dataArg);
    // A new player has 300 coins and a hint costs 50, so two kept hints leave 200; a lost one
    // would show 250.
    EXPECT_NE(report.out.find("\"coins\": 200"), std::string::npos) << report.out.substr(0, 300);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qb

#include <cmath>
#include <limits>

#include "platform/AtomicFile.h"
#include "progress/GameDataFile.h"

namespace qb {
namespace {

// A save file edited by hand to values no play reaches (with its checksum fixed up): the game
// starts, plays and saves, and the report reads it, with every value back in range.
TEST(EditedSaves, WithValuesNoPlayReachesNeitherCrashNorLockTheGame) {
    const fs::path dir = fs::temp_directory_path() / ("qb-edited-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path data = dir / "data";
    const std::string dataArg = " --data-dir '" + data.string() + "'";
    ASSERT_EQ(test::RunGameBinary("--headless --scene 2 --frames 3" + dataArg).status, 0);
    const fs::path file = GameDataFile::PathIn(data);
    std::vector<std::uint8_t> bytes;
    // Asserts, not expects, here and below: the record is dereferenced next, so the test cannot go
    // on without it.
    ASSERT_EQ(AtomicFile::Read(file, bytes), AtomicFile::ReadStatus::Ok);
    auto rec = GameDataFile::Decode(bytes);
    ASSERT_TRUE(rec);
    // The largest int, so code that adds even 1 to an unchecked value overflows.
    constexpr int kBig = std::numeric_limits<int>::max();
    rec->data.levelsNumber(kBig);
    rec->data.currentLevel(kBig);
    rec->data.coins(kBig);  // the seal no longer fits
    // NaN compares false with every number, so a check such as "greater than the limit" lets it
    // through.
    rec->data.playerIncurrentLevelScore(std::nanf(""));
    rec->data.levelScore({std::numeric_limits<float>::infinity(), -5.f});
    // The negated maximum still fits an int, which reaches one lower, so the test itself does not
    // overflow.
    rec->data.lastLevelCompletedNumber(-kBig);
    rec->generation += 1000;  // newer than the backup
    // Encoding the changed record keeps the file well formed, so the game has to cope with the
    // values and not with damage.
    ASSERT_TRUE(AtomicFile::Write(file, GameDataFile::Encode(*rec)));

    std::ofstream(dir / "play.txt") << "wait 90\ntap ButtonHint\nwait 30\nkey escape\nwait 30\n";
    test::GameRun play =
        test::RunGameBinary("--headless --scene 2 --script '" + (dir / "play.txt").string() + "'" + dataArg, true);
    EXPECT_EQ(play.status, 0) << play.out.substr(0, 2000);
    EXPECT_EQ(test::RunGameBinary("--headless --scene 1 --frames 30" + dataArg).status, 0) << "the map opens too";
    test::GameRun report = test::RunGameBinary("--print-progress" + dataArg);
    ASSERT_EQ(report.status, 0);
    auto j = nlohmann::json::parse(report.out);
    // Both limits lie far below 2147483647, so a value passed through unchanged fails.
    EXPECT_LE(j["levelsNumber"].get<int>(), 100000);
    EXPECT_LE(j["playerLevel"].get<int>(), 1000000);
    EXPECT_GE(j["lastLevelCompleted"].get<int>(), 0);
    // nlohmann writes NaN and infinity as null, on which get<double>() throws, so such a score
    // fails here either way.
    EXPECT_TRUE(std::isfinite(j["totalScore"].get<double>()));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qb
