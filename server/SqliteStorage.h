/*
 * Declares the SQLite implementation of the storage interface. Changes go through the one writer
 * connection and most reads through a pool of read-only ones. Each connection carries its own
 * mutex and statement cache, so a method first picks a connection, then locks it, and only then
 * prepares or runs statements on it.
 */
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Storage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qbs {

// Everything in one SQLite file ("quillet-server.db" in the data folder): one connection writes,
// a few read-only ones serve the reads beside it; every statement is prepared with bound
// parameters.
class SqliteStorage : public Storage {
public:
    // Throws if the file cannot be opened or set up. A reader count below 1 is raised to 1.
    explicit SqliteStorage(const std::string& path, int readers = 8);
    ~SqliteStorage() override;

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

private:
    class Stmt;
    // One connection and its prepared statements; used by one thread at a time.
    struct Conn {
        sqlite3* db = nullptr;
        // Keyed by the address of the SQL literal, not its text, so a temporary string must never
        // be passed. The connection owns these statements and finalizes them.
        std::map<const char*, sqlite3_stmt*> stmts;
        // Guards both `db` and `stmts`, and must be held until the last column of a result has
        // been read.
        std::mutex mu;
        ~Conn();
    };
    static sqlite3_stmt* Prepare(Conn& c, const char* sql);
    void Exec(const char* sql);
    Conn& Reader();
    // The caller must hold the lock of `c`.
    std::optional<LeagueMember> MembershipOn(Conn& c, int64_t week, int64_t id);
    std::unique_ptr<Conn> writer_;
    // Filled in the constructor and not resized afterwards, so picking a reader needs no lock.
    std::vector<std::unique_ptr<Conn>> readers_;
};

}  // namespace qbs
