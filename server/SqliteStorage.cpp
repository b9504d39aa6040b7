/*
 * Stores players, leagues, daily results, referrals and word reports in SQLite. Each change locks
 * the single writer connection, while plain reads lock a read-only connection picked by thread.
 * Statements are prepared once per connection, cached, and borrowed through a small wrapper that
 * resets them when it goes out of scope. Changes that must stand or fall together run between
 * BEGIN IMMEDIATE and COMMIT, with a rollback on exceptions. No method holds the writer's lock and
 * a reader's lock at the same time.
 */
#include "SqliteStorage.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace qbs {

namespace {
// Runs at each start. IF NOT EXISTS leaves existing tables untouched, so a column added here does
// not reach a database that already has the table. The primary keys carry rules the methods rely
// on: one league place per player and week, one result per player and exam, one inviter per
// invitee. The score indexes follow the sort orders of the ranking queries, including their
// tie-breaks.
const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players(
  id INTEGER PRIMARY KEY AUTOINCREMENT, token_hash TEXT NOT NULL, name TEXT NOT NULL DEFAULT '',
  avatar INTEGER NOT NULL DEFAULT 0, score INTEGER NOT NULL DEFAULT 0, level INTEGER NOT NULL DEFAULT 0,
  tier INTEGER NOT NULL DEFAULT 0, referral_code TEXT NOT NULL UNIQUE, created_at INTEGER NOT NULL,
  referral_coins INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS players_by_score ON players(score DESC, id ASC);
CREATE TABLE IF NOT EXISTS league_members(
  week INTEGER NOT NULL, player INTEGER NOT NULL, tier INTEGER NOT NULL, grp INTEGER NOT NULL,
  baseline INTEGER NOT NULL, points INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(week, player));
CREATE INDEX IF NOT EXISTS league_by_group ON league_members(week, tier, grp, points DESC, player ASC);
CREATE TABLE IF NOT EXISTS league_groups(
  week INTEGER NOT NULL, tier INTEGER NOT NULL, filled INTEGER NOT NULL, PRIMARY KEY(week, tier));
CREATE TABLE IF NOT EXISTS daily_results(
  exam INTEGER NOT NULL, player INTEGER NOT NULL, score INTEGER NOT NULL, seconds INTEGER NOT NULL,
  posted_at INTEGER NOT NULL, PRIMARY KEY(exam, player));
CREATE INDEX IF NOT EXISTS daily_by_score ON daily_results(exam, score DESC, seconds ASC, player ASC);
CREATE TABLE IF NOT EXISTS referrals(invitee INTEGER PRIMARY KEY, inviter INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS referral_claims(
  player INTEGER NOT NULL, claim TEXT NOT NULL, coins INTEGER NOT NULL, PRIMARY KEY(player, claim));
CREATE TABLE IF NOT EXISTS word_reports(
  player INTEGER NOT NULL, word TEXT NOT NULL, kind TEXT NOT NULL, level INTEGER NOT NULL,
  note TEXT NOT NULL, reported_at INTEGER NOT NULL, PRIMARY KEY(player, word, kind));
)sql";
}  // namespace

// A prepared statement reset on destruction; the cached statement is reused by every call.
class SqliteStorage::Stmt {
public:
    Stmt(Conn& c, const char* sql) : st_(Prepare(c, sql)) {}
    // Callers take the connection's lock before they create a Stmt, so this reset runs before the
    // lock is released. Without it the next user of the cached statement would find it in mid-run,
    // and an unfinished SELECT would keep its read snapshot open.
    ~Stmt() {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
    Stmt& Bind(int i, int64_t v) {
        sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    Stmt& Bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the argument may die before Step. An
        // empty string has a non-null data pointer and is stored as empty text, not NULL, which
        // the NOT NULL columns need.
        sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // True means a row is ready to read, false means the statement has finished. A broken
    // constraint also returns false but sets `constraint`, so callers that expect duplicates can
    // tell them from success without an exception. Other errors throw.
    bool Step() {
        int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        if (rc == SQLITE_CONSTRAINT) {
            constraint = true;
            return false;
        }
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errstr(rc));
    }
    // Columns count from 0, while bound parameters count from 1.
    int64_t Int(int c) { return sqlite3_column_int64(st_, c); }
    std::string Text(int c) {
        const unsigned char* t = sqlite3_column_text(st_, c);
        // The text is fetched before its byte count because fetching may convert the value, and
        // the count must describe the converted form. NULL becomes an empty string.
        return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st_, c)) : std::string();
    }
    bool constraint = false;

private:
    sqlite3_stmt* st_;
};

