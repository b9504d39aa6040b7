// The same behaviour from both storage backends, each against its real store.
#include "ServerFixture.h"

namespace {
using qbtest::Backend;

// Each TEST_P body runs once per backend, and gtest builds a new fixture for each run, so every
// test starts with an empty store.
class StorageTest : public testing::TestWithParam<Backend> {
protected:
    qbtest::StorageHolder h{GetParam()};
    // Refers into h, so it has to be declared after it.
    qbs::Storage& s = *h.storage;
    // The static counter gives each call its own referral code (CODE1, CODE2 and so on), because
    // CreatePlayer refuses a repeated one. An empty name or a zero score skips that write, leaving
    // the player as created.
    int64_t NewPlayer(const std::string& name = "", int64_t score = 0) {
        static int n = 0;
        int64_t id = s.CreatePlayer("hash", "CODE" + std::to_string(++n), 100);
        if (!name.empty()) s.SetProfile(id, name, 2);
        if (score) s.SetScore(id, score, 3);
        return id;
    }
};

TEST_P(StorageTest, PlayersKeepTheirRecordAndCodesAreUnique) {
    int64_t a = s.CreatePlayer("h1", "AAAA", 5);
    ASSERT_GT(a, 0);
    // A taken code is reported by id 0, not by an exception.
    EXPECT_EQ(s.CreatePlayer("h2", "AAAA", 6), 0) << "a referral code is never shared";
    s.SetProfile(a, "سارة", 3);
    auto p = s.GetPlayer(a);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->tokenHash, "h1");
    EXPECT_EQ(p->name, "سارة");
    EXPECT_EQ(p->avatar, 3);
    EXPECT_EQ(p->referralCode, "AAAA");
    EXPECT_EQ(s.FindByReferralCode("AAAA"), a);
    EXPECT_FALSE(s.FindByReferralCode("ZZZZ"));
    EXPECT_FALSE(s.GetPlayer(a + 1000));
}

TEST_P(StorageTest, LeaderboardOrdersByScoreTiesToTheEarlierPlayerAndNeverLowers) {
    // The players a and c tie at 50, and a was created first, so the order is b, a, c. Tied
    // players still get separate ranks, 2 and 3.
    int64_t a = NewPlayer("a", 50), b = NewPlayer("b", 70), c = NewPlayer("c", 50);
    s.SetScore(b, 10, 4);  // a lower total leaves the best one
    auto rows = s.Leaderboard(0, 10);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, b);
    EXPECT_EQ(rows[0].score, 70);
    EXPECT_EQ(rows[1].id, a);
    EXPECT_EQ(rows[2].id, c);
    EXPECT_EQ(rows[2].rank, 3);
    EXPECT_EQ(rows[1].name, "a");
    EXPECT_EQ(rows[1].avatar, 2);
    EXPECT_EQ(s.LeaderboardRank(c), 3);
    // The level follows the latest call even when the score does not: the call with 10 points left
    // the score at 70 but moved the level from 3 to 4.
    EXPECT_EQ(s.GetPlayer(b)->level, 4);
    // Skips one row and takes one. The rank counts from the top of the whole table, so the only
    // row of this page has rank 2.
    auto page = s.Leaderboard(1, 1);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].id, a);
    EXPECT_EQ(page[0].rank, 2);
    EXPECT_EQ(s.PlayerCount(), 3);
    // Asks for one neighbour on each side. c is last, so only a (rank 2) and c itself (rank 3)
    // come back.
    auto [rank, around] = s.Around(c, 1);
    EXPECT_EQ(rank, 3);
    ASSERT_EQ(around.size(), 2u) << "the last place has nobody below it";
    EXPECT_EQ(around[0].id, a);
    EXPECT_EQ(around[0].rank, 2);
    EXPECT_EQ(around[1].name, "c");
    // Joins week 1, tier 0 with a baseline of 50 and groups of up to 30. The league points passed
    // below are the total less that baseline: 90 - 50 = 40, then 60 - 50 = 10. The lower second
    // call changes neither the best score of 90 nor the 40 points.
    qbs::LeagueMember m = s.JoinLeague(1, 0, a, 50, 30);
    qbs::ScoreRecord rec = s.RecordScore(a, 90, 5, m, 40);
    EXPECT_EQ(rec.rank, 1) << "a new best moves the player up at once";
    EXPECT_EQ(rec.score, 90);
    EXPECT_EQ(s.RecordScore(a, 60, 5, m, 10).score, 90) << "a lower total answers with the best one";
    EXPECT_EQ(s.LeagueGroup(m)[0].score, 40);
}

