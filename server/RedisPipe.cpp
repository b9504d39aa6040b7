/*
 * Lets many threads share one Redis connection. Call queues its commands and a Pending entry,
 * writes or leaves the writing to WriteLoop, and sleeps until ReadLoop has collected its replies.
 * Redis answers in the order of the commands, so replies are matched to waiting_ by position
 * alone. mu_ guards the output buffer, the waiting queue and the failure reason. After a failure
 * the pipe stays broken: waiting calls fail and later ones throw.
 */
#include "RedisPipe.h"

#include <hiredis/hiredis.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <stdexcept>

namespace qbs {

// One Call in flight, shared by the caller and the reader, so it survives a caller that gives up
// waiting. The reader fills replies before Finish sets done under mu, and the caller reads them
// after seeing done.
struct RedisPipe::Pending {
    size_t expected = 0;
    std::vector<Reply> replies;
    std::string error;
    bool done = false;
    std::mutex mu;
    std::condition_variable cv;
    void Finish(std::string err = {}) {
        {
            std::lock_guard lock(mu);
            error = std::move(err);
            done = true;
        }
        cv.notify_one();
    }
};

namespace {
void FreeReply(redisReply* r) { freeReplyObject(r); }

// Passes explicit lengths, so arguments may hold spaces or zero bytes. The pointers refer into
// args, which must stay unchanged until the command is built.
std::string Format(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<size_t> lens;
    for (const auto& a : args) {
        argv.push_back(a.data());
        lens.push_back(a.size());
    }
    char* cmd = nullptr;
    int n = redisFormatCommandArgv(&cmd, static_cast<int>(args.size()), argv.data(), lens.data());
    if (n < 0) throw std::runtime_error("redis: cannot format a command");
    std::string s(cmd, static_cast<size_t>(n));
    redisFreeCommand(cmd);
    return s;
}

// send() may take just part of the buffer, so it goes on from where it stopped. MSG_NOSIGNAL turns
// a closed connection into an error instead of a SIGPIPE that would end the process.
bool WriteAll(int fd, const std::string& buf) {
    size_t off = 0;
    while (off < buf.size()) {
        ssize_t n = ::send(fd, buf.data() + off, buf.size() - off, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        off += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

RedisPipe::RedisPipe(redisContext* c, double timeoutSeconds) : c_(c), fd_(c->fd), timeout_(timeoutSeconds) {
    // The reader blocks until Redis answers; a late answer is noticed by the waiting call instead.
    timeval none{0, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &none, sizeof none);
    timeval tv{static_cast<time_t>(timeoutSeconds), 0};
    setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    reader_ = std::thread([this] { ReadLoop(); });
    writer_ = std::thread([this] { WriteLoop(); });
}

// Break wakes both threads, and they are joined before redisFree closes the socket they use.
RedisPipe::~RedisPipe() {
    {
        std::lock_guard lock(mu_);
        Break("closed");
    }
    if (reader_.joinable()) reader_.join();
    if (writer_.joinable()) writer_.join();
    redisFree(c_);
}

// Call with mu_ held. The first reason is kept; later calls just wake the writer again.
void RedisPipe::Break(const std::string& why) {
    if (!broken_.exchange(true)) {
        why_ = why;
        ::shutdown(fd_, SHUT_RDWR);  // wakes the reader, which fails every waiting call
    }
    spill_.notify_all();
}

// Enters and leaves with the lock held but sends without it, so other callers can queue meanwhile.
// writing_ keeps a second thread from sending at the same time and mixing up the bytes.
void RedisPipe::WriteQueued(std::unique_lock<std::mutex>& lock) {
    writing_ = true;
    std::string buf;
    buf.swap(out_);
    lock.unlock();
    const bool ok = WriteAll(fd_, buf);
    lock.lock();
    writing_ = false;
    if (!ok) Break("write failed");
}

std::vector<RedisPipe::Reply> RedisPipe::Call(const std::vector<std::vector<std::string>>& cmds) {
    if (cmds.empty()) return {};
    auto p = std::make_shared<Pending>();
    p->expected = cmds.size();
    std::string bytes;
    for (const auto& args : cmds) bytes += Format(args);
    {
        std::unique_lock lock(mu_);
        if (broken_) throw std::runtime_error("redis: " + why_);
        // The bytes and the entry are added under one lock; if another call came between them,
        // replies would go to the wrong caller.
        out_ += bytes;
        waiting_.push_back(p);
        // The first caller to find nobody writing writes what is queued, once; anything queued
        // while it wrote is left to the writer thread.
        if (!writing_) {
            WriteQueued(lock);
            if (!out_.empty()) spill_.notify_one();
        }
    }
    std::unique_lock lock(p->mu);
    auto limit = std::chrono::duration<double>(timeout_);
    if (!p->cv.wait_for(lock, limit, [&] { return p->done; })) {
        lock.unlock();
        std::lock_guard pipeLock(mu_);
        // One late answer breaks the whole pipe, failing the other waiting calls too, since their
        // replies stand in line behind it.
        Break("no answer in time");
        throw std::runtime_error("redis: no answer in time");
    }
    if (!p->error.empty()) throw std::runtime_error("redis: " + p->error);
    return std::move(p->replies);
}

void RedisPipe::WriteLoop() {
    std::unique_lock lock(mu_);
    for (;;) {
        spill_.wait(lock, [&] { return broken_ || (!out_.empty() && !writing_); });
        if (broken_) return;
        WriteQueued(lock);
    }
}

void RedisPipe::ReadLoop() {
    redisReader* reader = redisReaderCreate();
    std::string why = "connection lost";
    char buf[64 * 1024];
    std::vector<Reply> replies;
    std::vector<std::shared_ptr<Pending>> done;
    for (bool ok = reader != nullptr; ok;) {
        ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR) continue;
        // A read may end in the middle of a reply; the reader keeps the partial data, and the loop
        // below stops at a null reply until more arrives.
        if (n <= 0 || redisReaderFeed(reader, buf, static_cast<size_t>(n)) != REDIS_OK) break;
        // Every reply that came in one read is handed out under one lock.
        for (void* raw = nullptr;; raw = nullptr) {
            if (redisReaderGetReply(reader, &raw) != REDIS_OK) {
                why = "bad reply";
                ok = false;
                break;
            }
            if (!raw) break;
            replies.emplace_back(static_cast<redisReply*>(raw), FreeReply);
        }
        {
            std::lock_guard lock(mu_);
            for (Reply& r : replies) {
                if (waiting_.empty()) {
                    why = "unexpected reply";
                    ok = false;
                    break;
                }
                Pending& front = *waiting_.front();
                front.replies.push_back(std::move(r));
                // A call with three commands leaves the queue at its third reply, and the next
                // reply belongs to the call behind it.
                if (front.replies.size() == front.expected) {
                    done.push_back(std::move(waiting_.front()));
                    waiting_.pop_front();
                }
            }
        }
        replies.clear();
        // Finishing outside mu_ lets the woken callers queue new commands without waiting for this
        // thread.
        for (auto& p : done) p->Finish();
        done.clear();
    }
    if (reader) redisReaderFree(reader);
    std::deque<std::shared_ptr<Pending>> failed;
    {
        // Break and the swap share one lock: a later Call sees broken_ and throws, so no entry can
        // be queued that nobody would finish. why_ is read back because an earlier reason, such as
        // a timeout, takes precedence.
        std::lock_guard lock(mu_);
        Break(why);
        why = why_;
        failed.swap(waiting_);
    }
    for (auto& p : failed) p->Finish(why);
}

}  // namespace qbs
