/*
 * Stores players, a score leaderboard, weekly league groups, daily exam results, referral coins
 * and word reports in Redis. Methods build command lists that go through Command or Pipeline,
 * which take a shared connection from Pipe, send Lua scripts by their hash and turn Redis error
 * replies into exceptions. Changes that must count once or must not be split run in the scripts
 * near the top; other reads and writes are batched. Tables are sorted sets whose members are
 * flipped ids, and RowsFromZset and Around turn these back into ids and add names from one shared
 * hash.
 */
#include "RedisStorage.h"

#include <hiredis/hiredis.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace qbs {

namespace {
// The largest id that still flips into twelve digits. The kAround script repeats this number, so
// both must change together, and a change would make stored members decode to other ids.
constexpr int64_t kIdFlip = 999999999999LL;

// Sorted-set member for a player: equal scores are ordered by member text, and ZREVRANGE puts the
// larger text first, so the flipped, padded id keeps the earlier player ahead on ties.
std::string Member(int64_t id) {
    char buf[16];
    // Id 7 becomes "999999999992" and id 12 becomes "999999999987", so at equal scores player 7 is
    // listed first.
    std::snprintf(buf, sizeof buf, "%012lld", static_cast<long long>(kIdFlip - id));
    return buf;
}
int64_t FromMember(const std::string& m) { return kIdFlip - std::stoll(m); }
std::string PlayerKey(int64_t id) { return "{qb}:p:" + std::to_string(id); }
std::string S(int64_t v) { return std::to_string(v); }

// Nil, an integer or an array gives an empty string, so callers that must tell absent from empty
// ask IsNil first.
std::string Str(const redisReply* r) {
    if (!r || (r->type != REDIS_REPLY_STRING && r->type != REDIS_REPLY_STATUS)) return {};
    return std::string(r->str, r->len);
}
// Counters arrive as integers, hash fields and sorted-set scores as text, and both are read here.
// Nil, text that is no number and other types give 0.
int64_t Int(const redisReply* r) {
    if (!r) return 0;
    if (r->type == REDIS_REPLY_INTEGER) return r->integer;
    if (r->type == REDIS_REPLY_STRING) {
        try {
            return static_cast<int64_t>(std::stoll(std::string(r->str, r->len)));
        } catch (...) {
            return 0;
        }
    }
    return 0;
}
bool IsNil(const redisReply* r) { return !r || r->type == REDIS_REPLY_NIL; }

// Redis names a script by the lowercase hex SHA-1 of its exact text, so EVALSHA finds it only when
// this matches to the letter. Byte 0xAF gives 'a' then 'f'.
std::string Sha1Hex(const std::string& text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), md, &len, EVP_sha1(), nullptr);
    static const char* d = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < len; ++i) {
        hex.push_back(d[md[i] >> 4]);
        hex.push_back(d[md[i] & 15]);
    }
    return hex;
}

// Daily tables order by score, then by the shorter time.
constexpr int64_t kSecondsSpan = 100000;
// Packs two sort keys into one number. Score 5 in 90 seconds gives 599909 and in 120 seconds
// 599879, so the faster result ranks higher, while score 6 starts at 600000 and beats both. The
// clamp keeps the time from spilling into the score.
int64_t DailyKey(int64_t score, int64_t seconds) {
    return score * kSecondsSpan + (kSecondsSpan - 1 - std::clamp<int64_t>(seconds, 0, kSecondsSpan - 1));
}

// A stored membership is returned as it is, even when another tier or baseline is asked for.
// Otherwise the counter fills groups in order: with a group size of 30, the first 30 joiners see n
// from 0 to 29 and get group 0, the 31st gets group 1. The group's key is completed inside the
// script because g is known only there.
const char* kJoinLeague = R"lua(
local ex = redis.call('HGET', KEYS[1], ARGV[1])
if ex then return ex end
local n = redis.call('INCR', KEYS[2]) - 1
local g = math.floor(n / tonumber(ARGV[3]))
local v = ARGV[2] .. ':' .. g .. ':' .. ARGV[4]
redis.call('HSET', KEYS[1], ARGV[1], v)
redis.call('ZADD', KEYS[3], ARGV[5], ARGV[5])
redis.call('ZADD', ARGV[6] .. g, 0, ARGV[7])
return v)lua";

