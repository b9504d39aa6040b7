/*
 * Talks to the game's server over HTTP and turns its JSON answers into plain structs. Each request
 * goes through Call, which waits for the transfer and hands an Answer to a callback; the other
 * routines copy it into a shared object, check ok() and read single fields with Get, which
 * replaces unusable values by defaults. The id and token in the protected store tie the calls
 * together: SignIn obtains them and Call sends them when auth is true. An account therefore has to
 * exist before a call that needs one.
 */
#include "services/ServerSession.h"

#include <memory>

#include "platform/Log.h"
#include "platform/ProtectedPrefs.h"
#include "platform/net/HttpRequest.h"
#include "services/OnlineSettings.h"

namespace qb {

using nlohmann::json;

namespace {
constexpr const char* kIdKey = "ServerPlayerId";
constexpr const char* kTokenKey = "ServerToken";

// Reads one field without ever letting a JSON error out. A missing key, a null, a value of the
// wrong type or a j that is not an object gives the fallback: {"rank": "x"} read as an integer
// with fallback 0 gives 0.
template <class T>
T Get(const json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        return fallback;
    }
}
}  // namespace

// Both halves must be usable: a positive id and a token of 64 characters. A half-stored account
// counts as none, which makes SignIn register again.
bool ServerSession::HasAccount() {
    return ProtectedPrefs::GetLong(kIdKey, 0) > 0 && ProtectedPrefs::GetString(kTokenKey).size() == 64;
}
std::int64_t ServerSession::PlayerId() { return ProtectedPrefs::GetLong(kIdKey, 0); }
// Clears the session flag along with the stored keys, so that SignedIn does not stay true for an
// account that is gone.
void ServerSession::ForgetAccount() {
    ProtectedPrefs::DeleteKey(kIdKey);
    ProtectedPrefs::DeleteKey(kTokenKey);
    ProtectedPrefs::Save();
    signedIn_ = false;
}

// Anything but an object gives a default row, and a missing field keeps its default, so a damaged
// row costs no more than its own values.
BoardRow ServerSession::ParseRow(const json& j) {
    BoardRow r;
    if (!j.is_object()) return r;
    r.rank = Get<std::int64_t>(j, "rank", 0);
    r.id = Get<std::int64_t>(j, "id", 0);
    r.name = Get<std::string>(j, "name", "");
    r.avatar = Get<int>(j, "avatar", 0);
    r.score = Get<std::int64_t>(j, "score", 0);
    return r;
}

// Anything but an array gives an empty list. An element that is not an object still takes a place,
// as a default row, so the other rows keep their positions.
std::vector<BoardRow> ServerSession::ParseRows(const json& j) {
    std::vector<BoardRow> rows;
    if (j.is_array())
        for (const auto& e : j) rows.push_back(ParseRow(e));
    return rows;
}

// The strings are taken by value because the coroutine outlives the caller's expression;
// references to temporaries would dangle after the first wait. A failed request is reported
// through the same callback, with status 0 and a null body.
Routine ServerSession::Call(std::string method, std::string path, std::string body, bool auth,
                            std::function<void(Answer)> done) {
    HttpRequest::Headers headers;
    if (auth) {
        headers.emplace_back("X-Player-Id", std::to_string(PlayerId()));
        headers.emplace_back("Authorization", "Bearer " + ProtectedPrefs::GetString(kTokenKey));
    }
    std::string url = OnlineSettings::ApiUrl(path);
    long timeout = OnlineSettings::TimeoutSeconds();
    // Any method other than "POST" is sent as GET, and body is then ignored.
    auto req = method == "POST" ? HttpRequest::Post(url, std::move(headers), std::move(body), timeout)
                                : HttpRequest::Get(url, std::move(headers), timeout);
    co_await WaitUntil([req] { return req->done(); });
    Answer a;
    if (req->status > 0) {
        a.status = req->status;
        // Parsing runs without exceptions. Text that is not JSON becomes null instead of a
        // discarded value, so callers need no more than is_object to reject it.
        a.body = json::parse(req->body, nullptr, false);
        if (a.body.is_discarded()) a.body = json();
    } else {
        Log::Info("server: " + path + " failed: " + req->error);
    }
    if (done) done(std::move(a));
}