namespace {
sqlite3* Open(const std::string& path, int flags) {
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must never use it
    // at once. The mutex in Conn ensures that.
    if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::string err = db ? sqlite3_errmsg(db) : "out of memory";
        // SQLite usually hands back a handle even when opening fails, and it must still be closed.
        // The message is copied first because it belongs to that handle.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path + ": " + err);
    }
    // Waits up to 5000 ms for a lock held by another connection before a call fails as busy.
    sqlite3_busy_timeout(db, 5000);
    return db;
}
void Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown";
        // SQLite allocated this message, so its own function must free it, after the copy is made.
        sqlite3_free(err);
        throw std::runtime_error("sqlite: " + msg);
    }
}
}  // namespace

SqliteStorage::Conn::~Conn() {
    // Statements go first, since sqlite3_close refuses to close a connection that still has
    // unfinalized ones. If opening failed, `db` is still null and closing it does nothing.
    for (auto& [sql, st] : stmts) sqlite3_finalize(st);
    sqlite3_close(db);
}

// The writer opens first because it creates the file, switches it to WAL and builds the tables.
// The read-only connections can do none of this.
SqliteStorage::SqliteStorage(const std::string& path, int readers) {
    writer_ = std::make_unique<Conn>();
    writer_->db = Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    qbs::Exec(writer_->db, "PRAGMA journal_mode=WAL");
    // In WAL mode NORMAL skips the disk sync on each commit. A power loss may drop the latest
    // commits but does not corrupt the file.
    qbs::Exec(writer_->db, "PRAGMA synchronous=NORMAL");
    qbs::Exec(writer_->db, kSchema);
    // Readers see every committed change (WAL) and never wait for the writer.
    for (int i = 0; i < std::max(1, readers); ++i) {
        auto c = std::make_unique<Conn>();
        c->db = Open(path, SQLITE_OPEN_READONLY);
        readers_.push_back(std::move(c));
    }
}

SqliteStorage::~SqliteStorage() = default;

// Hashing the thread id gives a thread the same connection each time. Two threads can land on one
// connection, so callers must still lock its `mu`. The vector does not change after construction
// and holds at least one reader, so the modulo never divides by zero.
SqliteStorage::Conn& SqliteStorage::Reader() {
    return *readers_[std::hash<std::thread::id>{}(std::this_thread::get_id()) % readers_.size()];
}

// Runs on the writer without locking, so the caller must already hold the writer's mutex. It is
// used for BEGIN, COMMIT and ROLLBACK.
void SqliteStorage::Exec(const char* sql) { qbs::Exec(writer_->db, sql); }

// Touches the connection's statement map, so the caller must hold its lock. A failed prepare
// throws before anything is cached.
sqlite3_stmt* SqliteStorage::Prepare(Conn& c, const char* sql) {
    // Every caller passes a literal, so the text's address identifies the statement.
    auto it = c.stmts.find(sql);
    if (it != c.stmts.end()) return it->second;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(c.db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("sqlite prepare: ") + sqlite3_errmsg(c.db));
    c.stmts[sql] = st;
    return st;
}

int64_t SqliteStorage::CreatePlayer(const std::string& tokenHash, const std::string& referralCode, int64_t now) {
    std::lock_guard lock(writer_->mu);
    Stmt st(*writer_, "INSERT INTO players(token_hash, referral_code, created_at) VALUES(?,?,?)");
    st.Bind(1, tokenHash).Bind(2, referralCode).Bind(3, now).Step();
    // A referral code that is already taken breaks its UNIQUE rule and gives 0. Generated ids
    // start at 1, so 0 cannot be mistaken for a player, and the caller can try another code.
    if (st.constraint) return 0;
    // The id belongs to this connection's latest insert, so it must be read while the lock is
    // held.
    return sqlite3_last_insert_rowid(writer_->db);
}