// HSETNX makes the first result final; a second one returns 0 before the sorted set is touched.
// The hash keeps the plain score, the sorted set the combined key that gives the order.
const char* kPostDaily = R"lua(
if redis.call('HSETNX', KEYS[1], ARGV[1], ARGV[2]) == 0 then return 0 end
redis.call('ZADD', KEYS[2], ARGV[3], ARGV[4])
return 1)lua";

// The first hash is keyed by invitee, so an invitee pays out once, whichever inviter is named
// later.
const char* kCredit = R"lua(
if redis.call('HSETNX', KEYS[1], ARGV[1], ARGV[2]) == 0 then return 0 end
redis.call('HINCRBY', KEYS[2], 'refcoins', ARGV[3])
redis.call('INCR', KEYS[3])
return 1)lua";

// Empties the balance and remembers the amount under the claim, so a caller that lost the answer
// can ask again: with 50 coins, the first call and a repeat with the same claim both return 50. A
// zero balance is not remembered, so that claim can still collect coins that arrive later.
const char* kTake = R"lua(
if ARGV[1] ~= '' then
  local paid = redis.call('HGET', KEYS[2], ARGV[1])
  if paid then return tonumber(paid) end
end
local c = tonumber(redis.call('HGET', KEYS[1], 'refcoins') or '0')
if c > 0 then
  redis.call('HSET', KEYS[1], 'refcoins', 0)
  if ARGV[1] ~= '' then redis.call('HSET', KEYS[2], ARGV[1], c) end
end
return c)lua";

// Counts one report per player, word and kind; a repeat returns 0 and changes nothing. The highest
// level is kept, with -1 for none yet so that level 0 is stored too, and the note is that of the
// latest counted report.
const char* kReport = R"lua(
if redis.call('HSETNX', KEYS[1], ARGV[1], 1) == 0 then return 0 end
redis.call('HINCRBY', KEYS[2], ARGV[2], 1)
local lv = tonumber(redis.call('HGET', KEYS[3], ARGV[2]) or '-1')
if tonumber(ARGV[3]) > lv then redis.call('HSET', KEYS[3], ARGV[2], ARGV[3]) end
redis.call('HSET', KEYS[4], ARGV[2], ARGV[4])
return 1)lua";

// A token bucket: tokens and the time they were counted, kept no longer than a refill takes (an
// absent bucket is a full one). A clock a little behind another process's refills nothing.
const char* kTakeToken = R"lua(
local rate = tonumber(ARGV[1])
local burst = tonumber(ARGV[2])
local now = tonumber(ARGV[3])
local b = redis.call('HMGET', KEYS[1], 't', 'l')
local t = tonumber(b[1])
local l = tonumber(b[2])
if not t or not l then
  t = burst
  l = now
end
if now > l then
  t = math.min(burst, t + (now - l) * rate)
  l = now
end
local ok = 0
if t >= 1 then
  t = t - 1
  ok = 1
end
redis.call('HSET', KEYS[1], 't', string.format('%.6f', t), 'l', string.format('%.6f', l))
redis.call('PEXPIRE', KEYS[1], math.ceil(burst / rate * 1000) + 1000)
return ok)lua";

// Rank and the rows around it, with their names, in one call.
const char* kAround = R"lua(
local r = redis.call('ZREVRANK', KEYS[1], ARGV[1])
if not r then return {-1, {}, {}} end
local radius = tonumber(ARGV[2])
local from = r - radius
if from < 0 then from = 0 end
local rows = redis.call('ZREVRANGE', KEYS[1], from, from + 2 * radius, 'WITHSCORES')
local ids = {}
for i = 1, #rows, 2 do ids[#ids + 1] = tostring(999999999999 - tonumber(rows[i])) end
local names = {}
if #ids > 0 then names = redis.call('HMGET', KEYS[2], unpack(ids)) end
return {r, rows, names})lua";

