#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include <httplib.h>

#include "GameScripts.h"
#include "KillSweep.h"
#include "platform/ProtectedPrefs.h"
#include "server/ServerProcess.h"
#include "services/ReferralClaim.h"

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

bool Pending(const fs::path& data) {
    auto r = RunGameBinary("--print-progress --data-dir '" + data.string() + "'");
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    return j.is_object() && j.value("referralClaimPending", false);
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

// A claim cut off anywhere, by the game being killed after any of its durable writes, pays the
// inviter exactly once: a claim the server answered but the game never saved is asked again (the
// server answers the same coins for the same claim), and a paid claim is never paid again.
class ReferralKillSweep : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qb-referral-kill-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        server = std::make_unique<qbtest::ServerProcess>((dir / "server").string());
        ASSERT_GT(server->port, 0);
        // The inviter registers (and gets a code) by sharing the invitation.
        inviter = dir / "inviter";
        const fs::path script = dir / "share.txt";
        std::ofstream(script) << kOpen << "tap ButtonShare\nwait 30\n";
        auto run = RunGameBinary(Args() + " --script '" + script.string() + "' --data-dir '" + inviter.string() + "'");
        ASSERT_EQ(run.status, 0);
        const std::string invitation = Slurp(inviter / "invitation.txt");
        const auto colon = invitation.find(": ");
        ASSERT_NE(colon, std::string::npos) << invitation;
        code = invitation.substr(colon + 2, invitation.find('\n') - colon - 2);
    }
    void TearDown() override {
        server.reset();
        fs::remove_all(dir);
    }
    std::string Args() const { return "--headless --scene 1 --server " + server->Url(); }
    // A new player joins with the inviter's code: the server owes the inviter one more prize.
    void FriendJoins() {
        httplib::Client c("127.0.0.1", server->port);
        auto r = c.Post("/api/register", nlohmann::json{{"inviter", code}}.dump(), "application/json");
        ASSERT_TRUE(r && r->status == 201);
        ASSERT_TRUE(nlohmann::json::parse(r->body).value("invited", false)) << r->body;
    }
    KillSweep Sweep(const std::string& name) {
        KillSweep s;
        s.work = dir / name;
        s.args = "--scene 1 --server " + server->Url();
        s.prepare = [this](const fs::path& data) { fs::copy(inviter, data, fs::copy_options::recursive); };
        return s;
    }
    static constexpr const char* kOpen = "wait 60\ntap ButtonSettings\nwait 40\ntap ButtonInviteFriends\nwait 1s\n";
    fs::path dir, inviter;
    std::string code;
    std::unique_ptr<qbtest::ServerProcess> server;
};

TEST_F(ReferralKillSweep, AClaimFromTheInvitationWindowPaysOnceWhereverItIsCut) {
    KillSweep s = Sweep("window");
    s.script = std::string(kOpen) + "tap ButtonClaimReferral\nwaitfor InviteFriendsPrizeDialog\nwait 10\n";
    s.beforeAction = [this] { FriendJoins(); };
    // A claim stored but not yet asked shows as pending; the player's progress is what counts.
    s.project = [](nlohmann::json r) {
        r.erase("referralClaimPending");
        return r;
    };
    // A cut after the claim was stored leaves it for the next start, which collects it and shows
    // the prize by itself.
    s.replay = [script = s.script](const fs::path& data) {
        return Pending(data) ? std::string("waitfor InviteFriendsPrizeDialog\nwait 10\n") : script;
    };
    const KillSweepResult r = RunKillSweep(s);
    EXPECT_GT(r.kills, 0);
    EXPECT_EQ(r.inconsistent, 0) << r.Faults();
    const nlohmann::json done =
        nlohmann::json::parse(RunGameBinary("--print-progress --data-dir '" + (s.work / "after").string() + "'").out);
    EXPECT_FALSE(done.value("referralClaimPending", true));
}

// The server has already paid this claim (the unbroken run took its coins), so every cut run is a
// game that lost the answer: the start finds the stored claim, asks again and is paid the same.
TEST_F(ReferralKillSweep, AStartThatFindsAStoredClaimAsksAgainAndPaysOnce) {
    FriendJoins();
    KillSweep s = Sweep("start");
    s.prepare = [this](const fs::path& data) {
        fs::copy(inviter, data, fs::copy_options::recursive);
        EditProgress(data, [](GameDataController&) {
            ProtectedPrefs::SetString(ReferralClaim::kPendingKey, "9c41e0a7b2d35f68");
        });
    };
    s.script = "waitfor InviteFriendsPrizeDialog\nwait 10\n";
    const KillSweepResult r = RunKillSweep(s);
    EXPECT_GT(r.kills, 0);
    EXPECT_EQ(r.inconsistent, 0) << r.Faults();
    // Paid and cleared: the next start asks for nothing, and a new claim finds nothing due.
    const fs::path after = s.work / "after";
    const int coins = Coins(after);
    const fs::path script = dir / "again.txt";
    std::ofstream(script) << kOpen << "tap ButtonClaimReferral\nwait 2s\nexpect-not InviteFriendsPrizeDialog\n";
    ASSERT_EQ(RunGameBinary(Args() + " --script '" + script.string() + "' --data-dir '" + after.string() + "'").status,
              0);
    EXPECT_EQ(Coins(after), coins);
}

}  // namespace
}  // namespace qb::test