std::optional<Player> SqliteStorage::GetPlayer(int64_t id) {
    Conn& c = Reader();
    std::lock_guard lock(c.mu);
    Stmt st(c,
            "SELECT id, token_hash, name, avatar, score, level, tier, referral_code, created_at FROM players "
            "WHERE id=?");
    if (!st.Bind(1, id).Step()) return std::nullopt;
    Player p;
    p.id = st.Int(0);
    p.tokenHash = st.Text(1);
    p.name = st.Text(2);
    p.avatar = static_cast<int>(st.Int(3));
    p.score = st.Int(4);
    p.level = static_cast<int>(st.Int(5));
    p.tier = static_cast<int>(st.Int(6));
    p.referralCode = st.Text(7);
    p.createdAt = st.Int(8);
    return p;
}

std::optional<int64_t> SqliteStorage::FindByReferralCode(const std::string& code) {
    Conn& c = Reader();
    std::lock_guard lock(c.mu);
    Stmt st(c, "SELECT id FROM players WHERE referral_code=?");
    if (!st.Bind(1, code).Step()) return std::nullopt;
    return st.Int(0);
}

void SqliteStorage::SetProfile(int64_t id, const std::string& name, int avatar) {
    std::lock_guard lock(writer_->mu);
    Stmt(*writer_, "UPDATE players SET name=?, avatar=? WHERE id=?").Bind(1, name).Bind(2, avatar).Bind(3, id).Step();
}

// The stored score never goes down: 120 posted over 150 leaves 150. The level is overwritten even
// then.
void SqliteStorage::SetScore(int64_t id, int64_t score, int level) {
    std::lock_guard lock(writer_->mu);
    Stmt(*writer_, "UPDATE players SET score=MAX(score, ?), level=? WHERE id=?")
        .Bind(1, score)
        .Bind(2, level)
        .Bind(3, id)
        .Step();
}

void SqliteStorage::SetTier(int64_t id, int tier) {
    std::lock_guard lock(writer_->mu);
    Stmt(*writer_, "UPDATE players SET tier=? WHERE id=?").Bind(1, tier).Bind(2, id).Step();
}

std::vector<Row> SqliteStorage::Leaderboard(int64_t offset, int64_t count) {
    Conn& c = Reader();
    std::lock_guard lock(c.mu);
    Stmt st(c, "SELECT id, name, avatar, score FROM players ORDER BY score DESC, id ASC LIMIT ? OFFSET ?");
    st.Bind(1, count).Bind(2, offset);
    std::vector<Row> rows;
    // Ranks come from the position: with offset 20 the first row gets 20 + 0 + 1 = 21. Equal
    // scores get different ranks, the lower id first.
    while (st.Step())
        rows.push_back({offset + static_cast<int64_t>(rows.size()) + 1, st.Int(0), st.Text(1),
                        static_cast<int>(st.Int(2)), st.Int(3)});
    return rows;
}

// Counts the players ahead in the leaderboard's order, so both methods agree on ties. With scores
// 90 (id 5), 80 (id 2) and 80 (id 7), player 7 has one higher score and one tie with a lower id
// ahead, which gives rank 3.
std::optional<int64_t> SqliteStorage::LeaderboardRank(int64_t id) {
    Conn& c = Reader();
    std::lock_guard lock(c.mu);
    Stmt st(c,
            "SELECT (SELECT COUNT(*) FROM players q WHERE q.score > p.score) + (SELECT COUNT(*) FROM players q "
            "WHERE q.score = p.score AND q.id < p.id) FROM players p WHERE p.id=?");
    if (!st.Bind(1, id).Step()) return std::nullopt;
    return st.Int(0) + 1;
}

int64_t SqliteStorage::PlayerCount() {
    Conn& c = Reader();
    std::lock_guard lock(c.mu);
    Stmt st(c, "SELECT COUNT(*) FROM players");
    return st.Step() ? st.Int(0) : 0;
}

