#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qbs {

struct Player {
    int64_t id = 0;
    std::string tokenHash;  // SHA-256 of the secret token, hex
    std::string name;
    int avatar = 0;
    int64_t score = 0;  // total score, never lowered
    int level = 0;      // the player level last reported with a score
    int tier = 0;       // league tier, moved by promotion and demotion
    std::string referralCode;
    int64_t createdAt = 0;
};

// One row of a ranked table.
struct Row {
    int64_t rank = 0;  // 1-based
    int64_t id = 0;
    std::string name;
    int avatar = 0;
    int64_t score = 0;
};

struct LeagueMember {
    int64_t week = 0;
    int tier = 0;
    int64_t group = 0;
    int64_t baseline = 0;  // total score when the player joined the week
};

// What a score post leaves: the player's best total and its place in the global table.
struct ScoreRecord {
    int64_t score = 0;
    int64_t rank = 0;
};

struct WordReport {
    std::string word;
    std::string kind;
    int level = 0;
    int64_t count = 0;  // players who reported this word for this reason
    std::string lastNote;
};

// Where the server keeps everything. Two implementations (SQLite and Redis) behave the same; the
// same test suite runs against both. Every method is safe to call from several threads.
class Storage {
public:
    virtual ~Storage() = default;

    // A new player; fails (0) only when the referral code is taken, which the caller retries.
    virtual int64_t CreatePlayer(const std::string& tokenHash, const std::string& referralCode, int64_t now) = 0;
    virtual std::optional<Player> GetPlayer(int64_t id) = 0;
    virtual std::optional<int64_t> FindByReferralCode(const std::string& code) = 0;
    virtual void SetProfile(int64_t id, const std::string& name, int avatar) = 0;
    // Raises the stored total score to `score` (a lower one leaves it) and records the level.
    virtual void SetScore(int64_t id, int64_t score, int level) = 0;
    virtual void SetTier(int64_t id, int tier) = 0;

    // The global table, best first; ties keep the player who got there first (lower id) ahead.
    virtual std::vector<Row> Leaderboard(int64_t offset, int64_t count) = 0;
    virtual std::optional<int64_t> LeaderboardRank(int64_t id) = 0;
    virtual int64_t PlayerCount() = 0;

    // Weekly league. Join places the player in the fullest open group of its tier that has fewer
    // than `groupSize` members (a new group otherwise) and returns the membership; joining twice
    // returns the first membership.
    virtual std::optional<LeagueMember> Membership(int64_t week, int64_t id) = 0;
    virtual std::optional<LeagueMember> LastMembershipBefore(int64_t week, int64_t id) = 0;
    virtual LeagueMember JoinLeague(int64_t week, int tier, int64_t id, int64_t baseline, int groupSize) = 0;
    virtual void SetLeaguePoints(const LeagueMember& m, int64_t id, int64_t points) = 0;
    virtual std::vector<Row> LeagueGroup(const LeagueMember& m) = 0;

    // Daily exam: one result per player and exam; false when the player already posted one.
    virtual bool PostDailyResult(int64_t exam, int64_t id, int64_t score, int64_t seconds, int64_t now) = 0;
    virtual std::vector<Row> DailyTable(int64_t exam, int64_t count) = 0;
    virtual std::optional<Row> DailyRow(int64_t exam, int64_t id) = 0;

    // Referrals: the inviter earns `coins` once per invited player; Take hands them out and zeroes.
    // A claim named by the device's `claim` id pays once: the same id again answers the coins it
    // took then and takes nothing (so a device that lost the answer can ask again). An empty id
    // (older games) just takes.
    virtual bool CreditReferral(int64_t inviter, int64_t invitee, int64_t coins) = 0;
    virtual int64_t TakeReferralCoins(int64_t id, const std::string& claim) = 0;
    virtual int64_t InvitedCount(int64_t id) = 0;

    // A score post in one go: the total, the week's league points, then the best total and rank.
    virtual ScoreRecord RecordScore(int64_t id, int64_t score, int level, const LeagueMember& m, int64_t points) {
        SetScore(id, score, level);
        SetLeaguePoints(m, id, points);
        auto p = GetPlayer(id);
        return {p ? p->score : 0, LeaderboardRank(id).value_or(0)};
    }
    // The player's rank and the rows from `radius` places above it to `radius` below.
    virtual std::pair<int64_t, std::vector<Row>> Around(int64_t id, int64_t radius) {
        int64_t rank = LeaderboardRank(id).value_or(0);
        return {rank, Leaderboard(std::max<int64_t>(0, rank - 1 - radius), 2 * radius + 1)};
    }

    // Rate limits several server processes share: a token bucket per key (`burst` requests at
    // once, refilled at `perSecond`) on the callers' clock, `now` in seconds; false when it is
    // empty. A backend without one answers nullopt and each process counts for itself.
    virtual std::optional<bool> TakeToken(const std::string& key, double perSecond, double burst, double now) {
        (void)key, (void)perSecond, (void)burst, (void)now;
        return std::nullopt;
    }

    // Word reports: one per player, word and reason; false for a repeat.
    virtual bool AddWordReport(int64_t id, const std::string& word, const std::string& kind, int level,
                               const std::string& note, int64_t now) = 0;
    virtual std::vector<WordReport> WordReports(int64_t limit) = 0;
};

// "sqlite" (a file in `dataDir`) or "redis://HOST:PORT[/DB]" (with up to `connections` Redis
// connections). Throws std::runtime_error when the backend cannot be opened.
std::unique_ptr<Storage> OpenStorage(const std::string& location, const std::string& dataDir, int connections = 64);

}  // namespace qbs
