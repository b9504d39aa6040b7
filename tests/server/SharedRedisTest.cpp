// Several stateless server processes over one real redis-server: what one process learns (a new
// player, a score, a player's write budget) holds for the others.
#include "ServerFixture.h"
#include "ServerProcess.h"

namespace {
using nlohmann::json;

TEST(SharedRedisTest, TwoServerProcessesShareThePlayersAndEachPlayersRateLimit) {
    qbtest::RedisProcess redis;
    auto dir = qbtest::TempDir("shared");
    qbtest::ServerProcess a((dir / "a").string(), "--storage " + redis.Url());
    qbtest::ServerProcess b((dir / "b").string(), "--storage " + redis.Url());
    ASSERT_GT(a.port, 0);
    ASSERT_GT(b.port, 0);
    httplib::Client ca("127.0.0.1", a.port), cb("127.0.0.1", b.port);
    qbtest::ApiPlayer p = qbtest::Register(ca), other = qbtest::Register(cb);
    ASSERT_GT(p.id, 0);

    // The write budget is 20 at once, refilled at 2 a second: taking turns between the two
    // processes spends one budget, where each process counting alone would allow all 30.
    int ok = 0, limited = 0;
    for (int i = 0; i < 30; ++i) {
        httplib::Client& c = i % 2 ? cb : ca;
        auto r = c.Post("/api/score", p.Auth(), json{{"score", 100 + i}}.dump(), "application/json");
        ASSERT_TRUE(r);
        (r->status == 200 ? ok : limited)++;
        if (r->status == 429) EXPECT_EQ(r->get_header_value("Retry-After"), "1");
    }
    EXPECT_GE(ok, 20);
    EXPECT_LE(ok, 21) << "a moment's refill at most";
    EXPECT_EQ(ok + limited, 30);
    auto r = cb.Post("/api/score", other.Auth(), json{{"score", 5}}.dump(), "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << "another player keeps its own budget";

    auto lb = json::parse(ca.Get("/api/leaderboard", p.Auth())->body);
    EXPECT_EQ(lb["me"]["rank"], 1);
    EXPECT_GE(lb["me"]["score"].get<int>(), 119) << "scores posted through either process count";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