// Takes the connection as a parameter so that JoinLeague can look on the writer under the lock it
// already holds. It does not lock by itself.
std::optional<LeagueMember> SqliteStorage::MembershipOn(Conn& c, int64_t week, int64_t id) {
    Stmt st(c, "SELECT tier, grp, baseline FROM league_members WHERE week=? AND player=?");
    if (!st.Bind(1, week).Bind(2, id).Step()) return std::nullopt;
    return LeagueMember{week, static_cast<int>(st.Int(0)), st.Int(1), st.Int(2)};
}

std::optional<LeagueMember> SqliteStorage::Membership(int64_t week, int64_t id) {
    Conn& c = Reader();
    std::lock_guard lock(c.mu);
    return MembershipOn(c, week, id);
}

// Weeks may be missing in between: a player with rows for weeks 3 and 5 gets week 5 when asked
// about week 8. The given week itself is excluded.
std::optional<LeagueMember> SqliteStorage::LastMembershipBefore(int64_t week, int64_t id) {
    Conn& c = Reader();
    std::lock_guard lock(c.mu);
    Stmt st(
        c, "SELECT week, tier, grp, baseline FROM league_members WHERE player=? AND week<? ORDER BY week DESC LIMIT 1");
    if (!st.Bind(1, id).Bind(2, week).Step()) return std::nullopt;
    return LeagueMember{st.Int(0), static_cast<int>(st.Int(1)), st.Int(2), st.Int(3)};
}

LeagueMember SqliteStorage::JoinLeague(int64_t week, int tier, int64_t id, int64_t baseline, int groupSize) {
    std::lock_guard lock(writer_->mu);
    // Joining twice in a week returns the first place, with its original tier and baseline, and
    // does not use up another seat.
    if (auto m = MembershipOn(*writer_, week, id)) return *m;
    Exec("BEGIN IMMEDIATE");
    try {
        int64_t filled = 0;
        {
            Stmt st(*writer_, "SELECT filled FROM league_groups WHERE week=? AND tier=?");
            if (st.Bind(1, week).Bind(2, tier).Step()) filled = st.Int(0);
        }
        Stmt(*writer_, "INSERT OR REPLACE INTO league_groups(week, tier, filled) VALUES(?,?,?)")
            .Bind(1, week)
            .Bind(2, tier)
            .Bind(3, filled + 1)
            .Step();
        // Groups fill in order of joining. With a group size of 30, `filled` values 0 to 29 give
        // group 0 and 30 opens group 1. The size must not be zero. The counter and the member row
        // share a transaction, so a failed insert does not leave an empty seat.
        LeagueMember m{week, tier, filled / groupSize, baseline};
        Stmt(*writer_, "INSERT INTO league_members(week, player, tier, grp, baseline) VALUES(?,?,?,?,?)")
            .Bind(1, week)
            .Bind(2, id)
            .Bind(3, tier)
            .Bind(4, m.group)
            .Bind(5, baseline)
            .Step();
        Exec("COMMIT");
        return m;
    } catch (...) {
        Exec("ROLLBACK");
        throw;
    }
}

// Only the week and the player select the row; tier and group are not looked at. Points can only
// rise, and without a membership nothing changes.
void SqliteStorage::SetLeaguePoints(const LeagueMember& m, int64_t id, int64_t points) {
    std::lock_guard lock(writer_->mu);
    Stmt(*writer_, "UPDATE league_members SET points=MAX(points, ?) WHERE week=? AND player=?")
        .Bind(1, points)
        .Bind(2, m.week)
        .Bind(3, id)
        .Step();
}

std::vector<Row> SqliteStorage::LeagueGroup(const LeagueMember& m) {
    Conn& c = Reader();
    std::lock_guard lock(c.mu);
    // Group numbers start from 0 in each tier and week, so all three values are needed to name one
    // group.
    Stmt st(c,
            "SELECT l.player, p.name, p.avatar, l.points FROM league_members l JOIN players p ON p.id=l.player "
            "WHERE l.week=? AND l.tier=? AND l.grp=? ORDER BY l.points DESC, l.player ASC");
    st.Bind(1, m.week).Bind(2, m.tier).Bind(3, m.group);
    std::vector<Row> rows;
    while (st.Step())
        rows.push_back(
            {static_cast<int64_t>(rows.size()) + 1, st.Int(0), st.Text(1), static_cast<int>(st.Int(2)), st.Int(3)});
    return rows;
}

