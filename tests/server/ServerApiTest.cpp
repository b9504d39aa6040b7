// The server's HTTP API end to end over both backends, on a stepped clock.
#include <fstream>

#include "Requests.h"
#include "ServerFixture.h"

namespace {
using nlohmann::json;
using qbtest::ApiPlayer;
using qbtest::Backend;

class ServerApiTest : public testing::TestWithParam<Backend> {
protected:
    // srv must stay declared before c: members are built in this order and the client needs the
    // port of the running server.
    qbtest::ServerHolder srv{GetParam()};
    httplib::Client c{"127.0.0.1", srv.port};
    // A request that got no answer gives null, and a body that is not JSON gives a discarded value
    // where parse would otherwise throw.
    json Body(const httplib::Result& r) { return r ? json::parse(r->body, nullptr, false) : json(); }
    httplib::Result PostJson(const ApiPlayer& p, const std::string& path, const json& body) {
        return c.Post(path.c_str(), p.Auth(), body.dump(), "application/json");
    }
    // Gives the HTTP status, or -1 when no answer came, so a lost connection cannot pass for a
    // status.
    int Score(const ApiPlayer& p, double levelScore, int level = 1, int wordStack = 0) {
        auto r =
            PostJson(p, "/api/score", {{"levelScore", levelScore}, {"wordStackScore", wordStack}, {"level", level}});
        return r ? r->status : -1;
    }
};

TEST_P(ServerApiTest, TextEndpointsTheGameReads) {
    auto t = c.Get("/time/gettime.php");
    ASSERT_TRUE(t);
    // The stepped clock starts at Wednesday noon. The exam's date and the league's time left in
    // the tests below rest on this start.
    EXPECT_EQ(t->body, "2025-12-24/12:00:00");
    auto v = c.Get("/utility/appversion.txt?p=1234");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->body, "1.0.0");
    auto s = c.Get("/status.html?p=2999");
    ASSERT_TRUE(s);
    EXPECT_NE(s->body.find("schema.org/WebPage"), std::string::npos);
    auto params = Body(c.Get("/utility/params.json"));
    // The type matters because the game's GTil::Apply stores string members and skips others.
    for (const char* k : {"ba", "ia", "ra", "bi", "ii", "ri"}) EXPECT_TRUE(params[k].is_string()) << k;
}

TEST_P(ServerApiTest, RegisteredPlayerPostsAScoreAndFindsItsRow) {
    ApiPlayer other = qbtest::Register(c);
    ApiPlayer me = qbtest::Register(c);
    ASSERT_EQ(me.token.size(), 64u);
    EXPECT_NE(me.token, other.token);
    // The outer spaces are trimmed before storing while the inner one stays, as the name read back
    // below shows.
    auto prof = PostJson(me, "/api/profile", {{"name", "  لاعب ی  "}, {"avatar", 3}});
    ASSERT_TRUE(prof);
    EXPECT_EQ(prof->status, 200);
    // The other player's 40 against 10.5, stored as 10, is what makes this player second in the
    // checks that follow.
    EXPECT_EQ(Score(other, 40), 200);
    auto r = PostJson(me, "/api/score", {{"levelScore", 10.5}, {"wordStackScore", 0}, {"level", 2}});
    ASSERT_TRUE(r && r->status == 200);
    EXPECT_EQ(Body(r)["score"], 10) << "a half rounds to the even neighbour";
    EXPECT_EQ(Body(r)["rank"], 2);
    r = PostJson(me, "/api/score", {{"score", 7}});
    EXPECT_EQ(Body(r)["score"], 10) << "a device's own total is taken too, and never lowers the best";
    auto lb = Body(c.Get("/api/leaderboard", me.Auth()));
    ASSERT_EQ(lb["top"].size(), 2u);
    EXPECT_EQ(lb["top"][0]["id"], other.id);
    EXPECT_EQ(lb["me"]["rank"], 2);
    EXPECT_EQ(lb["me"]["name"], "لاعب ی");
    EXPECT_EQ(lb["me"]["avatar"], 3);
    // The rows around the player include those ahead, so with one better player its own row has
    // index 1.
    EXPECT_EQ(lb["around"][1]["id"], me.id);
    EXPECT_FALSE(Body(c.Get("/api/leaderboard")).contains("me")) << "anyone may read the table";
}

