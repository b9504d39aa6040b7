/*
 * Starts the real backends that server tests talk to and takes them down with the object that owns
 * them. A StorageHolder makes a temporary directory, starts a redis-server only for the Redis
 * backend and opens the storage; a ServerHolder puts a game server on that storage and runs it in
 * a thread of the test process. The server reads its time from two atomics, so a test can move the
 * clock while requests are served. Register then creates a player over HTTP, and the player's Auth
 * headers go with later calls.
 */
#pragma once
// Real services for the server tests: a redis-server on a free loopback port, and the game server
// on a free port over either backend, with a clock the test steps.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "GameServer.h"
#include "ServerBlocklist.h"
#include "Storage.h"

namespace qbtest {

// Binding to port 0 lets the kernel choose an unused port, and getsockname reads back which one.
// The socket is closed before returning so that the caller can bind the number itself.
inline int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

// The process id keeps parallel test processes apart, and the steady clock count keeps calls
// within one process apart.
inline std::filesystem::path TempDir(const std::string& tag) {
    auto p = std::filesystem::temp_directory_path() /
             ("qbs-" + tag + "-" + std::to_string(getpid()) + "-" +
              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(p);
    return p;
}

// redis-server without persistence on a free loopback port, stopped with the object.
class RedisProcess {
public:
    RedisProcess() {
        port = FreePort();
        pid_ = fork();
        if (pid_ == 0) {
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            std::string p = std::to_string(port);
            execlp("redis-server", "redis-server", "--port", p.c_str(), "--bind", "127.0.0.1", "--save", "",
                   "--appendonly", "no", "--loglevel", "warning", static_cast<char*>(nullptr));
            // Reached only when execlp fails, for example with no redis-server on the PATH. _exit
            // leaves the child without running the exit handlers or flushing the stdio buffers it
            // copied from the test.
            _exit(127);
        }
        // Returns at the first accepted connection. Refused attempts cost little more than their
        // 25 ms pause, so 200 of them give Redis about 5 seconds to start.
        for (int i = 0; i < 200; ++i) {
            timeval tv{0, 200000};
            redisContext* c = redisConnectWithTimeout("127.0.0.1", port, tv);
            bool up = c && !c->err;
            if (c) redisFree(c);
            if (up) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        ADD_FAILURE() << "redis-server did not start";
    }
    ~RedisProcess() {
        // A failed fork leaves -1 here, and kill(-1) would signal every process this user may
        // signal. waitpid reaps the child, so Redis has ended when the destructor returns.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    std::string Url() const { return "redis://127.0.0.1:" + std::to_string(port); }
    int port = 0;

private:
    pid_t pid_ = -1;
};

enum class Backend { Sqlite, Redis };
inline std::string BackendName(const testing::TestParamInfo<Backend>& i) {
    return i.param == Backend::Sqlite ? "Sqlite" : "Redis";
}

// A fresh storage of the chosen kind (its own redis-server or SQLite file).
struct StorageHolder {
    explicit StorageHolder(Backend b) : dir(TempDir("store")) {
        if (b == Backend::Redis) redis = std::make_unique<RedisProcess>();
        storage = qbs::OpenStorage(redis ? redis->Url() : "sqlite", dir.string());
    }
    ~StorageHolder() {
        // The storage closes before its files are removed and while Redis still runs, since the
        // redis member is destroyed only after this body. The error_code overload reports a failed
        // removal without throwing from a destructor.
        storage.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::unique_ptr<RedisProcess> redis;
    std::unique_ptr<qbs::Storage> storage;
};

// The game server in this process on a free loopback port, on a stepped clock.
struct ServerHolder {
    explicit ServerHolder(Backend b, qbs::ServerConfig cfg = {}) : store(b) {
        // The fields set here replace whatever the caller passed; the rest of cfg keeps the
        // caller's values.
        cfg.assetsDir = QB_SOURCE_ASSETS;
        cfg.dataDir = store.dir.string();
        cfg.now = [this] { return clock.load(); };
        cfg.monotonic = [this] { return mono.load(); };
        cfg.threads = 8;
        cfg.nameAllowed = qbs::ServerNameCheck(QB_SOURCE_ASSETS);
        server = std::make_unique<qbs::GameServer>(*store.storage, cfg);
        port = server->Bind("127.0.0.1", 0);
        thread = std::thread([this] { server->Run(); });
        // Wait until it answers.
        httplib::Client c("127.0.0.1", port);
        // The result is false until a response arrives, and any status counts as an answer.
        for (int i = 0; i < 200 && !c.Get("/status.html"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~ServerHolder() {
        // Run has to return before join can, and destroying a thread that is still joinable would
        // terminate the process.
        server->Stop();
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    // Declared first so that it is destroyed last: the server is built on *store.storage, and its
    // clock lambdas read the atomics below.
    StorageHolder store;
    std::atomic<int64_t> clock{1766577600};  // Wednesday 2025-12-24 12:00:00 UTC
    std::atomic<double> mono{1000};
    std::unique_ptr<qbs::GameServer> server;
    int port = 0;
    std::thread thread;
};

// A registered player talking to the server.
struct ApiPlayer {
    int64_t id = 0;
    std::string token;
    std::string code;
    httplib::Headers Auth() const {
        return {{"X-Player-Id", std::to_string(id)}, {"Authorization", "Bearer " + token}};
    }
};

// A failed registration is recorded as a non-fatal failure and returns a player with id 0, which
// callers can assert on.
inline ApiPlayer Register(httplib::Client& c, const std::string& inviter = "") {
    auto r =
        c.Post("/api/register", inviter.empty() ? "" : nlohmann::json{{"inviter", inviter}}.dump(), "application/json");
    EXPECT_TRUE(r && r->status == 201) << (r ? r->body : "no answer");
    ApiPlayer p;
    if (!r || r->status != 201) return p;
    auto j = nlohmann::json::parse(r->body);
    p.id = j["id"];
    p.token = j["token"];
    p.code = j["referralCode"];
    return p;
}

}  // namespace qbtest