bool SqliteStorage::PostDailyResult(int64_t exam, int64_t id, int64_t score, int64_t seconds, int64_t now) {
    std::lock_guard lock(writer_->mu);
    Stmt st(*writer_, "INSERT INTO daily_results(exam, player, score, seconds, posted_at) VALUES(?,?,?,?,?)");
    st.Bind(1, exam).Bind(2, id).Bind(3, score).Bind(4, seconds).Bind(5, now).Step();
    // The first result for an exam stands. A second post breaks the primary key, changes nothing
    // and returns false.
    return !st.constraint;
}

std::vector<Row> SqliteStorage::DailyTable(int64_t exam, int64_t count) {
    Conn& c = Reader();
    std::lock_guard lock(c.mu);
    Stmt st(c,
            "SELECT d.player, p.name, p.avatar, d.score FROM daily_results d JOIN players p ON p.id=d.player "
            "WHERE d.exam=? ORDER BY d.score DESC, d.seconds ASC, d.player ASC LIMIT ?");
    st.Bind(1, exam).Bind(2, count);
    std::vector<Row> rows;
    while (st.Step())
        rows.push_back(
            {static_cast<int64_t>(rows.size()) + 1, st.Int(0), st.Text(1), static_cast<int>(st.Int(2)), st.Int(3)});
    return rows;
}

// Counts the results ahead by the sort order of DailyTable: higher score, then fewer seconds, then
// lower player id. The two must change together, or a player's own row would show another rank
// than the table.
std::optional<Row> SqliteStorage::DailyRow(int64_t exam, int64_t id) {
    Conn& c = Reader();
    std::lock_guard lock(c.mu);
    Stmt st(c,
            "SELECT p.name, p.avatar, d.score, (SELECT COUNT(*) FROM daily_results q WHERE q.exam=d.exam AND "
            "(q.score > d.score OR (q.score = d.score AND (q.seconds < d.seconds OR (q.seconds = d.seconds AND "
            "q.player < d.player))))) FROM daily_results d JOIN players p ON p.id=d.player WHERE d.exam=? AND "
            "d.player=?");
    if (!st.Bind(1, exam).Bind(2, id).Step()) return std::nullopt;
    return Row{st.Int(3) + 1, id, st.Text(0), static_cast<int>(st.Int(1)), st.Int(2)};
}

bool SqliteStorage::CreditReferral(int64_t inviter, int64_t invitee, int64_t coins) {
    std::lock_guard lock(writer_->mu);
    if (inviter == invitee) return false;
    Exec("BEGIN IMMEDIATE");
    try {
        // The insert comes before the payment because its primary key decides whether this invitee
        // was already counted. A duplicate rolls back and pays nobody.
        Stmt ins(*writer_, "INSERT INTO referrals(invitee, inviter) VALUES(?,?)");
        ins.Bind(1, invitee).Bind(2, inviter).Step();
        if (ins.constraint) {
            Exec("ROLLBACK");
            return false;
        }
        Stmt(*writer_, "UPDATE players SET referral_coins=referral_coins+? WHERE id=?")
            .Bind(1, coins)
            .Bind(2, inviter)
            .Step();
        Exec("COMMIT");
        return true;
    } catch (...) {
        Exec("ROLLBACK");
        throw;
    }
}

// Pays out the whole balance and sets it to zero. A claim id makes a retry harmless: if claim "a"
// took 50 and 20 more coins arrived since, repeating "a" returns 50 again and leaves the 20 for a
// new claim. An empty claim leaves no such record.
int64_t SqliteStorage::TakeReferralCoins(int64_t id, const std::string& claim) {
    std::lock_guard lock(writer_->mu);
    // IMMEDIATE takes the write lock before the balance is read, so no other connection can change
    // it between the read and the reset.
    Exec("BEGIN IMMEDIATE");
    try {
        int64_t coins = 0;
        if (!claim.empty()) {
            Stmt done(*writer_, "SELECT coins FROM referral_claims WHERE player=? AND claim=?");
            if (done.Bind(1, id).Bind(2, claim).Step()) {
                coins = done.Int(0);
                Exec("COMMIT");
                return coins;
            }
        }
        {
            Stmt st(*writer_, "SELECT referral_coins FROM players WHERE id=?");
            if (st.Bind(1, id).Step()) coins = st.Int(0);
        }
        // An empty balance stores no claim, so the same id can still collect coins that arrive
        // later.
        if (coins > 0) {
            Stmt(*writer_, "UPDATE players SET referral_coins=0 WHERE id=?").Bind(1, id).Step();
            if (!claim.empty())
                Stmt(*writer_, "INSERT INTO referral_claims(player, claim, coins) VALUES(?,?,?)")
                    .Bind(1, id)
                    .Bind(2, claim)
                    .Bind(3, coins)
                    .Step();
        }
        Exec("COMMIT");
        return coins;
    } catch (...) {
        Exec("ROLLBACK");
        throw;
    }
}

