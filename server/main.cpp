// quillet-server: the game's online service (server time, versions, players, leaderboard, league,
// daily exam, referrals and word reports). See server/README.md.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "GameServer.h"
#include "ServerBlocklist.h"

namespace {
// Lets the signal handler reach the server that lives inside main, as a handler is given only the
// signal number. It does not own the server.
qbs::GameServer* g_server = nullptr;
void OnSignal(int) {
    if (g_server) g_server->Stop();
}

const char* kHelp = R"(usage: quillet-server --data-dir DIR [options]
  --port N              port to listen on (default 8080; 0 picks a free one)
  --host ADDR           address to listen on (default 127.0.0.1; 0.0.0.0 for every interface)
  --data-dir DIR        the server's folder: quillet-server.db, appversion.txt, params.json
  --storage KIND        sqlite (default, one file in DIR) or redis://HOST:PORT[/DB]
  --assets-dir DIR      the game data the scores are checked against (default: the game's assets)
  --threads N           request threads (default 64)
  --app-version TEXT    version announced when DIR has no appversion.txt (default 1.0.0)
  --register-rate N     registrations a second from one address (default: 30 at once, then 1 every 2 s)
  --access-log          log method, path and status of every request
  --list-reports        print the word reports for editors and exit
  --help                this text
)";

// Reads the whole text as a decimal number and writes `out` only when it lies in lo..hi, so a
// refused value leaves the default standing. "80a" fails because strtol stops at the 'a'. A number
// too big for long comes back clamped to the end of long's range, which is outside the limits used
// below.
bool Int(const char* s, int lo, int hi, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!end || *end || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1", storageSpec = "sqlite";
    int port = 8080;
    bool listReports = false;
    qbs::ServerConfig cfg;
    cfg.assetsDir = QB_SOURCE_ASSETS;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it as an
        // option. With none left it ends the process, so callers never get a null pointer.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "quillet-server: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (a == "--port") {
            // The comma expression prints first and then gives 2 as the exit status: 2 means a bad
            // command line, 1 a failure after it was read.
            if (!Int(value(), 0, 65535, port)) return std::fputs("quillet-server: bad --port\n", stderr), 2;
        } else if (a == "--host") {
            host = value();
        } else if (a == "--data-dir") {
            cfg.dataDir = value();
        } else if (a == "--storage") {
            storageSpec = value();
        } else if (a == "--assets-dir") {
            cfg.assetsDir = value();
        } else if (a == "--threads") {
            if (!Int(value(), 1, 1024, cfg.threads)) return std::fputs("quillet-server: bad --threads\n", stderr), 2;
        } else if (a == "--register-rate") {
            int rate = 0;
            if (!Int(value(), 1, 1000000, rate)) return std::fputs("quillet-server: bad --register-rate\n", stderr), 2;
            // One number sets both refill and burst: 5 allows 5 registrations at once, then 5 more
            // a second.
            cfg.registersPerSecond = rate;
            cfg.registerBurst = rate;
        } else if (a == "--app-version") {
            cfg.appVersion = value();
        } else if (a == "--access-log") {
            cfg.accessLog = true;
        } else if (a == "--list-reports") {
            // Only noted here, because --data-dir or --storage may still follow.
            listReports = true;
        } else {
            std::fprintf(stderr, "quillet-server: unknown option %s (see --help)\n", a.c_str());
            return 2;
        }
    }
    if (cfg.dataDir.empty()) return std::fputs("quillet-server: --data-dir is required (see --help)\n", stderr), 2;
    try {
        // The thread count is also the ceiling on Redis connections, one for each request thread.
        // A backend that cannot be opened throws to the catch below and exits with 1.
        auto storage = qbs::OpenStorage(storageSpec, cfg.dataDir, cfg.threads);
        if (listReports) {
            for (const auto& r : storage->WordReports(1000))
                std::printf("%lld\t%s\t%s\tlevel %d\t%s\n", static_cast<long long>(r.count), r.kind.c_str(),
                            r.word.c_str(), r.level, r.lastNote.c_str());
            return 0;
        }
        cfg.nameAllowed = qbs::ServerNameCheck(cfg.assetsDir);
        qbs::GameServer server(*storage, cfg);
        // With --port 0 the system picks the port, so the line printed below shows `bound` and not
        // `port`.
        int bound = server.Bind(host, port);
        if (bound < 0) {
            std::fprintf(stderr, "quillet-server: cannot listen on %s:%d\n", host.c_str(), port);
            return 1;
        }
        // Set before the handlers go in; a signal caught while this was still null would be
        // swallowed and the server would run on.
        g_server = &server;
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        std::printf("quillet-server: listening on http://%s:%d (%s)\n", host.c_str(), bound, storageSpec.c_str());
        // Stdout to a pipe or file is buffered in full, so without the flush a program waiting for
        // this line would not see it while the server runs.
        std::fflush(stdout);
        server.Run();
        // The handlers stay installed after `server` is destroyed at the end of this block; null
        // makes a late signal do nothing.
        g_server = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillet-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
