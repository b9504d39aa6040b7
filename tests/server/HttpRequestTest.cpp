// The game's HTTP client against a real local server: headers and bodies go out, answers and
// errors come back, and a server that stalls ends in a time-out instead of a hang.
#include <atomic>

#include "ServerFixture.h"
#include "platform/net/HttpRequest.h"

namespace {

// Polls for at least 5 s and then returns the request even if it is unfinished, so a caller that
// cares must check done() itself.
std::shared_ptr<qb::HttpRequest> Finish(std::shared_ptr<qb::HttpRequest> r) {
    for (int i = 0; i < 1000 && !r->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return r;
}

TEST(HttpRequestTest, PostsJsonWithHeadersAndReadsErrorsToo) {
    httplib::Server svr;
    svr.Post("/echo", [](const httplib::Request& q, httplib::Response& s) {
        // Joining the three parts lets one comparison check them all. The test passes no
        // Content-Type, so the application/json it expects back has to come from Post.
        s.set_content(q.get_header_value("X-Player-Id") + "|" + q.get_header_value("Content-Type") + "|" + q.body,
                      "text/plain");
    });
    svr.Get("/missing", [](const httplib::Request&, httplib::Response& s) {
        s.status = 404;
        s.set_content(R"({"error":"x"})", "application/json");
    });
    int port = svr.bind_to_any_port("127.0.0.1");
    std::thread t([&] { svr.listen_after_bind(); });
    std::string base = "http://127.0.0.1:" + std::to_string(port);
    auto r = Finish(qb::HttpRequest::Post(base + "/echo", {{"X-Player-Id", "7"}}, R"({"a":1})", 5));
    EXPECT_TRUE(r->ok());
    EXPECT_EQ(r->body, R"(7|application/json|{"a":1})");
    r = Finish(qb::HttpRequest::Get(base + "/missing", {}, 5));
    EXPECT_FALSE(r->ok());
    EXPECT_EQ(r->status, 404);
    EXPECT_EQ(r->body, R"({"error":"x"})") << "the error answer is kept for the caller";
    // The server thread captures locals by reference, so it must be stopped and joined before they
    // go out of scope.
    svr.stop();
    t.join();
}

TEST(HttpRequestTest, StallingAndUnreachableServersEndInAnError) {
    // A listening socket that never answers.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed sin_port asks the system for a free port; getsockname then writes the chosen one
    // back into the same struct, in network byte order.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // Nothing calls accept, but the system completes connections for a listening socket by itself.
    // The client therefore connects and then waits for an answer that does not come.
    listen(fd, 4);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    auto stalled = Finish(qb::HttpRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/", {}, 1));
    EXPECT_TRUE(stalled->done());
    EXPECT_FALSE(stalled->ok());
    EXPECT_FALSE(stalled->error.empty());
    // The socket stays open until the request has ended; closed sooner, it would test a dropped
    // connection and not a stall.
    close(fd);
    // Here the connection itself is expected to fail, which must set done and an error text just
    // as the stall did.
    auto refused = Finish(qb::HttpRequest::Get("http://127.0.0.1:" + std::to_string(qbtest::FreePort()) + "/", {}, 1));
    EXPECT_TRUE(refused->done());
    EXPECT_FALSE(refused->error.empty());
}

}  // namespace