// Reads the text that kJoinLeague writes: "2:5:1200" is tier 2, group 5, baseline 1200. Numbers
// that cannot be read stay 0.
LeagueMember ParseMember(int64_t week, const std::string& v) {
    LeagueMember m;
    m.week = week;
    long long tier = 0, group = 0, baseline = 0;
    std::sscanf(v.c_str(), "%lld:%lld:%lld", &tier, &group, &baseline);
    m.tier = static_cast<int>(tier);
    m.group = group;
    m.baseline = baseline;
    return m;
}
std::string GroupPrefix(int64_t week, int tier) { return "{qb}:lg:" + S(week) + ":" + S(tier) + ":"; }
}  // namespace

namespace {
constexpr double kTimeoutSeconds = 2;
// Shared connections: a few carry a busy server, more only add writes and wake-ups.
constexpr int kMaxPipes = 4;
}  // namespace

RedisStorage::RedisStorage(std::string host, int port, int db, int poolSize)
    : host_(std::move(host)), port_(port), db_(db) {
    // At least one slot must exist for the first connection below and for the modulo in Pipe. The
    // other slots stay empty until Pipe reaches them.
    for (int i = 0; i < std::clamp(poolSize, 1, kMaxPipes); ++i) slots_.push_back(std::make_unique<Slot>());
    // Fail at start-up, not at the first request, when Redis cannot be reached.
    slots_[0]->pipe = std::make_shared<RedisPipe>(Connect(), kTimeoutSeconds);
}

RedisStorage::~RedisStorage() = default;

// Returns a context that the caller takes over; a failing path frees it before throwing. The
// database is selected here because RedisPipe expects that to be done already.
redisContext* RedisStorage::Connect() {
    timeval tv{static_cast<time_t>(kTimeoutSeconds), 0};
    redisContext* c = redisConnectWithTimeout(host_.c_str(), port_, tv);
    if (!c || c->err) {
        std::string err = c ? c->errstr : "out of memory";
        if (c) redisFree(c);
        throw std::runtime_error("redis " + host_ + ":" + std::to_string(port_) + ": " + err);
    }
    redisSetTimeout(c, tv);
    if (db_ != 0) {
        redisReply* r = static_cast<redisReply*>(redisCommand(c, "SELECT %d", db_));
        bool ok = r && r->type != REDIS_REPLY_ERROR;
        if (r) freeReplyObject(r);
        if (!ok) {
            redisFree(c);
            throw std::runtime_error("redis: cannot select database " + std::to_string(db_));
        }
    }
    return c;
}

// Hands out the slots in turn. The slot's lock is held while reconnecting, so its callers wait for
// one new connection instead of opening several. The shared pointer keeps a replaced pipe alive
// until the calls still using it return.
std::shared_ptr<RedisPipe> RedisStorage::Pipe() {
    Slot& slot = *slots_[turn_.fetch_add(1, std::memory_order_relaxed) % slots_.size()];
    std::lock_guard lock(slot.mu);
    if (!slot.pipe || slot.pipe->broken()) {
        // If Connect throws, the slot is left empty and the next call that gets it tries again.
        slot.pipe.reset();
        slot.pipe = std::make_shared<RedisPipe>(Connect(), kTimeoutSeconds);
    }
    return slot.pipe;
}

RedisStorage::Reply RedisStorage::Command(const std::vector<std::string>& args) {
    auto replies = Pipeline({args});
    return std::move(replies.front());
}

// Scripts go by their SHA-1 (Redis keeps them once loaded), so their text is sent only when Redis
// does not know them yet: after a start or a SCRIPT FLUSH, it answers NOSCRIPT without running
// anything, and the commands go again after the scripts are loaded. Every pipeline that holds a
// script is therefore written so that sending it twice does no harm.
std::vector<RedisStorage::Reply> RedisStorage::Pipeline(const std::vector<std::vector<std::string>>& cmds) {
    std::vector<std::vector<std::string>> sent = cmds;
    std::vector<std::vector<std::string>> loads;
    for (auto& c : sent)
        if (c.size() > 1 && c[0] == "EVAL") {
            loads.push_back({"SCRIPT", "LOAD", c[1]});
            c[0] = "EVALSHA";
            c[1] = Sha1Hex(c[1]);
        }
    auto pipe = Pipe();
    std::vector<Reply> out = pipe->Call(sent);
    auto noScript = [](const Reply& r) {
        return r->type == REDIS_REPLY_ERROR && std::string_view(r->str, r->len).starts_with("NOSCRIPT");
    };
    // One unknown script sends the whole list again, including commands that already ran. The
    // replies to the loads are not looked at: a script that failed to load shows up as an error in
    // the second round.
    if (std::any_of(out.begin(), out.end(), noScript)) {
        pipe->Call(loads);
        out = pipe->Call(sent);
    }
    // The check comes after the whole list was answered, so when it throws, the list's other
    // commands may have taken effect.
    for (const Reply& r : out)
        if (r->type == REDIS_REPLY_ERROR) throw std::runtime_error("redis: " + std::string(r->str, r->len));
    return out;
}