TEST_P(ServerApiTest, WritesNeedTheTokenOfThatPlayer) {
    ApiPlayer a = qbtest::Register(c), b = qbtest::Register(c);
    // Both tokens were just verified (and remembered): a remembered token still speaks only for its player.
    ASSERT_EQ(c.Get("/api/league", a.Auth())->status, 200);
    ASSERT_EQ(c.Get("/api/league", b.Auth())->status, 200);
    // Each case spoils one part of the pair. Id and token must both be valid and belong together,
    // and the token must follow the word Bearer.
    struct Case {
        const char* what;
        httplib::Headers headers;
    } cases[] = {
        {"no headers", {}},
        {"someone else's token", {{"X-Player-Id", std::to_string(a.id)}, {"Authorization", "Bearer " + b.token}}},
        {"unknown player", {{"X-Player-Id", "999999"}, {"Authorization", "Bearer " + a.token}}},
        {"not a bearer", {{"X-Player-Id", std::to_string(a.id)}, {"Authorization", a.token}}},
        {"id not a number", {{"X-Player-Id", "1 OR 1=1"}, {"Authorization", "Bearer " + a.token}}},
    };
    for (const auto& k : cases) {
        auto r = c.Post("/api/score", k.headers, R"({"levelScore":5})", "application/json");
        ASSERT_TRUE(r) << k.what;
        EXPECT_EQ(r->status, 401) << k.what;
    }
    EXPECT_EQ(c.Get("/api/league")->status, 401);
    // Registered players are listed with 0 points before their first score, so a 5 here would mean
    // that a refused write went through.
    EXPECT_EQ(Body(c.Get("/api/leaderboard"))["top"][0]["score"], 0) << "nothing was written";
}

