#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "GameRules.h"
#include "Security.h"
#include "Storage.h"
#include "TtlCache.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace qbs {

struct ServerConfig {
    std::string assetsDir;  // the game data the scores are checked against
    std::string dataDir;    // appversion.txt and params.json, when present, are served from here
    std::string appVersion = "1.0.0";
    std::function<int64_t()> now;  // UTC seconds; the system clock when empty
    // Seconds (with fractions) for the rate limits and caches; the system clock when empty, which
    // servers sharing one store also share.
    std::function<double()> monotonic;
    std::function<bool(const std::string&)> nameAllowed;  // the content check of display names
    double writesPerSecond = 2, writeBurst = 20;          // per player
    double registersPerSecond = 0.5, registerBurst = 30;  // per address
    int threads = 64;
    int64_t referralCoins = 100;
    bool accessLog = false;  // method, path, status and time of each request (never headers or bodies)
};

// The game's HTTP service. The API is described in server/README.md.
class GameServer {
public:
    GameServer(Storage& storage, ServerConfig config);
    ~GameServer();
    // Binds to host:port (port 0 picks a free one) and returns the port, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); call after Bind.
    void Run();
    void Stop();
    const ScoreLimits& limits() const { return limits_; }

private:
    using Req = httplib::Request;
    using Res = httplib::Response;
    void Routes();
    int64_t Now() const;
    double Mono() const;
    // The player a request speaks for once its token checks out. `record` is filled when the store
    // was asked; a token this process verified a moment ago is taken without asking again.
    struct Caller {
        int64_t id = 0;
        std::optional<Player> record;
    };
    std::optional<Caller> Authenticate(const Req& req, Res& res, bool required);
    // The caller's stored record (read when Authenticate did not); false answers 401.
    bool LoadRecord(Caller& c, Res& res);
    bool AllowWrite(int64_t id, Res& res);
    // Counted in the store when it can share the count with other processes, else in `local`.
    bool Allow(RateLimiter& local, const std::string& key, double perSecond, double burst);
    std::optional<LeagueMember> Membership(Caller& c, int64_t week, int level, Res& res);
    LeagueMember EnsureMembership(const Player& p, int64_t week, int level);
    std::string StaticText(const std::string& file, const std::string& fallback) const;

    void Register(const Req&, Res&);
    void EditProfile(const Req&, Res&);
    void PostScore(const Req&, Res&);
    void GetLeaderboard(const Req&, Res&);
    void GetLeague(const Req&, Res&);
    void GetDaily(const Req&, Res&);
    void PostDailyResult(const Req&, Res&);
    void GetDailyTable(const Req&, Res&);
    void GetReferral(const Req&, Res&);
    void ClaimReferral(const Req&, Res&);
    void PostReport(const Req&, Res&);

    Storage& storage_;
    ServerConfig config_;
    ScoreLimits limits_;
    std::unique_ptr<httplib::Server> http_;
    int listenFd_ = -1;
    RateLimiter writes_;
    RateLimiter registers_;
    // Tokens never change once issued, and neither does a week's league membership once made, so
    // both can be remembered for a while without going wrong when other processes share the store.
    TtlCache<std::string, int64_t> verified_;      // SHA-256 of a token -> the player it belongs to
    TtlCache<std::string, LeagueMember> members_;  // "week:player"
    // The top of the table is read by every player: it is kept for a second. One request renews
    // it while the others go on answering with the copy they find.
    struct Top {
        double at = 0;
        std::string json;
        int64_t players = 0;
    };
    std::shared_ptr<const Top> CurrentTop();
    std::mutex topMu_;    // guards top_
    std::mutex renewMu_;  // held by the request renewing it
    std::shared_ptr<const Top> top_;
};

}  // namespace qbs