int64_t SqliteStorage::InvitedCount(int64_t id) {
    Conn& c = Reader();
    std::lock_guard lock(c.mu);
    Stmt st(c, "SELECT COUNT(*) FROM referrals WHERE inviter=?");
    return st.Bind(1, id).Step() ? st.Int(0) : 0;
}

bool SqliteStorage::AddWordReport(int64_t id, const std::string& word, const std::string& kind, int level,
                                  const std::string& note, int64_t now) {
    std::lock_guard lock(writer_->mu);
    Stmt st(*writer_, "INSERT INTO word_reports(player, word, kind, level, note, reported_at) VALUES(?,?,?,?,?,?)");
    st.Bind(1, id).Bind(2, word).Bind(3, kind).Bind(4, level).Bind(5, note).Bind(6, now).Step();
    // False means this player already reported the word for the same reason; the earlier report
    // and its note stay.
    return !st.constraint;
}

std::vector<WordReport> SqliteStorage::WordReports(int64_t limit) {
    Conn& c = Reader();
    std::lock_guard lock(c.mu);
    // One row per word and kind, most reported first. A player counts once per pair, so COUNT(*)
    // is the number of players. The note comes from the newest report, with the higher rowid
    // winning when times are equal.
    Stmt st(c,
            "SELECT word, kind, MAX(level), COUNT(*), (SELECT note FROM word_reports n WHERE n.word=r.word AND "
            "n.kind=r.kind ORDER BY reported_at DESC, rowid DESC LIMIT 1) FROM word_reports r GROUP BY word, kind "
            "ORDER BY COUNT(*) DESC, word ASC, kind ASC LIMIT ?");
    st.Bind(1, limit);
    std::vector<WordReport> out;
    while (st.Step()) out.push_back({st.Text(0), st.Text(1), static_cast<int>(st.Int(2)), st.Int(3), st.Text(4)});
    return out;
}

ScoreRecord SqliteStorage::RecordScore(int64_t id, int64_t score, int level, const LeagueMember& m, int64_t points) {
    {
        // Both changes in one transaction: one commit per score post.
        std::lock_guard lock(writer_->mu);
        Exec("BEGIN IMMEDIATE");
        try {
            Stmt(*writer_, "UPDATE players SET score=MAX(score, ?), level=? WHERE id=?")
                .Bind(1, score)
                .Bind(2, level)
                .Bind(3, id)
                .Step();
            Stmt(*writer_, "UPDATE league_members SET points=MAX(points, ?) WHERE week=? AND player=?")
                .Bind(1, points)
                .Bind(2, m.week)
                .Bind(3, id)
                .Step();
            Exec("COMMIT");
        } catch (...) {
            Exec("ROLLBACK");
            throw;
        }
    }
    // Reading starts after the commit, so the reader sees the new score. The writer's lock is
    // already released, so counting ranks does not hold up other changes, and a change made in
    // between may already show in the rank.
    Conn& c = Reader();
    std::lock_guard lock(c.mu);
    Stmt st(c,
            "SELECT p.score, (SELECT COUNT(*) FROM players q WHERE q.score > p.score) + (SELECT COUNT(*) FROM "
            "players q WHERE q.score = p.score AND q.id < p.id) FROM players p WHERE p.id=?");
    // An unknown player gives a default record.
    if (!st.Bind(1, id).Step()) return {};
    return {st.Int(0), st.Int(1) + 1};
}

}  // namespace qbs