TEST_P(ServerApiTest, BadBodiesAreRefusedWithAReason) {
    ApiPlayer p = qbtest::Register(c);
    // Status 400 is for input that is malformed or out of range, 422 for a well-formed score that
    // is too high to believe. 1e400 overflows a double, so the parser itself refuses it;
    // 18446744073709551615 is 2^64 - 1, which parses but does not fit a signed 64-bit number. The
    // strings of 21 and 65 characters are too long for a name and a word.
    struct Case {
        const char* path;
        std::string body;
        int status;
        const char* error;
    } cases[] = {
        {"/api/profile", "{not json", 400, "bad_json"},
        {"/api/profile", R"(["name"])", 400, "bad_json"},
        {"/api/profile", R"({"name":""})", 400, "name_length"},
        {"/api/profile", R"({"name":"   "})", 400, "name_length"},
        {"/api/profile", json{{"name", std::string(21, 'x')}}.dump(), 400, "name_length"},
        {"/api/profile", R"({"name":"a\u0007b"})", 400, "bad_name"},
        {"/api/profile", R"({"name":"a\u202Eb"})", 400, "bad_name"},
        {"/api/profile", R"({"name":"ok","avatar":5})", 400, "bad_avatar"},
        {"/api/profile", R"({"name":42})", 400, "bad_name"},
        {"/api/score", R"({"levelScore":-1})", 400, "bad_levelScore"},
        {"/api/score", R"({"levelScore":1e400})", 400, "bad_json"},
        {"/api/score", R"({"levelScore":"12"})", 400, "bad_levelScore"},
        {"/api/score", R"({"levelScore":1,"wordStackScore":18446744073709551615})", 400, "bad_wordStackScore"},
        {"/api/score", R"({"levelScore":9999999})", 422, "implausible_score"},
        {"/api/score", R"({"score":9999999})", 422, "implausible_score"},
        {"/api/score", R"({"score":-3})", 400, "bad_score"},
        {"/api/report", R"({"word":"عيد","kind":"boring"})", 400, "bad_kind"},
        {"/api/report", json{{"word", std::string(65, 'x')}, {"kind", "offensive"}}.dump(), 400, "bad_word"},
        {"/api/daily/result", R"({"exam":1,"score":1})", 400, "missing_seconds"},
    };
    // All cases write as one player while the clock stands still. The 19 of them stay within the
    // burst of 20 seen in EachPlayerIsRateLimited; with more, step srv.mono in between or the
    // answers turn into 429.
    for (const auto& k : cases) {
        auto r = c.Post(k.path, p.Auth(), k.body, "application/json");
        ASSERT_TRUE(r) << k.body;
        EXPECT_EQ(r->status, k.status) << k.path << " " << k.body;
        EXPECT_EQ(Body(r)["error"], k.error) << k.path << " " << k.body;
    }
    // A name the content blocklist refuses, spelled with spaces between its letters too.
    std::ifstream list(std::string(QB_SOURCE_ASSETS) + "/content/blocklist.txt");
    std::string refused;
    // Skips blank lines, comments and entries with a colon, and stops at the first plain word. The
    // loop has no body because the condition does the reading.
    while (std::getline(list, refused) &&
           (refused.empty() || refused[0] == '#' || refused.find(':') != std::string::npos)) {}
    // If the list cannot be opened, refused stays empty and the test stops here, before it posts
    // an empty name.
    ASSERT_FALSE(refused.empty());
    srv.mono = srv.mono + 100;  // past the rate limit the cases above used up
    // The second name puts another word in front, so the blocked one must also be found inside a
    // longer name.
    for (const std::string& name : {refused, "أنا " + refused}) {
        auto r = c.Post("/api/profile", p.Auth(), json{{"name", name}}.dump(), "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 422) << name;
        EXPECT_EQ(Body(r)["error"], "name_blocked") << name;
    }
    // One byte over the limit. The body is not valid JSON either, so 413 in place of 400 shows
    // that size is judged before content.
    auto big = c.Post("/api/profile", p.Auth(), std::string(qbs::kMaxBody + 1, ' '), "application/json");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    // A new player's name is empty, so it would differ here if one of the refused profiles had
    // been stored.
    EXPECT_EQ(Body(c.Get("/api/leaderboard", p.Auth()))["me"]["name"], "") << "no bad profile was stored";
}

TEST_P(ServerApiTest, EachPlayerIsRateLimited) {
    ApiPlayer a = qbtest::Register(c), b = qbtest::Register(c);
    int ok = 0, limited = 0;
    // The conditional picks which counter to increment. The clock does not move during the loop,
    // so nothing refills and the burst of 20 is used up exactly.
    for (int i = 0; i < 30; ++i) (Score(a, i) == 200 ? ok : limited)++;
    EXPECT_EQ(ok, 20);
    EXPECT_EQ(limited, 10);
    EXPECT_EQ(Score(b, 1), 200) << "another player is not held up";
    srv.mono = srv.mono + 1.0;  // refills two writes a second
    // One second gives back two writes: 50 and 51 take them and 52 is refused.
    EXPECT_EQ(Score(a, 50), 200);
    EXPECT_EQ(Score(a, 51), 200);
    EXPECT_EQ(Score(a, 52), 429);
}

TEST_P(ServerApiTest, LeagueWeekPromotesTheTopAndDemotesTheBottom) {
    // Twelve players of player level 15 start in tier 1 and share one group.
    std::vector<ApiPlayer> ps;
    // Scores rise with the index from 10 to 120, so ps[11] leads the group and ps[0] comes last.
    for (int i = 0; i < 12; ++i) {
        ps.push_back(qbtest::Register(c));
        ASSERT_EQ(Score(ps.back(), 10 * (i + 1), 15), 200);
    }
    auto lg = Body(c.Get("/api/league", ps[0].Auth()));
    EXPECT_EQ(lg["tier"], 1);
    EXPECT_EQ(lg["rows"].size(), 12u);
    EXPECT_EQ(lg["rows"][0]["id"], ps[11].id);
    EXPECT_EQ(lg["rows"][0]["score"], 120) << "this week's points";
    EXPECT_EQ(lg["promoteUntil"], 5);
    EXPECT_EQ(lg["demoteFrom"], 8);
    // From Wednesday noon it is half a day to Thursday and four more days to Monday.
    EXPECT_EQ(lg["secondsLeft"], 4 * 86400 + 12 * 3600) << "until Monday 00:00 UTC";
    EXPECT_EQ(lg["me"]["rank"], 12);

    // The two clocks are separate: clock moves the calendar into the next league week, mono only
    // drives the rate limit. Moving one does not move the other.
    srv.clock = srv.clock + 7 * 86400;
    srv.mono = srv.mono + 100;
    // The total goes from 10 to 500, and only the gain counts for the new week: 500 - 10 = 490.
    ASSERT_EQ(Score(ps[0], 500, 15), 200);
    auto next = Body(c.Get("/api/league", ps[0].Auth()));
    EXPECT_EQ(next["tier"], 0) << "last place goes down";
    EXPECT_EQ(next["week"], lg["week"].get<int64_t>() + 1);
    EXPECT_EQ(next["me"]["score"], 490) << "points start from the week's first total";
    // ps[11] and ps[6] post nothing in the new week, yet the finished week has already been
    // settled for them. With 70 points ps[6] was sixth, just below the five that go up.
    EXPECT_EQ(Body(c.Get("/api/league", ps[11].Auth()))["tier"], 2) << "first place goes up";
    EXPECT_EQ(Body(c.Get("/api/league", ps[6].Auth()))["tier"], 1) << "the middle stays";
}

TEST_P(ServerApiTest, DailyExamIsTheSameForAllAndTakesOneResult) {
    auto exam = Body(c.Get("/api/daily"));
    EXPECT_EQ(exam["date"], "2025-12-24");
    EXPECT_EQ(exam["levels"].size(), 3u);
    // The whole answers are compared, so a field that changed from call to call, such as a time
    // left, would break this.
    EXPECT_EQ(exam, Body(c.Get("/api/daily")));
    int64_t number = exam["exam"];
    int64_t max = exam["maxScore"];
    ApiPlayer a = qbtest::Register(c), b = qbtest::Register(c);
    auto post = [&](const ApiPlayer& p, int64_t n, int64_t score, int64_t secs) {
        auto r = PostJson(p, "/api/daily/result", {{"exam", n}, {"score", score}, {"seconds", secs}});
        return r ? r->status : -1;
    };
    EXPECT_EQ(post(a, number, 10, 90), 201);
    // The second result is better and faster and is still refused: the first one stands.
    EXPECT_EQ(post(a, number, 12, 10), 409) << "one result a day";
    EXPECT_EQ(post(b, number - 1, 5, 10), 409) << "yesterday's exam is closed";
    // The limit is the exam's own maxScore, so a single point above it is refused. Neither this
    // refusal nor the one before uses up the player's one result, as the 201 on the next post
    // shows.
    EXPECT_EQ(post(b, number, max + 1, 10), 422);
    EXPECT_EQ(post(b, number, 10, 40), 201);
    auto table = Body(c.Get("/api/daily/table", a.Auth()));
    ASSERT_EQ(table["rows"].size(), 2u);
    // Both have 10 points; 40 seconds beat 90, although b posted later.
    EXPECT_EQ(table["rows"][0]["id"], b.id) << "the faster of equal scores leads";
    EXPECT_EQ(table["me"]["rank"], 2);
    srv.clock = srv.clock + 86400;
    EXPECT_NE(Body(c.Get("/api/daily"))["exam"], number);
}

TEST_P(ServerApiTest, InviterIsPaidOnceForEachNewPlayer) {
    ApiPlayer inviter = qbtest::Register(c);
    auto code = Body(c.Get("/api/referral", inviter.Auth()))["code"];
    EXPECT_EQ(code, inviter.code);
    auto r = c.Post("/api/register", json{{"inviter", inviter.code}}.dump(), "application/json");
    EXPECT_TRUE(Body(r)["invited"]);
    r = c.Post("/api/register", R"({"inviter":"NOSUCHCD"})", "application/json");
    EXPECT_EQ(r->status, 201) << "a wrong code does not stop the registration";
    EXPECT_FALSE(Body(r)["invited"]);
    // Two players registered since, but the one with the wrong code is not counted.
    EXPECT_EQ(Body(c.Get("/api/referral", inviter.Auth()))["invited"], 1);
    // One invited player is worth 100 coins. The claim empties the balance, so asking again
    // without a claim id pays 0.
    EXPECT_EQ(Body(PostJson(inviter, "/api/referral/claim", json::object()))["coins"], 100);
    EXPECT_EQ(Body(PostJson(inviter, "/api/referral/claim", json::object()))["coins"], 0);

    // A claim with the device's id is answered the same when asked again.
    qbtest::Register(c, inviter.code);
    const json claim{{"claim", "7f3a9c2e41d04b8a"}};
    // A device that missed the answer can repeat its claim under the same id and is told 100 again
    // without a second payout; the claim without an id that follows finds nothing left.
    EXPECT_EQ(Body(PostJson(inviter, "/api/referral/claim", claim))["coins"], 100);
    EXPECT_EQ(Body(PostJson(inviter, "/api/referral/claim", claim))["coins"], 100);
    EXPECT_EQ(Body(PostJson(inviter, "/api/referral/claim", json::object()))["coins"], 0);
    // A claim id is a short token of letters and digits, nothing else.
    for (const std::string& bad : {std::string(R"({"claim":"short"})"), std::string(R"({"claim":"with space1"})"),
                                   std::string(R"({"claim":"كلمةكلمةكلمة"})"), std::string(R"({"claim":7})"),
                                   json{{"claim", std::string(65, 'x')}}.dump()}) {
        auto bodyRes = c.Post("/api/referral/claim", inviter.Auth(), bad, "application/json");
        ASSERT_TRUE(bodyRes) << bad;
        EXPECT_EQ(bodyRes->status, 400) << bad;
        EXPECT_EQ(Body(bodyRes)["error"], "bad_claim") << bad;
    }
}

TEST_P(ServerApiTest, WordReportsReachTheEditorsList) {
    ApiPlayer a = qbtest::Register(c), b = qbtest::Register(c);
    for (const char* kind : {"wrong_meaning", "not_a_word", "offensive", "missing_word"})
        EXPECT_EQ(PostJson(a, "/api/report", {{"word", "عيد"}, {"kind", kind}, {"level", 2}})->status, 201) << kind;
    // The same player, word and kind again gives 200 and not 201, and the report is not counted
    // twice.
    EXPECT_EQ(PostJson(a, "/api/report", {{"word", "عيد"}, {"kind", "offensive"}})->status, 200);
    EXPECT_EQ(PostJson(b, "/api/report", {{"word", "عيد"}, {"kind", "offensive"}, {"note", "كلمة"}})->status, 201);
    auto list = srv.store.storage->WordReports(10);
    // Five reports were accepted as new, but entries are kept per word and kind, so the two
    // players' offensive reports share one. Its count of 2 puts it ahead of the three that have 1,
    // and its note is the one b sent.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].kind, "offensive");
    EXPECT_EQ(list[0].count, 2);
    EXPECT_EQ(list[0].lastNote, "كلمة");
}

// Runs every TEST_P above once for each backend, so an expectation added there has to hold for
// both.
INSTANTIATE_TEST_SUITE_P(Backends, ServerApiTest, testing::Values(Backend::Sqlite, Backend::Redis),
                         qbtest::BackendName);

TEST(TotalScoreTest, AddsInSinglePrecisionAndRoundsHalvesToEven) {
    // The sum is formed first and rounded afterwards: 2.5 + 1 = 3.5 gives 4, where rounding 2.5
    // first would give 3. 16777216 is 2^24, beyond which a float cannot hold each whole number, so
    // adding 1 is lost. 0.49 + 7 = 7.49 gives 7.
    struct Case {
        float level;
        int32_t stack;
        int64_t total;
    } cases[] = {{10.5f, 0, 10}, {11.5f, 0, 12}, {0.f, 0, 0}, {2.5f, 1, 4}, {16777216.f, 1, 16777216}, {0.49f, 7, 7}};
    for (const auto& k : cases) EXPECT_EQ(qbs::TotalScore(k.level, k.stack), k.total) << k.level << "+" << k.stack;
}

}  // namespace
