#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace qb {

// A multicast event. Listeners may connect or disconnect while it is being raised: a listener
// disconnected during Emit is not called afterwards, one connected during Emit waits for the next.
template <class... Args>
class Signal {
public:
    using Id = unsigned long long;

    Id Connect(std::function<void(Args...)> fn) {
        slots_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void Disconnect(Id id) {
        for (auto& s : slots_)
            if (s.id == id) s.fn = nullptr;
        if (depth_ == 0) Compact();
    }
    bool HasListeners() const {
        for (auto& s : slots_)
            if (s.fn) return true;
        return false;
    }
    void Emit(Args... args) {
        ++depth_;
        const std::size_t n = slots_.size();
        for (std::size_t i = 0; i < n; ++i) {
            auto fn = slots_[i].fn;  // copy: the slot may be cleared by the call
            if (fn) fn(args...);
        }
        if (--depth_ == 0) Compact();
    }
    void Clear() {
        for (auto& s : slots_) s.fn = nullptr;
        if (depth_ == 0) Compact();
    }

private:
    struct Slot {
        Id id;
        std::function<void(Args...)> fn;
    };
    void Compact() {
        std::erase_if(slots_, [](const Slot& s) { return !s.fn; });
    }
    std::vector<Slot> slots_;
    Id lastId_ = 0;
    int depth_ = 0;
};

}  // namespace qb
