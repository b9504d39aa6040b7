#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "RedisPipe.h"
#include "Storage.h"

struct redisContext;
struct redisReply;

namespace qbs {

// Redis through hiredis: players are hashes, the leaderboard, league groups and daily tables are
// sorted sets, and multi-step changes run as Lua scripts so several server processes can share one
// Redis. Every key carries the hash tag "{qb}", so a Redis Cluster keeps them in one slot.
class RedisStorage : public Storage {
public:
    RedisStorage(std::string host, int port, int db, int poolSize = 64);
    ~RedisStorage() override;

    int64_t CreatePlayer(const std::string& tokenHash, const std::string& referralCode, int64_t now) override;
    std::optional<Player> GetPlayer(int64_t id) override;
    std::optional<int64_t> FindByReferralCode(const std::string& code) override;
    void SetProfile(int64_t id, const std::string& name, int avatar) override;
    void SetScore(int64_t id, int64_t score, int level) override;
    void SetTier(int64_t id, int tier) override;
    std::vector<Row> Leaderboard(int64_t offset, int64_t count) override;
    std::optional<int64_t> LeaderboardRank(int64_t id) override;
    int64_t PlayerCount() override;
    std::optional<LeagueMember> Membership(int64_t week, int64_t id) override;
    std::optional<LeagueMember> LastMembershipBefore(int64_t week, int64_t id) override;
    LeagueMember JoinLeague(int64_t week, int tier, int64_t id, int64_t baseline, int groupSize) override;
    void SetLeaguePoints(const LeagueMember& m, int64_t id, int64_t points) override;
    std::vector<Row> LeagueGroup(const LeagueMember& m) override;
    bool PostDailyResult(int64_t exam, int64_t id, int64_t score, int64_t seconds, int64_t now) override;
    std::vector<Row> DailyTable(int64_t exam, int64_t count) override;
    std::optional<Row> DailyRow(int64_t exam, int64_t id) override;
    bool CreditReferral(int64_t inviter, int64_t invitee, int64_t coins) override;
    int64_t TakeReferralCoins(int64_t id, const std::string& claim) override;
    int64_t InvitedCount(int64_t id) override;
    bool AddWordReport(int64_t id, const std::string& word, const std::string& kind, int level, const std::string& note,
                       int64_t now) override;
    std::vector<WordReport> WordReports(int64_t limit) override;
    ScoreRecord RecordScore(int64_t id, int64_t score, int level, const LeagueMember& m, int64_t points) override;
    std::pair<int64_t, std::vector<Row>> Around(int64_t id, int64_t radius) override;
    std::optional<bool> TakeToken(const std::string& key, double perSecond, double burst, double now) override;

private:
    using Reply = RedisPipe::Reply;
    std::shared_ptr<RedisPipe> Pipe();
    Reply Command(const std::vector<std::string>& args);
    std::vector<Reply> Pipeline(const std::vector<std::vector<std::string>>& cmds);
    std::vector<Row> RowsFromZset(const std::string& key, int64_t offset, int64_t count, bool dailyScores,
                                  int64_t exam);
    redisContext* Connect();

    // A few connections, each shared by every request thread (see RedisPipe); calls take them in
    // turn. A broken one is opened again by the next call that meets it.
    struct Slot {
        std::mutex mu;
        std::shared_ptr<RedisPipe> pipe;
    };
    std::string host_;
    int port_;
    int db_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::atomic<size_t> turn_{0};
};

}  // namespace qbs