// Returns 0 when the referral code is taken; INCR on a fresh counter starts at 1, so 0 is no
// player's id. The code is reserved before the record is written, so a clash leaves no half-made
// player, only an unused id.
int64_t RedisStorage::CreatePlayer(const std::string& tokenHash, const std::string& referralCode, int64_t now) {
    int64_t id = Int(Command({"INCR", "{qb}:nextid"}).get());
    if (Int(Command({"HSETNX", "{qb}:refcodes", referralCode, S(id)}).get()) == 0) return 0;
    // The total score lives in the leaderboard's sorted set only.
    Pipeline({{"HSET", PlayerKey(id), "token", tokenHash, "name", "", "avatar", "0", "level", "0", "tier", "0", "ref",
               referralCode, "created", S(now), "refcoins", "0"},
              {"ZADD", "{qb}:lb", "0", Member(id)},
              {"HSET", "{qb}:names", S(id), std::string("0\x1f")}});
    return id;
}

std::optional<Player> RedisStorage::GetPlayer(int64_t id) {
    auto rs = Pipeline({{"HMGET", PlayerKey(id), "token", "name", "avatar", "level", "tier", "ref", "created"},
                        {"ZSCORE", "{qb}:lb", Member(id)}});
    // HMGET on a missing key answers with seven nils, not with a single nil, so the absent token
    // is what shows that there is no such player.
    const redisReply* r = rs[0].get();
    if (r->type != REDIS_REPLY_ARRAY || r->elements != 7 || IsNil(r->element[0])) return std::nullopt;
    Player p;
    p.id = id;
    p.tokenHash = Str(r->element[0]);
    p.name = Str(r->element[1]);
    p.avatar = static_cast<int>(Int(r->element[2]));
    p.level = static_cast<int>(Int(r->element[3]));
    p.tier = static_cast<int>(Int(r->element[4]));
    p.referralCode = Str(r->element[5]);
    p.createdAt = Int(r->element[6]);
    p.score = Int(rs[1].get());
    return p;
}

std::optional<int64_t> RedisStorage::FindByReferralCode(const std::string& code) {
    auto r = Command({"HGET", "{qb}:refcodes", code});
    if (IsNil(r.get())) return std::nullopt;
    return Int(r.get());
}

// The name is kept twice: in the player's hash, and in the shared names hash as avatar, 0x1F,
// name, from which a table fetches all its names at once. Both must change together, or DailyRow
// and the tables would disagree.
void RedisStorage::SetProfile(int64_t id, const std::string& name, int avatar) {
    Pipeline({{"HSET", PlayerKey(id), "name", name, "avatar", S(avatar)},
              {"HSET", "{qb}:names", S(id), S(avatar) + '\x1f' + name}});
}

// GT lets the total only rise: with 500 stored, a call with 450 leaves 500. The level has no such
// guard and takes the value given.
void RedisStorage::SetScore(int64_t id, int64_t score, int level) {
    Pipeline({{"ZADD", "{qb}:lb", "GT", S(score), Member(id)}, {"HSET", PlayerKey(id), "level", S(level)}});
}

void RedisStorage::SetTier(int64_t id, int tier) { Command({"HSET", PlayerKey(id), "tier", S(tier)}); }

