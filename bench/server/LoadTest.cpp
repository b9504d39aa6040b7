// A bounded load test of quillet-server on loopback: registers N players, then C connections
// send score posts and leaderboard reads for a fixed time, and the requests per second and the
// latency percentiles of each kind are printed. Not part of the test suite (see server-load.sh).
//   quillet-loadtest --port P [--players 10000] [--connections 200] [--seconds 10] [--read-share 0.5]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace {
using Clock = std::chrono::steady_clock;

// A zero id marks a slot whose registration failed, since the vector starts with every id at 0.
struct Player {
    long long id;
    std::string token;
};

// Each connection fills its own pair of these without a lock, and they are merged only after the
// threads have been joined.
struct Stats {
    std::vector<double> ms;
    long long errors = 0;
    std::map<int, long long> byStatus;  // failed answers by HTTP status (0: no answer)
    void Merge(const Stats& o) {
        ms.insert(ms.end(), o.ms.begin(), o.ms.end());
        errors += o.errors;
        for (auto [k, v] : o.byStatus) byStatus[k] += v;
    }
    // Each entry starts with a space so the text can follow the error count directly: three
    // missing answers and twelve 503s give " 0x3 503x12". It is empty when nothing failed.
    std::string Errors() const {
        std::string out;
        for (auto [k, v] : byStatus) out += " " + std::to_string(k) + "x" + std::to_string(v);
        return out;
    }
    // Sorts the samples in place, so their arrival order is lost. With 200 samples, 0.5 picks
    // index 100, and 1 gives 200, which is clamped to 199, the maximum. No samples give 0.
    double Pct(double p) {
        if (ms.empty()) return 0;
        std::sort(ms.begin(), ms.end());
        size_t i = std::min(ms.size() - 1, static_cast<size_t>(p * static_cast<double>(ms.size())));
        return ms[i];
    }
};

httplib::Headers Auth(const Player& p) {
    return {{"X-Player-Id", std::to_string(p.id)}, {"Authorization", "Bearer " + p.token}};
}
}  // namespace

