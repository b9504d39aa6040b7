// The real game against the real server, driven by scripts like a player: the leaderboard shows
// the player's row with the score it earned, and an unreachable, stalling or captive-portal
// server leaves the game offline with its Arabic message instead of hanging.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "GameScripts.h"
#include "ServerFixture.h"
#include "ServerProcess.h"
#include "game/WordText.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

struct Sandbox {
    Sandbox() : dir(qbtest::TempDir("online")) {}
    ~Sandbox() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Script(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    std::string Data() const { return "--data-dir '" + (dir / "data").string() + "'"; }
    fs::path dir;
};

TEST(OnlineEndToEnd, PlayerWinsALevelAndFindsItsRowOnTheLeaderboard) {
    Sandbox box;
    qbtest::ServerProcess server((box.dir / "server").string());
    ASSERT_GT(server.port, 0);

    GameLevel level = test::ShippedLevel(0);
    auto wheel = WordText::Letters(level.TrimmedWord());
    std::ostringstream script;
    script << "wait 30\n";
    int letters = 0;
    for (auto& a : level.AnswerList()) {
        script << test::DragLine(wheel, a) << "wait 20\n";
        letters += WordText::Length(a);
    }
    script << "waitfor WinDialog\nwait 5s\ntap ButtonNext\nwait 3s\n"
           << "waitfor LevelInfo\nwait 1s\ntap LevelInfo/ButtonClose\nwait 1s\ntap ButtonLeaderboard\nwaitfor "
              "Row_Me\nexpect LeaderBoardDialog\n"
           << "expect-not TableMessage\n";
    auto run = test::RunGameBinary("--headless --scene 2 --server " + server.Url() + " --script '" +
                                       box.Script("play.txt", script.str()) + "' " + box.Data(),
                                   true);
    ASSERT_EQ(run.status, 0) << run.out;

    httplib::Client c("127.0.0.1", server.port);
    auto lb = nlohmann::json::parse(c.Get("/api/leaderboard")->body);
    ASSERT_EQ(lb["top"].size(), 1u);
    EXPECT_EQ(lb["top"][0]["score"], letters) << "the level's score was posted";

    // A second visit signs in with the stored account instead of registering again.
    run = test::RunGameBinary("--headless --scene 1 --server " + server.Url() + " --script '" +
                                  box.Script("again.txt", "wait 30\ntap ButtonMapLeague\nwaitfor Row_Me\n") + "' " +
                                  box.Data(),
                              true);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(nlohmann::json::parse(c.Get("/api/leaderboard")->body)["players"], 1);

    // The league from the first screen the game opens asks the same server.
    run = test::RunGameBinary("--headless --server " + server.Url() + " --script '" +
                                  box.Script("home.txt", "wait 30\ntap ButtonLeague\nwaitfor Row_Me\n") + "' " +
                                  box.Data(),
                              true);
    EXPECT_EQ(run.status, 0) << run.out;
}

TEST(OnlineEndToEnd, DailyMissionFromTheLobbyThroughTheExamToThePrizeAndTheMap) {
    Sandbox box;
    qbtest::ServerProcess server((box.dir / "server").string());
    ASSERT_GT(server.port, 0);
    httplib::Client c("127.0.0.1", server.port);
    auto exam = nlohmann::json::parse(c.Get("/api/daily")->body);
    ASSERT_EQ(exam["levels"].size(), 3u);

    int letters = 0;
    std::ostringstream play;
    for (int lv : exam["levels"]) {
        GameLevel level = test::ShippedLevel(lv);
        auto wheel = WordText::Letters(level.TrimmedWord());
        for (auto& a : level.AnswerList()) {
            play << test::DragLine(wheel, a) << "wait 20\n";
            letters += WordText::Length(a);
        }
        play << "wait 2s\n";
    }
    // Three players finished the same exam earlier and faster: the player comes fourth.
    for (int i = 0; i < 3; ++i) {
        qbtest::ApiPlayer p = qbtest::Register(c);
        auto r = c.Post("/api/daily/result", p.Auth(),
                        nlohmann::json{{"exam", exam["exam"]}, {"score", letters}, {"seconds", i + 1}}.dump(),
                        "application/json");
        ASSERT_TRUE(r && r->status == 201);
    }

    // The lobby shows the day's table without the player; the prize screen shows it with the
    // player's own row below the first three places.
    std::ostringstream script;
    script << "wait 30\ntap ButtonDailyMission\nwaitfor ButtonEnterExam\nwaitfor DailyRow_3\nexpect-not DailyRow_Me\n"
           << "wait 60\ntap ButtonEnterExam\nwaitfor AnswersCard\nwait 30\n"
           << play.str() << "waitfor PrizeScreen\nwaitfor DailyRow_Me\nexpect DailyRow_3\nexpect-not DailyRow_4\n"
           << "wait 1s\ntap GenieLamp_2\nwaitfor GenieLampShow\nexpect-not GenieLamp_0\n"
           << "waitfor ButtonLeaderboard\n";
    auto run = test::RunGameBinary("--headless --server " + server.Url() + " --script '" +
                                       box.Script("exam.txt", script.str()) + "' " + box.Data(),
                                   true);
    ASSERT_EQ(run.status, 0) << run.out;

    auto table = nlohmann::json::parse(c.Get("/api/daily/table")->body);
    ASSERT_EQ(table["rows"].size(), 4u);
    EXPECT_EQ(table["rows"][3]["score"], letters) << "the whole exam was played and posted once";
    auto progress = nlohmann::json::parse(test::RunGameBinary("--print-progress " + box.Data()).out);
    EXPECT_EQ(progress["unlockedLevel"], 1) << "the exam's levels leave the map's progress alone";
}

// A server that answers every address with its own page (a captive portal), one that accepts
// connections and never answers, and an address where nothing listens.
class OfflineTest : public testing::TestWithParam<const char*> {};

TEST_P(OfflineTest, OnlineFeaturesSayTheyAreOfflineWithoutHanging) {
    Sandbox box;
    std::string kind = GetParam();
    httplib::Server portal;
    int stallFd = -1;
    std::thread portalThread;
    int port = 0;
    if (kind == std::string("portal")) {
        portal.Get(".*", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("<html><body>Sign in to the hotel network</body></html>", "text/html");
        });
        portal.Post(".*", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("<html><body>Sign in to the hotel network</body></html>", "text/html");
        });
        port = portal.bind_to_any_port("127.0.0.1");
        portalThread = std::thread([&] { portal.listen_after_bind(); });
    } else if (kind == std::string("stalling")) {
        stallFd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(stallFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(stallFd, 16);
        socklen_t len = sizeof a;
        getsockname(stallFd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    } else {
        port = qbtest::FreePort();
    }
    std::string server = "--server http://127.0.0.1:" + std::to_string(port) + " --net-timeout 1 ";

    // Home: the league button ends in the no-connection window. Map: the leaderboard says so.
    auto home = test::RunGameBinary(
        "--headless " + server + "--script '" +
            box.Script("home.txt", "wait 30\ntap ButtonLeague\nwaitfor NetworkError\nwait 20\n") + "' " + box.Data(),
        true);
    EXPECT_EQ(home.status, 0) << home.out;
    auto map = test::RunGameBinary(
        "--headless --scene 1 " + server + "--script '" +
            box.Script("map.txt", "wait 30\ntap ButtonLeaderboard\nwaitfor TableMessage\nexpect-not Row_Me\n") + "' " +
            box.Data(),
        true);
    EXPECT_EQ(map.status, 0) << map.out;

    // The daily mission's lobby keeps its veil and shows the no-connection window.
    auto lobby = test::RunGameBinary(
        "--headless " + server + "--script '" +
            box.Script("lobby.txt",
                       "wait 30\ntap ButtonDailyMission\nwaitfor NetworkError\nexpect LoadingPanel\n"
                       "expect-not AnswersCard\nwaitfor DailyTableMessage\nexpect-not DailyRow_1\n") +
            "' " + box.Data(),
        true);
    EXPECT_EQ(lobby.status, 0) << lobby.out;

    if (portalThread.joinable()) {
        portal.stop();
        portalThread.join();
    }
    if (stallFd >= 0) close(stallFd);
}

INSTANTIATE_TEST_SUITE_P(Servers, OfflineTest, testing::Values("portal", "stalling", "unreachable"));

}  // namespace
}  // namespace qb