// Makes at most two rounds of registering if needed and checking the account. With a stored
// account that the server rejects, round one gets 401 and deletes the keys, and round two
// registers and checks the new account. The inviter code travels with a registration only, so it
// has no effect while a stored account is accepted.
Routine ServerSession::SignIn(std::function<void(bool)> done, std::string inviterCode) {
    if (!OnlineSettings::NetworkReachable()) {
        if (done) done(false);
        co_return;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!HasAccount()) {
            auto reg = std::make_shared<Answer>();
            json body = json::object();
            if (!inviterCode.empty()) body["inviter"] = inviterCode;
            co_await Call("POST", "/api/register", body.dump(), false, [reg](Answer a) { *reg = std::move(a); });
            // Without a registration there is nothing to check, and a second round would only
            // repeat the request.
            if (!reg->ok()) break;
            std::int64_t id = Get<std::int64_t>(reg->body, "id", 0);
            std::string token = Get<std::string>(reg->body, "token", "");
            // The same conditions as in HasAccount: storing anything less would leave an account
            // that it does not recognise.
            if (id <= 0 || token.size() != 64) break;
            ProtectedPrefs::SetLong(kIdKey, id);
            ProtectedPrefs::SetString(kTokenKey, token);
            // Saved before the check below, so a failed check or a stop of the game does not lose
            // the new account and cause another registration.
            ProtectedPrefs::Save();
            Log::Info("server: registered player " + std::to_string(id));
        }
        auto check = std::make_shared<Answer>();
        co_await Call("GET", "/api/referral", "", true, [check](Answer a) { *check = std::move(a); });
        if (check->ok()) {
            signedIn_ = true;
            break;
        }
        // The server no longer knows this account (its data was reset): register again once.
        if (check->status == 401) {
            // Deleting both keys is what makes HasAccount false and sends the next round into
            // registration. A 401 in the second round ends the loop with no account stored.
            ProtectedPrefs::DeleteKey(kIdKey);
            ProtectedPrefs::DeleteKey(kTokenKey);
            continue;
        }
        // Other failures, such as no network or status 500, say nothing about the account, so it
        // is kept.
        break;
    }
    if (done) done(signedIn_);
}

Routine ServerSession::PostScore(std::int64_t score, int playerLevel,
                                 std::function<void(std::optional<std::int64_t>)> done) {
    json body{{"score", score}, {"level", playerLevel}};
    auto ans = std::make_shared<Answer>();
    co_await Call("POST", "/api/score", body.dump(), true, [ans](Answer a) { *ans = std::move(a); });
    // No value means that the request failed; 0 means that it succeeded but the answer held no
    // usable rank.
    if (done) done(ans->ok() ? std::optional<std::int64_t>(Get<std::int64_t>(ans->body, "rank", 0)) : std::nullopt);
}

Routine ServerSession::EditProfile(std::string name, int avatar, std::function<void(bool, std::string)> done) {
    json body{{"name", name}, {"avatar", avatar}};
    auto ans = std::make_shared<Answer>();
    co_await Call("POST", "/api/profile", body.dump(), true, [ans](Answer a) { *ans = std::move(a); });
    // The text is empty on success. Otherwise it is the server's own "error" field, or "error"
    // when an answer came without one, or "offline" when the status is 0.
    if (done) done(ans->ok(), ans->ok() ? "" : Get<std::string>(ans->body, "error", ans->status ? "error" : "offline"));
}

Routine ServerSession::FetchLeaderboard(std::function<void(std::optional<LeaderboardPage>)> done) {
    auto ans = std::make_shared<Answer>();
    // Credentials go along only when there is an account, so the table can be requested before
    // registering too.
    co_await Call("GET", "/api/leaderboard", "", HasAccount(), [ans](Answer a) { *ans = std::move(a); });
    if (!ans->ok() || !ans->body.is_object()) {
        if (done) done(std::nullopt);
        co_return;
    }
    LeaderboardPage p;
    p.top = ParseRows(ans->body.value("top", json::array()));
    p.around = ParseRows(ans->body.value("around", json::array()));
    if (ans->body.contains("me")) p.me = ParseRow(ans->body["me"]);
    if (done) done(std::move(p));
}