int main(int argc, char** argv) {
    int port = 0, players = 10000, connections = 200;
    double seconds = 10, readShare = 0.5;
    // Arguments are read as name and value pairs. An unknown name is skipped with its value, and a
    // last name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--port")
            port = std::atoi(argv[i + 1]);
        else if (a == "--players")
            players = std::atoi(argv[i + 1]);
        else if (a == "--connections")
            connections = std::atoi(argv[i + 1]);
        else if (a == "--seconds")
            seconds = std::atof(argv[i + 1]);
        else if (a == "--read-share")
            readShare = std::atof(argv[i + 1]);
    }
    if (port <= 0) {
        std::fprintf(stderr, "usage: quillet-loadtest --port P [--players N] [--connections C] [--seconds S]\n");
        return 2;
    }

    // Registration, spread over the connections.
    std::vector<Player> all(static_cast<size_t>(players));
    std::atomic<int> next{0}, failed{0};
    auto t0 = Clock::now();
    {
        std::vector<std::thread> ts;
        for (int c = 0; c < connections; ++c)
            ts.emplace_back([&] {
                httplib::Client cli("127.0.0.1", port);
                cli.set_keep_alive(true);
                cli.set_tcp_nodelay(true);
                // The atomic increment hands each index to one thread only, so the threads write
                // different slots of the vector without a lock. A thread stops once its number
                // reaches the player count.
                for (int i; (i = next++) < players;) {
                    auto r = cli.Post("/api/register", "", "application/json");
                    // An empty result means no answer came at all, so it is tested before the
                    // status is read.
                    if (!r || r->status != 201) {
                        ++failed;
                        continue;
                    }
                    auto j = nlohmann::json::parse(r->body);
                    all[static_cast<size_t>(i)] = {j["id"].get<long long>(), j["token"].get<std::string>()};
                }
            });
        for (auto& t : ts) t.join();
    }
    double regSecs = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("registered %d players in %.2f s (%d failed)\n", players - failed.load(), regSecs, failed.load());
    // Drops the slots left by failed registrations. From here on the list is not changed, which
    // lets the load threads share it and hold references into it.
    all.erase(std::remove_if(all.begin(), all.end(), [](const Player& p) { return p.id == 0; }), all.end());
    // The index distribution below runs to size minus one, which would wrap around for an empty
    // list.
    if (all.empty()) return 1;

    // The mixed load.
    std::vector<Stats> posts(static_cast<size_t>(connections)), reads(static_cast<size_t>(connections));
    std::atomic<bool> stop{false};
    std::vector<std::thread> ts;
    auto start = Clock::now();
    // The index is captured by value because the loop goes on changing it. Everything else is
    // shared by reference and outlives the threads, which are joined below.
    for (int c = 0; c < connections; ++c)
        ts.emplace_back([&, c] {
            // The seed depends only on the connection number (1 for the first, 7920 for the
            // second), so each connection draws its own sequence, the same in every run.
            std::mt19937 rng(static_cast<unsigned>(c) * 7919u + 1);
            std::uniform_real_distribution<double> coin(0, 1);
            std::uniform_int_distribution<size_t> pick(0, all.size() - 1);
            httplib::Client cli("127.0.0.1", port);
            cli.set_keep_alive(true);
            cli.set_tcp_nodelay(true);
            int round = 0;
            while (!stop.load(std::memory_order_relaxed)) {
                const Player& p = all[pick(rng)];
                // The draw is at least 0 and below 1, so a share of 0 sends only posts and a share
                // of 1 only reads.
                bool read = coin(rng) < readShare;
                auto q0 = Clock::now();
                // The round counter advances only when a post is sent. For player 100 on a
                // connection's third post the score is 3 * 3 + 100 % 97 = 12 and the level 100 %
                // 50 = 0.
                httplib::Result r = read ? cli.Get("/api/leaderboard", Auth(p))
                                         : cli.Post("/api/score", Auth(p),
                                                    "{\"score\":" + std::to_string(++round * 3 + (p.id % 97)) +
                                                        ",\"level\":" + std::to_string(p.id % 50) + "}",
                                                    "application/json");
                double ms = std::chrono::duration<double, std::milli>(Clock::now() - q0).count();
                // Thread c touches only element c, and both vectors have their full size before
                // the threads start, so the reference stays valid.
                Stats& s = read ? reads[static_cast<size_t>(c)] : posts[static_cast<size_t>(c)];
                // Only answers with status 200 leave a latency sample, so the percentiles and
                // request rates leave failures out.
                if (!r || r->status != 200) {
                    ++s.errors;
                    ++s.byStatus[r ? r->status : 0];
                } else
                    s.ms.push_back(ms);
            }
        });
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    // The flag is looked at between requests, so each thread first finishes the one it has in
    // flight. Relaxed loads are enough because the results are read only after the joins.
    stop = true;
    for (auto& t : ts) t.join();
    // Taken after the joins, so the time spent on those last requests is in the divisor just as
    // their samples are in the counts.
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    Stats post, read;
    for (auto& s : posts) post.Merge(s);
    for (auto& s : reads) read.Merge(s);
    double total = static_cast<double>(post.ms.size() + read.ms.size());
    // A connection the server never got to (its worker threads all held by other keep-alive
    // connections) adds no latency figures at all: count them, so the percentiles cannot hide it.
    int idle = 0;
    // Each true condition adds one.
    for (size_t c = 0; c < static_cast<size_t>(connections); ++c) idle += posts[c].ms.empty() && reads[c].ms.empty();
    std::printf("%d connections, %.1f s: %.0f requests/s in all, %d connections never answered\n", connections, elapsed,
                total / elapsed, idle);
    std::printf("  score post:       %8.0f req/s  p50 %6.2f ms  p99 %6.2f ms  max %7.1f ms  errors %lld%s\n",
                static_cast<double>(post.ms.size()) / elapsed, post.Pct(0.5), post.Pct(0.99), post.Pct(1), post.errors,
                post.Errors().c_str());
    std::printf("  leaderboard read: %8.0f req/s  p50 %6.2f ms  p99 %6.2f ms  max %7.1f ms  errors %lld%s\n",
                static_cast<double>(read.ms.size()) / elapsed, read.Pct(0.5), read.Pct(0.99), read.Pct(1), read.errors,
                read.Errors().c_str());
    return 0;
}
