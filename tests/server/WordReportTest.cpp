// Reporting a word as a player does: from the meaning window of a found answer, offline first
// (kept in the data folder), then sent when the game's server answers, where the editors' listing
// shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameScripts.h"
#include "ServerFixture.h"
#include "ServerProcess.h"
#include "game/WordText.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(WordReportEndToEnd, AReportMadeOfflineReachesTheServerLater) {
    const fs::path dir = qbtest::TempDir("report");
    const fs::path data = dir / "data";
    GameLevel level = test::ShippedLevel(0);
    auto wheel = WordText::Letters(level.TrimmedWord());
    const std::string answer = level.AnswerList().front();
    std::ofstream(dir / "report.txt") << "wait 60\n"
                                      << test::DragLine(wheel, answer) << "wait 90\ntap LineWord_0\nwait 30\n"
                                      << "tap ButtonReportWord\nwaitfor ButtonNotAWord\ntap ButtonNotAWord\nwait 30\n";
    // No server: the report waits in the data folder.
    auto run = test::RunGameBinary("--headless --scene 2 --level 1 --server http://127.0.0.1:9 --script '" +
                                       (dir / "report.txt").string() + "' --data-dir '" + data.string() + "'",
                                   true);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string pending = Slurp(data / "word-reports.json");
    EXPECT_NE(pending.find(answer), std::string::npos) << pending;

    // The next start with the server up sends it, and the file empties.
    qbtest::ServerProcess server((dir / "server").string());
    ASSERT_GT(server.port, 0);
    run = test::RunGameBinary(
        "--headless --frames 240 --scene 1 --server " + server.Url() + " --data-dir '" + data.string() + "'", true);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Slurp(data / "word-reports.json"), "[]");
    std::string cmd =
        std::string("'") + QB_SERVER_BINARY + "' --data-dir '" + (dir / "server").string() + "' --list-reports";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    EXPECT_NE(out.find(answer), std::string::npos) << out;
    EXPECT_NE(out.find("not_a_word"), std::string::npos) << out;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qb