// Reads the rows best first, then their names in a second trip. ZREVRANGE includes its end, hence
// the -1: offset 20 and count 10 ask for positions 20 to 29, which get ranks 21 to 30.
std::vector<Row> RedisStorage::RowsFromZset(const std::string& key, int64_t offset, int64_t count, bool daily,
                                            int64_t exam) {
    std::vector<Row> rows;
    if (count <= 0) return rows;
    auto r = Command({"ZREVRANGE", key, S(offset), S(offset + count - 1), "WITHSCORES"});
    if (r->type != REDIS_REPLY_ARRAY || r->elements < 2) return rows;
    // Names and avatars of every row in one command (and the daily scores in another).
    std::vector<std::vector<std::string>> cmds(daily ? 2 : 1);
    cmds[0] = {"HMGET", "{qb}:names"};
    if (daily) cmds[1] = {"HMGET", "{qb}:dr:" + S(exam)};
    for (size_t i = 0; i + 1 < r->elements; i += 2) {
        Row row;
        row.rank = offset + static_cast<int64_t>(rows.size()) + 1;
        row.id = FromMember(Str(r->element[i]));
        // Redis sends the score as the text of a floating-point number, which may carry an
        // exponent; stod reads that where an integer parser would stop at the e.
        row.score = static_cast<int64_t>(std::stod(Str(r->element[i + 1])));
        rows.push_back(row);
        // The ids are appended in row order, so element i of each reply belongs to rows[i].
        for (auto& c : cmds) c.push_back(S(row.id));
    }
    auto details = Pipeline(cmds);
    const redisReply* names = details[0].get();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (names->type == REDIS_REPLY_ARRAY && i < names->elements) {
            std::string v = Str(names->element[i]);
            size_t sep = v.find('\x1f');
            rows[i].avatar = std::atoi(v.substr(0, sep).c_str());
            rows[i].name = sep == std::string::npos ? "" : v.substr(sep + 1);
        }
        // The daily sorted set holds DailyKey values, so a row's 599909 is replaced by the plain
        // score 5 from the results hash.
        if (daily && details[1]->type == REDIS_REPLY_ARRAY && i < details[1]->elements)
            rows[i].score = std::atoll(Str(details[1]->element[i]).c_str());
    }
    return rows;
}

std::vector<Row> RedisStorage::Leaderboard(int64_t offset, int64_t count) {
    return RowsFromZset("{qb}:lb", offset, count, false, 0);
}

std::optional<int64_t> RedisStorage::LeaderboardRank(int64_t id) {
    auto r = Command({"ZREVRANK", "{qb}:lb", Member(id)});
    if (IsNil(r.get())) return std::nullopt;
    return Int(r.get()) + 1;
}

int64_t RedisStorage::PlayerCount() { return Int(Command({"ZCARD", "{qb}:lb"}).get()); }

std::optional<LeagueMember> RedisStorage::Membership(int64_t week, int64_t id) {
    auto r = Command({"HGET", "{qb}:lm:" + S(week), S(id)});
    if (IsNil(r.get())) return std::nullopt;
    return ParseMember(week, Str(r.get()));
}

// Each joined week is stored with itself as its score. The "(" leaves out the given week and the
// limit takes the newest one left: with weeks 3, 5 and 8 joined, asking before 8 gives 5.
std::optional<LeagueMember> RedisStorage::LastMembershipBefore(int64_t week, int64_t id) {
    auto r = Command({"ZREVRANGEBYSCORE", "{qb}:lw:" + S(id), "(" + S(week), "-inf", "LIMIT", "0", "1"});
    if (r->type != REDIS_REPLY_ARRAY || r->elements == 0) return std::nullopt;
    return Membership(std::stoll(Str(r->element[0])), id);
}

LeagueMember RedisStorage::JoinLeague(int64_t week, int tier, int64_t id, int64_t baseline, int groupSize) {
    auto r = Command({"EVAL", kJoinLeague, "3", "{qb}:lm:" + S(week), "{qb}:lf:" + S(week) + ":" + S(tier),
                      "{qb}:lw:" + S(id), S(id), S(tier), S(groupSize), S(baseline), S(week), GroupPrefix(week, tier),
                      Member(id)});
    return ParseMember(week, Str(r.get()));
}

