#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qb {

// A request run on its own thread through libcurl (TLS verified). The game polls `done` from
// the main thread (e.g. `co_await WaitUntil([r] { return r->done(); })`); the result fields are
// only read after that. Every request has a time-out (the whole exchange, and connecting).
class HttpRequest {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    static std::shared_ptr<HttpRequest> Get(std::string url, long timeoutSeconds = 15);
    static std::shared_ptr<HttpRequest> Get(std::string url, Headers headers, long timeoutSeconds);
    // A POST of `body` (sent as JSON).
    static std::shared_ptr<HttpRequest> Post(std::string url, Headers headers, std::string body,
                                             long timeoutSeconds = 15);
    // Longest a request may take in seconds; 0 keeps each caller's own.
    static void SetTimeoutCap(long seconds);
    ~HttpRequest();

    bool done() const { return done_.load(std::memory_order_acquire); }
    bool ok() const { return done() && error.empty() && status >= 200 && status < 300; }
    std::string url;
    std::string error;  // empty on success
    long status = 0;
    std::string body;

private:
    HttpRequest() = default;
    static std::shared_ptr<HttpRequest> Start(std::string url, Headers headers, std::string body, bool post,
                                              long timeoutSeconds);
    void Run(long timeoutSeconds);
    Headers headers_;
    std::string requestBody_;
    bool post_ = false;
    std::atomic<bool> done_{false};
    std::thread worker_;
};

}  // namespace qb
