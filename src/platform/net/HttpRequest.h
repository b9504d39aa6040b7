#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace qb {

// A GET request run on its own thread through libcurl (TLS verified). The game polls `done` from
// the main thread (e.g. `co_await WaitUntil([r] { return r->done(); })`); the result fields are
// only read after that.
class HttpRequest {
public:
    static std::shared_ptr<HttpRequest> Get(std::string url, long timeoutSeconds = 15);
    ~HttpRequest();

    bool done() const { return done_.load(std::memory_order_acquire); }
    bool ok() const { return done() && error.empty() && status >= 200 && status < 300; }
    std::string url;
    std::string error;  // empty on success
    long status = 0;
    std::string body;

private:
    HttpRequest() = default;
    void Run(long timeoutSeconds);
    std::atomic<bool> done_{false};
    std::thread worker_;
};

}  // namespace qb
