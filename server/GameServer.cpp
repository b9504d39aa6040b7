/*
 * Answers the game's HTTP requests in JSON on top of a Storage. The constructor loads the score
 * limits and registers the routes; Bind must then succeed before Run, which blocks until Stop. A
 * handler that changes a player's data goes through Authenticate, AllowWrite, a body parser and,
 * for scores, plausibility limits before it stores anything, and returns as soon as one of these
 * has sent its error. Handlers run at the same time on pool threads and share the rate limiters,
 * two caches and the cached top of the leaderboard. An exception thrown by the storage ends as a
 * 503.
 */
#include "GameServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Requests.h"

namespace qbs {

using nlohmann::json;

namespace {
constexpr int kTop = 100;
constexpr int kAround = 5;
constexpr double kTopSeconds = 1.0;
// For this long a verified token passes without the store being asked, so Authenticate may accept
// a player whose record is gone; LoadRecord catches that where the record is needed.
constexpr double kTokenSeconds = 10.0;
constexpr double kMemberSeconds = 60.0;
constexpr size_t kCacheEntries = 200000;
// cpp-httplib listens with room for 5 waiting connections: a burst of clients connecting at once
// overflows it and waits out TCP's retry (a second or more). The socket is given a longer queue.
constexpr int kListenBacklog = 1024;

// dump() throws on strings that are not valid UTF-8, and the exception handler would then replace
// the answer with a 503, so text from clients has to be checked before it is stored.
void Send(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json; charset=utf-8");
}
void Fail(httplib::Response& res, int status, const std::string& code) { Send(res, status, {{"error", code}}); }

json RowJson(const Row& r) {
    return {{"rank", r.rank}, {"id", r.id}, {"name", r.name}, {"avatar", r.avatar}, {"score", r.score}};
}
// Starting from json::array() makes an empty list come out as [] instead of null.
json RowsJson(const std::vector<Row>& rows) {
    json a = json::array();
    for (const Row& r : rows) a.push_back(RowJson(r));
    return a;
}

const char* kStatusPage =
    "<!DOCTYPE html>\n<html lang=\"ar\" dir=\"rtl\"><head><meta charset=\"utf-8\"><title>Quillet Blitz</title>"
    "</head>\n<body itemscope itemtype=\"https://schema.org/WebPage\"><p>الخادم يعمل.</p></body></html>\n";
const char* kDefaultParams = R"({"ba":"1","ia":"1","ra":"1","bi":"0","ii":"0","ri":"0"})";
}  // namespace

// Later initialisers read config_, not the parameter, which has been moved from by then. This
// relies on config_ being declared before limits_ and the limiters in the class.
GameServer::GameServer(Storage& storage, ServerConfig config)
    : storage_(storage),
      config_(std::move(config)),
      limits_(ScoreLimits::Load(config_.assetsDir)),
      http_(std::make_unique<httplib::Server>()),
      writes_(config_.writesPerSecond, config_.writeBurst),
      registers_(config_.registersPerSecond, config_.registerBurst),
      verified_(kTokenSeconds, kCacheEntries),
      members_(kMemberSeconds, kCacheEntries) {
    int threads = std::max(1, config_.threads);
    // The server takes ownership of the queue it gets from this callback. A pool needs at least
    // one thread, hence the max above.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    http_->set_payload_max_length(kMaxBody);
    http_->set_read_timeout(5, 0);
    http_->set_write_timeout(5, 0);
    http_->set_keep_alive_timeout(5);
    http_->set_keep_alive_max_count(1000);
    http_->set_tcp_nodelay(true);
    // This callback replaces the library's default one, so the defaults are applied by hand. The
    // socket is kept for Bind, which needs it to lengthen the queue.
    http_->set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        listenFd_ = sock;
    });
    if (config_.accessLog)
        http_->set_logger([](const Req& req, const Res& res) {
            std::fprintf(stderr, "%s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
        });
    // The message goes to stderr and the client sees just the code "storage". Handlers therefore
    // need no try blocks of their own around storage calls.
    http_->set_exception_handler([](const Req&, Res& res, const std::exception_ptr& ep) {
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "quillet-server: %s\n", e.what());
        } catch (...) {}
        Fail(res, 503, "storage");
    });
    Routes();
}

GameServer::~GameServer() = default;

int GameServer::Bind(const std::string& host, int port) {
    int bound = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    // The library is already listening at this point; calling listen() again on the same socket
    // just changes the queue length. A failed bind gives -1 and skips it.
    if (bound > 0 && listenFd_ >= 0) ::listen(listenFd_, kListenBacklog);
    return bound;
}
void GameServer::Run() { http_->listen_after_bind(); }
void GameServer::Stop() { http_->stop(); }

