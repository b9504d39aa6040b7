#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "GameScripts.h"
#include "server/ServerProcess.h"

namespace qb::test {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int Coins(const fs::path& data) {
    auto r = RunGameBinary("--print-progress --data-dir '" + data.string() + "'");
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    return j.is_object() ? j.value("coins", -1) : -1;
}

// One player invites another through the game's server: the invited player enters the code in
// the invitation window before registering, and the inviter collects the prize once.
TEST(ReferralEndToEnd, AFriendWhoJoinsWithTheCodePaysTheInviterOnce) {
    const fs::path dir = fs::temp_directory_path() / ("qb-referral-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    qbtest::ServerProcess server((dir / "server").string());
    ASSERT_GT(server.port, 0);
    const std::string online = " --server " + server.Url() + " ";
    auto play = [&](const fs::path& data, const std::string& script) {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        return RunGameBinary(
            "--headless --scene 1" + online + "--script '" + file.string() + "' --data-dir '" + data.string() + "'",
            true);
    };
    const std::string open = "wait 60\ntap ButtonSettings\nwait 40\ntap ButtonInviteFriends\nwait 2s\n";

    // The inviter's code comes from the server and goes out with the invitation.
    const fs::path inviter = dir / "inviter";
    auto run = play(inviter, open + "tap ButtonShare\nwait 30\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string invitation = Slurp(inviter / "invitation.txt");
    const auto colon = invitation.find(": ");
    ASSERT_NE(colon, std::string::npos) << invitation;
    const std::string code = invitation.substr(colon + 2, invitation.find('\n') - colon - 2);
    ASSERT_FALSE(code.empty());

    // Nothing to collect yet.
    const int before = Coins(inviter);
    ASSERT_EQ(play(inviter, open + "tap ButtonClaimReferral\nwait 2s\n").status, 0);
    EXPECT_EQ(Coins(inviter), before);

    // A new player joins with the code.
    const fs::path friendData = dir / "friend";
    run = play(friendData, open + "type " + code + "\ntap ButtonFriendCode\nwait 2s\n");
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_NE(run.out.find("server: registered"), std::string::npos) << run.out;

    // The inviter collects once.
    run = play(inviter, open + "tap ButtonClaimReferral\nwaitfor InviteFriendsPrizeDialog\nwait 1s\n");
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_EQ(run.status, 0) << run.out;
    const int after = Coins(inviter);
    EXPECT_GT(after, before);
    ASSERT_EQ(play(inviter, open + "tap ButtonClaimReferral\nwait 2s\nexpect-not InviteFriendsPrizeDialog\n").status,
              0);
    EXPECT_EQ(Coins(inviter), after);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qb::test
