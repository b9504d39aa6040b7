// The two general connectivity helpers against a real local page whose answers the test sets.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "ui/CUtils.h"

namespace qb {
namespace {

// Answers the n-th request with statuses[n] (the last one repeats); an empty body with 204.
struct Page {
    explicit Page(std::vector<int> s) : statuses(std::move(s)) {
        // This handler runs on the server's thread while the test reads hits, hence the atomic.
        // hits++ yields the request's number from 0 and min holds it at the last entry: {500, 200}
        // answers 500, then 200 from there on. statuses needs at least one entry, since size() - 1
        // wraps on an empty one.
        svr.Get("/", [this](const httplib::Request&, httplib::Response& r) {
            size_t n = static_cast<size_t>(hits++);
            r.status = statuses[std::min(n, statuses.size() - 1)];
            if (r.status == 200) r.set_content("<html>ok</html>", "text/html");
        });
        // Binding comes before the thread starts, so the port is already known when the address is
        // put together below.
        port = svr.bind_to_any_port("127.0.0.1");
        t = std::thread([this] { svr.listen_after_bind(); });
        // The address is static and stays set after the test, so a Page must be built before the
        // helper under test is called.
        CUtils::connectionCheckUrl = "http://127.0.0.1:" + std::to_string(port) + "/";
    }
    ~Page() {
        // stop() makes listen_after_bind return; without it the join would wait for good, and a
        // thread still joinable at destruction ends the process.
        svr.stop();
        t.join();
    }
    std::vector<int> statuses;
    std::atomic<int> hits{0};
    httplib::Server svr;
    int port = 0;
    std::thread t;
};

// Frames of the fixed 1/60 s clock until `done` or about 5 s of game time.
template <class F>
void RunUntil(Engine& e, F done) {
    for (int i = 0; i < 300 && !done(); ++i) {
        e.RunFrames(1);
        // Game time alone would pass too quickly for a real socket; the pause gives the server
        // thread at least 0.6 s over the 300 frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST(ConnectionCheckTest, ListenerHearsConnectedFailedOrEmpty) {
    struct Case {
        int status;
        int expected;
    } cases[] = {{200, 0}, {500, 1}, {204, 2}};
    for (const auto& c : cases) {
        Engine engine(EngineOptions{.createDisplay = false});
        Page page({c.status});
        Component* host = engine.CreateObject("Host")->AddComponent<Component>();
        // -1 means nothing heard yet. The expected values start at 0, so a listener that is not
        // called within the 300 frames fails the comparison.
        int heard = -1;
        CUtils::CheckConnection(host, [&](int v) { heard = v; });
        RunUntil(engine, [&] { return heard >= 0; });
        EXPECT_EQ(heard, c.expected) << c.status;
    }
}

TEST(ConnectionCheckTest, DisconnectionNeedsTwoFailuresInARow) {
    struct Case {
        std::vector<int> statuses;
        bool disconnected;
        int requests;
    } cases[] = {{{500, 200}, false, 2}, {{500, 500}, true, 2}, {{200}, false, 1}};
    for (const auto& c : cases) {
        Engine engine(EngineOptions{.createDisplay = false});
        Page page(c.statuses);
        Component* host = engine.CreateObject("Host")->AddComponent<Component>();
        bool called = false;
        CUtils::CheckDisconnection(host, [&] { called = true; });
        // Past the 2 s between the attempts.
        RunUntil(engine, [&] { return called || page.hits >= 2; });
        // The wait above can end as soon as the second request arrives, before its answer is
        // handled. Another 60 frames around a real pause let the callback run and let a surplus
        // request show in the count. For {200} neither condition comes true, so the wait runs its
        // full 5 s first.
        engine.RunFrames(30);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        engine.RunFrames(30);
        EXPECT_EQ(called, c.disconnected) << c.statuses.front();
        EXPECT_EQ(page.hits.load(), c.requests) << c.statuses.front();
    }
}

}  // namespace
}  // namespace qb