TEST_P(StorageTest, LeagueFillsGroupsOfOneTierAndRemembersMembership) {
    std::vector<int64_t> ids;
    for (int i = 0; i < 7; ++i) ids.push_back(NewPlayer("p" + std::to_string(i)));
    std::vector<qbs::LeagueMember> ms;
    // With room for three in a group, seven players joining in turn land in groups 0, 0, 0, 1, 1,
    // 1 and 2.
    for (int64_t id : ids) ms.push_back(s.JoinLeague(10, 1, id, 5, 3));
    EXPECT_EQ(ms[0].group, 0);
    EXPECT_EQ(ms[2].group, 0);
    EXPECT_EQ(ms[3].group, 1);
    EXPECT_EQ(ms[6].group, 2);
    auto again = s.JoinLeague(10, 1, ids[0], 99, 3);
    EXPECT_EQ(again.group, 0);
    EXPECT_EQ(again.baseline, 5) << "joining twice keeps the first membership";
    EXPECT_EQ(s.JoinLeague(10, 2, ids[1], 0, 3).group, 0) << "tiers count their groups apart";
    // The first three players share group 0, so the membership of any of them lists all three. The
    // order is 90, 40, and then ids[0], who was given no points but is still listed.
    s.SetLeaguePoints(ms[1], ids[1], 40);
    s.SetLeaguePoints(ms[2], ids[2], 90);
    s.SetLeaguePoints(ms[2], ids[2], 20);  // points only rise
    auto rows = s.LeagueGroup(ms[0]);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, ids[2]);
    EXPECT_EQ(rows[0].score, 90);
    EXPECT_EQ(rows[1].id, ids[1]);
    EXPECT_EQ(rows[2].id, ids[0]);
    EXPECT_EQ(rows[2].name, "p0");
    // Week 11 is left empty on purpose. The search looks strictly before the given week and passes
    // over gaps: before 13 it finds 12, before 12 it finds 10, and before 10 nothing.
    s.JoinLeague(12, 0, ids[0], 7, 3);
    auto last = s.LastMembershipBefore(13, ids[0]);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->week, 12);
    last = s.LastMembershipBefore(12, ids[0]);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->week, 10);
    EXPECT_EQ(last->tier, 1);
    EXPECT_FALSE(s.LastMembershipBefore(10, ids[0]));
    EXPECT_FALSE(s.Membership(11, ids[0]));
}

TEST_P(StorageTest, DailyResultIsTakenOnceAndRankedByScoreThenTime) {
    int64_t a = NewPlayer("a"), b = NewPlayer("b"), c = NewPlayer("c");
    // The arguments after the player are the score and the time taken. c leads with 45 although it
    // was slowest; a and b tie at 30, and b's time of 60 beats a's 100.
    EXPECT_TRUE(s.PostDailyResult(7, a, 30, 100, 1));
    EXPECT_TRUE(s.PostDailyResult(7, b, 30, 60, 1));
    EXPECT_TRUE(s.PostDailyResult(7, c, 45, 500, 1));
    // A score of 99 in time 1 would have led the table, so the rows below also show that the
    // refused result left a's first one untouched.
    EXPECT_FALSE(s.PostDailyResult(7, a, 99, 1, 2)) << "a second result is refused";
    EXPECT_TRUE(s.PostDailyResult(8, a, 1, 1, 2)) << "the next day's exam is separate";
    auto rows = s.DailyTable(7, 10);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, c);
    EXPECT_EQ(rows[1].id, b);
    EXPECT_EQ(rows[2].id, a);
    EXPECT_EQ(rows[2].score, 30);
    auto row = s.DailyRow(7, a);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->rank, 3);
    EXPECT_EQ(row->score, 30);
    EXPECT_EQ(row->name, "a");
    EXPECT_FALSE(s.DailyRow(9, a));
}

TEST_P(StorageTest, ReferralPaysTheInviterOncePerInvitedPlayer) {
    int64_t inviter = NewPlayer(), x = NewPlayer(), y = NewPlayer();
    EXPECT_TRUE(s.CreditReferral(inviter, x, 100));
    EXPECT_FALSE(s.CreditReferral(inviter, x, 100));
    EXPECT_FALSE(s.CreditReferral(y, x, 100)) << "a player is invited by one inviter only";
    // Inviting oneself is refused and does not use up y's single invitation, so the next line can
    // still credit y to the inviter.
    EXPECT_FALSE(s.CreditReferral(y, y, 100));
    EXPECT_TRUE(s.CreditReferral(inviter, y, 100));
    EXPECT_EQ(s.InvitedCount(inviter), 2);
    // Two credits of 100 are paid together, and taking them empties the balance.
    EXPECT_EQ(s.TakeReferralCoins(inviter, ""), 200);
    EXPECT_EQ(s.TakeReferralCoins(inviter, ""), 0);
    EXPECT_EQ(s.TakeReferralCoins(x, ""), 0);
}