// The group's key is built from `m`, so it must be the membership stored for this player, as
// Membership or JoinLeague returns it. Points only rise, like the total.
void RedisStorage::SetLeaguePoints(const LeagueMember& m, int64_t id, int64_t points) {
    Command({"ZADD", GroupPrefix(m.week, m.tier) + S(m.group), "GT", S(points), Member(id)});
}

std::vector<Row> RedisStorage::LeagueGroup(const LeagueMember& m) {
    return RowsFromZset(GroupPrefix(m.week, m.tier) + S(m.group), 0, 1000, false, 0);
}

bool RedisStorage::PostDailyResult(int64_t exam, int64_t id, int64_t score, int64_t seconds, int64_t) {
    auto r = Command({"EVAL", kPostDaily, "2", "{qb}:dr:" + S(exam), "{qb}:d:" + S(exam), S(id), S(score),
                      S(DailyKey(score, seconds)), Member(id)});
    return Int(r.get()) == 1;
}

std::vector<Row> RedisStorage::DailyTable(int64_t exam, int64_t count) {
    return RowsFromZset("{qb}:d:" + S(exam), 0, count, true, exam);
}

// No rank means no result for this exam. The score comes from the results hash because the sorted
// set holds the combined key.
std::optional<Row> RedisStorage::DailyRow(int64_t exam, int64_t id) {
    auto rs = Pipeline({{"ZREVRANK", "{qb}:d:" + S(exam), Member(id)},
                        {"HGET", "{qb}:dr:" + S(exam), S(id)},
                        {"HMGET", PlayerKey(id), "name", "avatar"}});
    if (IsNil(rs[0].get())) return std::nullopt;
    Row row;
    row.rank = Int(rs[0].get()) + 1;
    row.id = id;
    row.score = std::atoll(Str(rs[1].get()).c_str());
    if (rs[2]->type == REDIS_REPLY_ARRAY && rs[2]->elements == 2) {
        row.name = Str(rs[2]->element[0]);
        row.avatar = static_cast<int>(Int(rs[2]->element[1]));
    }
    return row;
}

bool RedisStorage::CreditReferral(int64_t inviter, int64_t invitee, int64_t coins) {
    if (inviter == invitee) return false;
    auto r = Command({"EVAL", kCredit, "3", "{qb}:refs", PlayerKey(inviter), "{qb}:invited:" + S(inviter), S(invitee),
                      S(inviter), S(coins)});
    return Int(r.get()) == 1;
}

int64_t RedisStorage::TakeReferralCoins(int64_t id, const std::string& claim) {
    return Int(Command({"EVAL", kTake, "2", PlayerKey(id), "{qb}:refclaims:" + S(id), claim}).get());
}

int64_t RedisStorage::InvitedCount(int64_t id) { return Int(Command({"GET", "{qb}:invited:" + S(id)}).get()); }

bool RedisStorage::AddWordReport(int64_t id, const std::string& word, const std::string& kind, int level,
                                 const std::string& note, int64_t) {
    // Word and kind together form the field in the count, level and note hashes; WordReports
    // splits it at the first 0x1F.
    std::string wk = word + '\x1f' + kind;
    auto r = Command({"EVAL", kReport, "4", "{qb}:wrs", "{qb}:wra", "{qb}:wrl", "{qb}:wrn", S(id) + '\x1f' + wk, wk,
                      S(level), note});
    return Int(r.get()) == 1;
}