Routine ServerSession::FetchLeague(std::function<void(std::optional<LeaguePage>)> done) {
    auto ans = std::make_shared<Answer>();
    co_await Call("GET", "/api/league", "", true, [ans](Answer a) { *ans = std::move(a); });
    if (!ans->ok() || !ans->body.is_object()) {
        if (done) done(std::nullopt);
        co_return;
    }
    LeaguePage p;
    p.tier = Get<int>(ans->body, "tier", 0);
    p.secondsLeft = Get<std::int64_t>(ans->body, "secondsLeft", 0);
    p.promoteUntil = Get<std::int64_t>(ans->body, "promoteUntil", 0);
    p.demoteFrom = Get<std::int64_t>(ans->body, "demoteFrom", 0);
    p.rows = ParseRows(ans->body.value("rows", json::array()));
    // Only an object fills the own row, so a null "me" leaves it without a value instead of
    // showing a row of zeros.
    if (ans->body.contains("me") && ans->body["me"].is_object()) p.me = ParseRow(ans->body["me"]);
    if (done) done(std::move(p));
}

Routine ServerSession::FetchDailyExam(std::function<void(std::optional<DailyExamInfo>)> done) {
    auto ans = std::make_shared<Answer>();
    co_await Call("GET", "/api/daily", "", false, [ans](Answer a) { *ans = std::move(a); });
    if (!ans->ok() || !ans->body.is_object()) {
        if (done) done(std::nullopt);
        co_return;
    }
    DailyExamInfo e;
    e.exam = Get<std::int64_t>(ans->body, "exam", 0);
    e.date = Get<std::string>(ans->body, "date", "");
    // The list is converted as a whole: one element of the wrong type, as in [3, "x"], gives an
    // empty list, and the test below then rejects the exam.
    e.levels = Get<std::vector<int>>(ans->body, "levels", {});
    e.maxScore = Get<std::int64_t>(ans->body, "maxScore", 0);
    e.startTime = Get<std::string>(ans->body, "startTime", "00:00:00");
    e.endTime = Get<std::string>(ans->body, "endTime", "23:59:59");
    // An exam without a positive number or without levels cannot be played or reported, so it is
    // handled like a failed request.
    if (e.exam <= 0 || e.levels.empty()) {
        if (done) done(std::nullopt);
        co_return;
    }
    if (done) done(std::move(e));
}

Routine ServerSession::FetchDailyTable(std::int64_t exam, std::function<void(std::optional<DailyTable>)> done) {
    std::string path = "/api/daily/table";
    // Zero or less leaves the parameter out and the choice of exam to the server; 7 gives
    // "/api/daily/table?exam=7".
    if (exam > 0) path += "?exam=" + std::to_string(exam);
    auto ans = std::make_shared<Answer>();
    co_await Call("GET", path, "", HasAccount(), [ans](Answer a) { *ans = std::move(a); });
    if (!ans->ok() || !ans->body.is_object()) {
        if (done) done(std::nullopt);
        co_return;
    }
    DailyTable t;
    t.exam = Get<std::int64_t>(ans->body, "exam", 0);
    t.rows = ParseRows(ans->body.value("rows", json::array()));
    if (ans->body.contains("me") && ans->body["me"].is_object()) t.me = ParseRow(ans->body["me"]);
    if (done) done(std::move(t));
}

Routine ServerSession::PostDailyResult(std::int64_t exam, std::int64_t score, std::int64_t seconds,
                                       std::function<void(std::optional<std::int64_t>)> done) {
    json body{{"exam", exam}, {"score", score}, {"seconds", seconds}};
    auto ans = std::make_shared<Answer>();
    co_await Call("POST", "/api/daily/result", body.dump(), true, [ans](Answer a) { *ans = std::move(a); });
    // Stays empty on failure, which keeps a failed post apart from a rank of 0.
    std::optional<std::int64_t> rank;
    if (ans->ok()) rank = Get<std::int64_t>(ans->body, "rank", 0);
    if (done) done(rank);
}

}  // namespace qb