// A device that lost the answer to its claim asks again with the same id and gets the same coins,
// while coins earned since wait for the next claim; ids are per player.
TEST_P(StorageTest, AClaimIdPaysOnceAndAnswersTheSameAgain) {
    int64_t inviter = NewPlayer(), other = NewPlayer();
    ASSERT_TRUE(s.CreditReferral(inviter, NewPlayer(), 100));
    // The first claim takes 100 and its answer is kept under the id. The next 100 stays pending
    // while claim-0001 is repeated, and goes to claim-0002. After that claim-0003 finds nothing,
    // yet repeating claim-0002 still answers 100.
    EXPECT_EQ(s.TakeReferralCoins(inviter, "claim-0001"), 100);
    ASSERT_TRUE(s.CreditReferral(inviter, NewPlayer(), 100));
    EXPECT_EQ(s.TakeReferralCoins(inviter, "claim-0001"), 100) << "the same claim again takes nothing new";
    EXPECT_EQ(s.TakeReferralCoins(other, "claim-0001"), 0) << "another player's claim of that id is its own";
    EXPECT_EQ(s.TakeReferralCoins(inviter, "claim-0002"), 100);
    EXPECT_EQ(s.TakeReferralCoins(inviter, "claim-0003"), 0);
    EXPECT_EQ(s.TakeReferralCoins(inviter, ""), 0);
    EXPECT_EQ(s.TakeReferralCoins(inviter, "claim-0002"), 100);
}

TEST_P(StorageTest, WordReportsCountPlayersNotRepeats) {
    int64_t a = NewPlayer(), b = NewPlayer();
    // A report is unique by player, word and kind together. The five calls therefore make three
    // entries: "wrong_meaning" from two players, then "offensive" and "not_a_word" from one each.
    // The listing puts the entry with more players first.
    EXPECT_TRUE(s.AddWordReport(a, "عيد", "wrong_meaning", 3, "first", 1));
    EXPECT_FALSE(s.AddWordReport(a, "عيد", "wrong_meaning", 3, "again", 2));
    EXPECT_TRUE(s.AddWordReport(b, "عيد", "wrong_meaning", 3, "second", 3));
    EXPECT_TRUE(s.AddWordReport(a, "عيد", "offensive", 3, "", 4));
    EXPECT_TRUE(s.AddWordReport(a, "'); DROP TABLE players;--", "not_a_word", 1, "", 5));
    auto list = s.WordReports(10);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].word, "عيد");
    EXPECT_EQ(list[0].kind, "wrong_meaning");
    EXPECT_EQ(list[0].count, 2);
    EXPECT_EQ(list[0].lastNote, "second");
    EXPECT_EQ(list[0].level, 3);
    EXPECT_EQ(s.WordReports(1).size(), 1u);
    EXPECT_EQ(s.PlayerCount(), 2) << "text goes in as data, never as a command";
}

// Redis can drop its scripts (SCRIPT FLUSH, a restart) and its connections; the storage carries on.
TEST(RedisStorageTest, SurvivesAScriptFlushAndDroppedConnections) {
    qbtest::StorageHolder h(Backend::Redis);
    qbs::Storage& s = *h.storage;
    int64_t a = s.CreatePlayer("h", "AAAA", 1), b = s.CreatePlayer("h", "BBBB", 1);
    s.SetScore(a, 30, 1);
    // Uses a connection of its own, apart from those of the storage. The ASSERT inside returns
    // only from the lambda, not from the test.
    auto admin = [&](const char* cmd) {
        timeval tv{1, 0};
        redisContext* c = redisConnectWithTimeout("127.0.0.1", h.redis->port, tv);
        ASSERT_TRUE(c && !c->err);
        freeReplyObject(redisCommand(c, cmd));
        redisFree(c);
    };
    admin("SCRIPT FLUSH");
    EXPECT_EQ(s.Around(b, 1).first, 2) << "a script Redis forgot is loaded again";
    // Uses the posting script once before the next flush, so that the second post has to load it
    // again.
    EXPECT_TRUE(s.PostDailyResult(1, a, 5, 9, 1));
    admin("SCRIPT FLUSH");
    EXPECT_FALSE(s.PostDailyResult(1, a, 6, 9, 1)) << "sent again after loading, the script still runs once";
    EXPECT_EQ(s.DailyRow(1, a)->score, 5);

    admin("CLIENT KILL TYPE normal");
    int failed = 0;
    std::optional<qbs::Player> p;
    // A call on a dropped connection throws, so the loop counts failures and stops at the first
    // answer, within ten tries.
    for (int i = 0; i < 10 && !p; ++i) try {
            p = s.GetPlayer(a);
        } catch (const std::runtime_error&) {
            ++failed;
        }
    ASSERT_TRUE(p) << "the connections are opened again";
    EXPECT_EQ(p->score, 30);
    EXPECT_LE(failed, 4) << "at most the calls already on their way fail";
}

// BackendName turns the parameter into the end of the test name, so a failure shows Sqlite or
// Redis instead of an index.
INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, testing::Values(Backend::Sqlite, Backend::Redis), qbtest::BackendName);

}  // namespace