std::vector<WordReport> RedisStorage::WordReports(int64_t limit) {
    auto rs = Pipeline({{"HGETALL", "{qb}:wra"}, {"HGETALL", "{qb}:wrl"}, {"HGETALL", "{qb}:wrn"}});
    auto toMap = [](const redisReply* r) {
        std::vector<std::pair<std::string, std::string>> v;
        if (r->type == REDIS_REPLY_ARRAY)
            for (size_t i = 0; i + 1 < r->elements; i += 2) v.emplace_back(Str(r->element[i]), Str(r->element[i + 1]));
        std::sort(v.begin(), v.end());
        return v;
    };
    auto counts = toMap(rs[0].get()), levels = toMap(rs[1].get()), notes = toMap(rs[2].get());
    auto find = [](const auto& v, const std::string& k) {
        // An empty value sorts before any other, so the search lands on k's own entry when there
        // is one.
        auto it = std::lower_bound(v.begin(), v.end(), std::make_pair(k, std::string()));
        return it != v.end() && it->first == k ? it->second : std::string();
    };
    std::vector<WordReport> out;
    for (const auto& [wk, count] : counts) {
        size_t sep = wk.find('\x1f');
        WordReport w;
        w.word = wk.substr(0, sep);
        w.kind = sep == std::string::npos ? "" : wk.substr(sep + 1);
        w.count = std::atoll(count.c_str());
        w.level = std::atoi(find(levels, wk).c_str());
        w.lastNote = find(notes, wk);
        out.push_back(std::move(w));
    }
    std::stable_sort(out.begin(), out.end(), [](const WordReport& a, const WordReport& b) {
        if (a.count != b.count) return a.count > b.count;
        if (a.word != b.word) return a.word < b.word;
        return a.kind < b.kind;
    });
    if (static_cast<int64_t>(out.size()) > limit) out.resize(static_cast<size_t>(std::max<int64_t>(0, limit)));
    return out;
}

ScoreRecord RedisStorage::RecordScore(int64_t id, int64_t score, int level, const LeagueMember& m, int64_t points) {
    // The writes stand before the reads, so the score and rank returned already include this call.
    // The score can be higher than the one passed in, because GT keeps a better stored total.
    auto rs = Pipeline({{"ZADD", "{qb}:lb", "GT", S(score), Member(id)},
                        {"HSET", PlayerKey(id), "level", S(level)},
                        {"ZADD", GroupPrefix(m.week, m.tier) + S(m.group), "GT", S(points), Member(id)},
                        {"ZSCORE", "{qb}:lb", Member(id)},
                        {"ZREVRANK", "{qb}:lb", Member(id)}});
    return {Int(rs[3].get()), IsNil(rs[4].get()) ? 0 : Int(rs[4].get()) + 1};
}

std::pair<int64_t, std::vector<Row>> RedisStorage::Around(int64_t id, int64_t radius) {
    auto r = Command({"EVAL", kAround, "2", "{qb}:lb", "{qb}:names", Member(id), S(radius)});
    std::vector<Row> rows;
    if (r->type != REDIS_REPLY_ARRAY || r->elements != 3 || Int(r->element[0]) < 0) return {0, rows};
    int64_t rank = Int(r->element[0]) + 1;
    // Repeats the script's arithmetic to number the rows: rank 10 with radius 2 starts at position
    // 7, so the rows have ranks 8 to 12. Near the top the window keeps its size: rank 2 with
    // radius 3 lists ranks 1 to 7.
    int64_t from = std::max<int64_t>(0, rank - 1 - radius);
    const redisReply* zs = r->element[1];
    const redisReply* names = r->element[2];
    for (size_t i = 0; zs->type == REDIS_REPLY_ARRAY && i + 1 < zs->elements; i += 2) {
        Row row;
        row.rank = from + static_cast<int64_t>(rows.size()) + 1;
        row.id = FromMember(Str(zs->element[i]));
        row.score = static_cast<int64_t>(std::stod(Str(zs->element[i + 1])));
        // Members and scores alternate while names come one per row, so the pair at i has its name
        // at i / 2.
        size_t k = i / 2;
        if (names->type == REDIS_REPLY_ARRAY && k < names->elements) {
            std::string v = Str(names->element[k]);
            size_t sep = v.find('\x1f');
            row.avatar = std::atoi(v.substr(0, sep).c_str());
            row.name = sep == std::string::npos ? "" : v.substr(sep + 1);
        }
        rows.push_back(std::move(row));
    }
    return {rank, rows};
}

// `perSecond` must be above zero, since the script divides by it for the expiry: 0.5 a second with
// a burst of 5 refills in 10 seconds, so the bucket is kept for 11000 ms. A failing Redis comes
// out as an exception, not as an empty answer.
std::optional<bool> RedisStorage::TakeToken(const std::string& key, double perSecond, double burst, double now) {
    auto num = [](double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.6f", v);
        return std::string(buf);
    };
    auto r = Command({"EVAL", kTakeToken, "1", "{qb}:rl:" + key, num(perSecond), num(burst), num(now)});
    return Int(r.get()) == 1;
}

}  // namespace qbs