int64_t GameServer::Now() const {
    if (config_.now) return config_.now();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
double GameServer::Mono() const {
    if (config_.monotonic) return config_.monotonic();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Read from disk on each request, so an edited file takes effect without a restart. The fallback
// stands in for a file that cannot be opened, not for an empty one.
std::string GameServer::StaticText(const std::string& file, const std::string& fallback) const {
    std::filesystem::path p = std::filesystem::path(config_.dataDir) / file;
    std::ifstream in(p, std::ios::binary);
    if (!in) return fallback;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void GameServer::Routes() {
    http_->Get("/time/gettime.php", [this](const Req&, Res& res) {
        res.set_header("Cache-Control", "no-store");
        res.set_content(TimeText(Now()), "text/plain; charset=utf-8");
    });
    http_->Get("/utility/appversion.txt", [this](const Req&, Res& res) {
        res.set_header("Cache-Control", "no-store");
        res.set_content(StaticText("appversion.txt", config_.appVersion), "text/plain; charset=utf-8");
    });
    http_->Get("/status.html", [](const Req&, Res& res) {
        res.set_header("Cache-Control", "no-store");
        res.set_content(kStatusPage, "text/html; charset=utf-8");
    });
    http_->Get("/utility/params.json", [this](const Req&, Res& res) {
        res.set_content(StaticText("params.json", kDefaultParams), "application/json; charset=utf-8");
    });
    // Turns a member function into the callable the router expects. It captures this, so the
    // GameServer must outlive the running server.
    auto bind = [this](void (GameServer::*fn)(const Req&, Res&)) {
        return [this, fn](const Req& req, Res& res) { (this->*fn)(req, res); };
    };
    http_->Post("/api/register", bind(&GameServer::Register));
    http_->Post("/api/profile", bind(&GameServer::EditProfile));
    http_->Post("/api/score", bind(&GameServer::PostScore));
    http_->Get("/api/leaderboard", bind(&GameServer::GetLeaderboard));
    http_->Get("/api/league", bind(&GameServer::GetLeague));
    http_->Get("/api/daily", bind(&GameServer::GetDaily));
    http_->Post("/api/daily/result", bind(&GameServer::PostDailyResult));
    http_->Get("/api/daily/table", bind(&GameServer::GetDailyTable));
    http_->Get("/api/referral", bind(&GameServer::GetReferral));
    http_->Post("/api/referral/claim", bind(&GameServer::ClaimReferral));
    http_->Post("/api/report", bind(&GameServer::PostReport));
}

// An empty result has two meanings. Without credentials and with required false, res is left alone
// and the request goes on as anonymous; otherwise a 401 has been written. Handlers that accept
// anonymous callers must therefore test res.status for 401, as credentials that are present but
// wrong are refused there too.
std::optional<GameServer::Caller> GameServer::Authenticate(const Req& req, Res& res, bool required) {
    bool has = req.has_header("Authorization") || req.has_header("X-Player-Id");
    if (!has && !required) return std::nullopt;
    auto token = ParseBearer(req.get_header_value("Authorization"));
    auto id = ParsePlayerId(req.get_header_value("X-Player-Id"));
    if (token && id) {
        std::string hash = Sha256Hex(*token);
        double now = Mono();
        // The cached token must belong to the id the request claims; on a mismatch or a miss the
        // store decides. The cache is keyed by hash, so it holds no plain tokens. The record stays
        // empty on this path, and handlers that need it call LoadRecord.
        if (verified_.Get(hash, now) == *id) return Caller{*id, std::nullopt};
        auto p = storage_.GetPlayer(*id);
        if (p && ConstantTimeEquals(p->tokenHash, hash)) {
            verified_.Put(hash, *id, now);
            return Caller{*id, std::move(p)};
        }
    }
    // An unknown player, a malformed header and a wrong token get the same answer, so the reply
    // does not tell which ids exist.
    Fail(res, 401, "unauthorized");
    return std::nullopt;
}

bool GameServer::LoadRecord(Caller& c, Res& res) {
    if (!c.record) c.record = storage_.GetPlayer(c.id);
    if (c.record) return true;
    Fail(res, 401, "unauthorized");
    return false;
}

// perSecond and burst reach the shared store alone; the local limiter got its rates in the
// constructor. Callers must pass the same config values here, or the limit would change with the
// kind of store.
bool GameServer::Allow(RateLimiter& local, const std::string& key, double perSecond, double burst) {
    double now = Mono();
    if (auto shared = storage_.TakeToken(key, perSecond, burst, now)) return *shared;
    return local.Allow(key, now);
}

// The prefix "p" keeps player ids apart from the "a" keys that Register makes from addresses, as
// both kinds can end up in the same store.
bool GameServer::AllowWrite(int64_t id, Res& res) {
    if (Allow(writes_, "p" + std::to_string(id), config_.writesPerSecond, config_.writeBurst)) return true;
    res.set_header("Retry-After", "1");
    Fail(res, 429, "rate_limited");
    return false;
}

// A cached membership saves reading the player record, so the record is loaded on a miss only.
// With the week in the key, as in "2900:17", a new week misses the cache and leads to a new
// membership. An empty result means that LoadRecord has already answered 401.
std::optional<LeagueMember> GameServer::Membership(Caller& c, int64_t week, int level, Res& res) {
    std::string key = std::to_string(week) + ":" + std::to_string(c.id);
    if (auto m = members_.Get(key, Mono())) return m;
    if (!LoadRecord(c, res)) return std::nullopt;
    LeagueMember m = EnsureMembership(*c.record, week, level);
    members_.Put(key, m, Mono());
    return m;
}

void GameServer::Register(const Req& req, Res& res) {
    // There is no player yet to count against, so the address is limited, and before the body is
    // parsed.
    if (!Allow(registers_, "a" + req.remote_addr, config_.registersPerSecond, config_.registerBurst)) {
        res.set_header("Retry-After", "2");
        return Fail(res, 429, "rate_limited");
    }
    std::string err;
    auto r = ParseRegister(req.body, err);
    if (!r) return Fail(res, 400, err);
    std::string token = NewToken();
    int64_t id = 0;
    std::string code;
    // An id of 0 means that no player was created; another try is made with a new referral code,
    // five in total, and then the request fails. The store gets the hash of the token, so the
    // reply below is the one place the plain token is handed out.
    for (int attempt = 0; attempt < 5 && id == 0; ++attempt) {
        code = NewReferralCode();
        id = storage_.CreatePlayer(Sha256Hex(token), code, Now());
    }
    if (id == 0) return Fail(res, 503, "storage");
    bool invited = false;
    // An inviter code that matches nobody does not fail the registration: the player is created
    // and invited stays false.
    if (!r->inviterCode.empty())
        if (auto inviter = storage_.FindByReferralCode(r->inviterCode))
            invited = storage_.CreditReferral(*inviter, id, config_.referralCoins);
    Send(res, 201, {{"id", id}, {"token", token}, {"referralCode", code}, {"invited", invited}});
}

void GameServer::EditProfile(const Req& req, Res& res) {
    auto p = Authenticate(req, res, true);
    // Authentication has to come first because the write limit is counted per player id. Whichever
    // check fails has already written the answer.
    if (!p || !AllowWrite(p->id, res)) return;
    std::string err;
    auto r = ParseProfile(req.body, err);
    if (!r) return Fail(res, 400, err);
    if (config_.nameAllowed && !config_.nameAllowed(r->name)) return Fail(res, 422, "name_blocked");
    storage_.SetProfile(p->id, r->name, r->avatar);
    Send(res, 200, {{"name", r->name}, {"avatar", r->avatar}});
}

// Finds the player's membership for the week or creates it. A first-time player starts by level: a
// posted level of 25 with a stored level of 8 gives tier 2. Others move from their last league's
// tier according to the final rank there.
LeagueMember GameServer::EnsureMembership(const Player& p, int64_t week, int level) {
    if (auto m = storage_.Membership(week, p.id)) return *m;
    int tier = LeagueRules::FirstTier(std::max(level, p.level));
    // The last membership may lie several weeks back; the missed weeks cause no further moves. If
    // the player is not among the rows, rank stays 0 and NextTier keeps the tier.
    if (auto last = storage_.LastMembershipBefore(week, p.id)) {
        auto rows = storage_.LeagueGroup(*last);
        int64_t rank = 0;
        for (const Row& r : rows)
            if (r.id == p.id) rank = r.rank;
        tier = LeagueRules::NextTier(last->tier, rank, static_cast<int64_t>(rows.size()));
    }
    if (tier != p.tier) storage_.SetTier(p.id, tier);
    return storage_.JoinLeague(week, tier, p.id, p.score, LeagueRules::kGroupSize);
}

void GameServer::PostScore(const Req& req, Res& res) {
    auto p = Authenticate(req, res, true);
    if (!p || !AllowWrite(p->id, res)) return;
    std::string err;
    auto r = ParseScore(req.body, err);
    if (!r) return Fail(res, 400, err);
    int64_t total =
        r->total ? *r->total : TotalScore(static_cast<float>(r->levelScore), static_cast<int32_t>(r->wordStackScore));
    // Half a point of slack absorbs rounding in the fractional level score: with a limit of 9, 9.4
    // passes and 9.6 is refused.
    if (r->levelScore > static_cast<double>(limits_.maxLevelScore) + 0.5 ||
        r->wordStackScore > limits_.maxWordStackScore || total > limits_.MaxTotal())
        return Fail(res, 422, "implausible_score");
    // Must run before RecordScore: a membership made here hands the stored score to JoinLeague,
    // and that has to be the score from before this post. With a baseline of 500, a total of 620
    // then gives 120 league points; a total below the baseline gives 0.
    auto m = Membership(*p, LeagueRules::Week(Now()), r->level, res);
    if (!m) return;
    // League points only rise, so the points of this total are enough: a better total posted
    // earlier in the week already left more.
    ScoreRecord rec = storage_.RecordScore(p->id, total, r->level, *m, std::max<int64_t>(0, total - m->baseline));
    Send(res, 200, {{"score", rec.score}, {"rank", rec.rank}});
}

void GameServer::GetLeaderboard(const Req& req, Res& res) {
    auto p = Authenticate(req, res, false);
    // Reading needs no account, but bad credentials have already been answered with 401.
    if (res.status == 401) return;
    std::shared_ptr<const Top> top = CurrentTop();
    json out{{"players", top->players}};
    if (p) {
        auto [rank, around] = storage_.Around(p->id, kAround);
        out["around"] = RowsJson(around);
        // The player's own row is among those around it.
        auto mine = std::find_if(around.begin(), around.end(), [&](const Row& r) { return r.id == p->id; });
        if (mine != around.end()) {
            out["me"] = RowJson(*mine);
        } else {
            // After a cache hit in Authenticate the record is still missing, so it is read here to
            // build the row.
            if (!LoadRecord(*p, res)) return;
            out["me"] = RowJson(Row{rank, p->id, p->record->name, p->record->avatar, p->record->score});
        }
    }
    // The cached top goes in as text, without parsing it again.
    std::string body = out.dump();
    // Cuts the closing brace to append a member: {"players":2} becomes {"players":2,"top":[...]}.
    // The comma is valid because out has "players" in it from the start.
    body.pop_back();
    body += ",\"top\":" + top->json + "}";
    res.status = 200;
    res.set_content(body, "application/json; charset=utf-8");
}

// Returns a snapshot that is not changed after it is published, so callers can read it without a
// lock while a newer one replaces it. topMu_ is held just to copy or swap the pointer; renewMu_ is
// held across the store queries.
std::shared_ptr<const GameServer::Top> GameServer::CurrentTop() {
    auto fresh = [this](const std::shared_ptr<const Top>& t) {
        double now = Mono();
        // A copy made at 100.0 is fresh at 100.9 and stale at 101.0. The first comparison makes a
        // copy stale when the clock was set back; otherwise it could be served until the clock
        // caught up.
        return t && now >= t->at && now - t->at < kTopSeconds;
    };
    std::shared_ptr<const Top> top;
    {
        std::lock_guard lock(topMu_);
        top = top_;
    }
    if (fresh(top)) return top;
    // A stale copy is good enough while another request renews it; the very first one waits.
    std::unique_lock renew(renewMu_, std::defer_lock);
    if (top) {
        if (!renew.try_lock()) return top;
    } else {
        renew.lock();
    }
    {
        // Looks again under the renewal lock: another request may have finished renewing since the
        // first look, and its copy spares a second query.
        std::lock_guard lock(topMu_);
        if (fresh(top_)) return top_;
    }
    // Built without topMu_, so readers do not wait for the store. If a query throws, top_ keeps
    // the old copy and the renewal lock is released.
    auto next = std::make_shared<Top>();
    next->json = RowsJson(storage_.Leaderboard(0, kTop)).dump();
    next->players = storage_.PlayerCount();
    next->at = Mono();
    std::lock_guard lock(topMu_);
    top_ = next;
    return top_;
}

void GameServer::GetLeague(const Req& req, Res& res) {
    auto p = Authenticate(req, res, true);
    if (!p || !LoadRecord(*p, res)) return;
    // Read once, so that the week and the seconds left agree even when the request falls on the
    // change of week.
    int64_t now = Now();
    auto member = Membership(*p, LeagueRules::Week(now), p->record->level, res);
    if (!member) return;
    const LeagueMember& m = *member;
    auto rows = storage_.LeagueGroup(m);
    int64_t size = static_cast<int64_t>(rows.size());
    json me;
    for (const Row& r : rows)
        if (r.id == p->id) me = RowJson(r);
    // The zones follow NextTier, with 0 for no such zone. A group of 12 in a middle tier gives
    // promoteUntil 5 and demoteFrom 8; a group of 3 gives 3 and 0. "me" is null if the player is
    // not in the rows.
    Send(res, 200,
         {{"week", m.week},
          {"tier", m.tier},
          {"group", m.group},
          {"secondsLeft", LeagueRules::SecondsLeft(now)},
          {"promoteUntil", m.tier < LeagueRules::kTopTier ? std::min<int64_t>(LeagueRules::kZone, size) : 0},
          {"demoteFrom", m.tier > 0 && size >= LeagueRules::kMinForDemotion ? size - LeagueRules::kZone + 1 : 0},
          {"rows", RowsJson(rows)},
          {"me", me}});
}

void GameServer::GetDaily(const Req&, Res& res) {
    int64_t now = Now();
    DailyExam e = DailyExam::ForDay(now, limits_, config_.assetsDir);
    // The day ends at midnight UTC: at 13:05:09, 86400 - 47109 = 39291 seconds are left.
    Send(res, 200,
         {{"exam", e.number},
          {"date", e.date},
          {"levels", e.levels},
          {"maxScore", e.maxScore},
          {"startTime", "00:00:00"},
          {"endTime", "23:59:59"},
          {"secondsLeft", (e.number + 1) * 86400 - now}});
}

void GameServer::PostDailyResult(const Req& req, Res& res) {
    auto p = Authenticate(req, res, true);
    if (!p || !AllowWrite(p->id, res)) return;
    std::string err;
    auto r = ParseDailyResult(req.body, err);
    if (!r) return Fail(res, 400, err);
    DailyExam e = DailyExam::ForDay(Now(), limits_, config_.assetsDir);
    // A result counts for the current day's exam alone, so one sent after midnight UTC for the day
    // before gets a 409.
    if (r->exam != e.number) return Fail(res, 409, "exam_closed");
    if (r->score > e.maxScore) return Fail(res, 422, "implausible_score");
    // The store decides whether a result exists already, which keeps two simultaneous posts from
    // both passing a check made here.
    if (!storage_.PostDailyResult(e.number, p->id, r->score, r->seconds, Now()))
        return Fail(res, 409, "already_posted");
    auto row = storage_.DailyRow(e.number, p->id);
    Send(res, 201, {{"rank", row ? row->rank : 0}, {"score", r->score}});
}

void GameServer::GetDailyTable(const Req& req, Res& res) {
    auto p = Authenticate(req, res, false);
    if (res.status == 401) return;
    int64_t exam = DailyExam::ForDay(Now(), limits_, config_.assetsDir).number;
    if (req.has_param("exam")) {
        // The id parser is reused because it yields positive whole numbers, as an exam number must
        // be; 0 is answered with bad_exam.
        auto v = ParsePlayerId(req.get_param_value("exam"));
        if (!v) return Fail(res, 400, "bad_exam");
        exam = *v;
    }
    json out{{"exam", exam}, {"rows", RowsJson(storage_.DailyTable(exam, kTop))}};
    if (p)
        if (auto row = storage_.DailyRow(exam, p->id)) out["me"] = RowJson(*row);
    Send(res, 200, out);
}

void GameServer::GetReferral(const Req& req, Res& res) {
    auto p = Authenticate(req, res, true);
    if (!p || !LoadRecord(*p, res)) return;
    Send(res, 200, {{"code", p->record->referralCode}, {"invited", storage_.InvitedCount(p->id)}});
}

void GameServer::ClaimReferral(const Req& req, Res& res) {
    auto p = Authenticate(req, res, true);
    if (!p || !AllowWrite(p->id, res)) return;
    std::string err;
    auto r = ParseClaim(req.body, err);
    if (!r) return Fail(res, 400, err);
    Send(res, 200, {{"coins", storage_.TakeReferralCoins(p->id, r->claim)}});
}

void GameServer::PostReport(const Req& req, Res& res) {
    auto p = Authenticate(req, res, true);
    if (!p || !AllowWrite(p->id, res)) return;
    std::string err;
    auto r = ParseReport(req.body, err);
    if (!r) return Fail(res, 400, err);
    // A repeated report is not an error: it answers 200 with recorded false, where a new one
    // answers 201.
    bool fresh = storage_.AddWordReport(p->id, r->word, r->kind, r->level, r->note, Now());
    Send(res, fresh ? 201 : 200, {{"recorded", fresh}});
}

}  // namespace qbs
