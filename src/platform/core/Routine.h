#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace qb {

using RoutineId = std::uint64_t;

// When a suspended routine may go on.
enum class WaitKind { None, NextFrame, Seconds, Realtime, EndOfFrame, FixedStep, Until, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;  // scaled or unscaled time, by kind
    std::function<bool()> predicate;
    std::uint64_t frame = 0;  // frame in which the wait began
};

// A routine is a C++20 coroutine returning Routine: `co_await WaitForSeconds(0.3f);`
class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::coroutine_handle<promise_type> child;   // routine this one awaits
        std::coroutine_handle<promise_type> parent;  // routine awaiting this one
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Destroy(); }

    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it as a child; the parent goes on when the child ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait = {WaitKind::Child, 0, {}, 0};
        parent.promise().child = h_;
        h_.promise().parent = parent;
        owned_ = false;
    }
    void await_resume() noexcept {}

private:
    void Destroy() {
        if (h_ && owned_) h_.destroy();
        h_ = {};
    }
    Handle h_;
    bool owned_ = true;
};

namespace detail {
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(state); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits that many seconds of scaled game time (always at least until the next frame).
detail::WaitAwaiter WaitForSeconds(double seconds);
// Waits that many seconds of real time, ignoring the time scale.
detail::WaitAwaiter WaitRealtime(double seconds);
detail::WaitAwaiter NextFrame();
detail::WaitAwaiter EndOfFrame();
detail::WaitAwaiter WaitForFixedStep();
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);

}  // namespace qb
