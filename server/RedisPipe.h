#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct redisContext;
struct redisReader;
struct redisReply;

namespace qbs {

// One Redis connection that many threads use at once: a call writes its commands itself when
// nobody else is writing, and what other threads queue meanwhile goes out in one write by the
// pipe's writer thread (so no caller writes for others for long); a reader thread hands each
// reply back to the call that sent it (Redis answers in order). Under load many
// calls share one write and one read, where a connection per call would pay a round of system
// calls and wake-ups each.
class RedisPipe {
public:
    using Reply = std::unique_ptr<redisReply, void (*)(redisReply*)>;

    // Takes a connected context (its database already selected). Throws when the reader cannot start.
    explicit RedisPipe(redisContext* c, double timeoutSeconds);
    ~RedisPipe();
    RedisPipe(const RedisPipe&) = delete;
    RedisPipe& operator=(const RedisPipe&) = delete;

    // Sends the commands in one go and returns their replies in order (Redis error replies
    // included). Throws std::runtime_error when the connection fails or the answer is late; the
    // connection is then broken for every call and `broken()` says so.
    std::vector<Reply> Call(const std::vector<std::vector<std::string>>& cmds);
    bool broken() const { return broken_.load(); }

private:
    struct Pending;
    void ReadLoop();
    void WriteLoop();
    // Sends what is queued with mu_ released, one writer at a time (lock holds mu_ before and after).
    void WriteQueued(std::unique_lock<std::mutex>& lock);
    void Break(const std::string& why);  // with mu_ held

    redisContext* c_;
    int fd_;
    double timeout_;
    std::mutex mu_;
    std::string out_;                               // bytes waiting to be written
    bool writing_ = false;                          // someone is writing out_
    std::condition_variable spill_;                 // bytes wait while nobody writes: the writer thread takes them
    std::deque<std::shared_ptr<Pending>> waiting_;  // calls in the order their commands went out
    std::atomic<bool> broken_{false};
    std::string why_;
    std::thread reader_;
    std::thread writer_;
};

}  // namespace qbs
