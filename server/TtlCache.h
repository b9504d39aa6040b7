#pragma once
#include <algorithm>
#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace qbs {

// A small in-process cache whose entries live `seconds` on the caller's clock, split into shards
// so request threads seldom wait for each other. It holds at most about `capacity` entries: a
// full shard drops its expired entries, and all of them when none has expired.
template <class Key, class Value, class Hash = std::hash<Key>>
class TtlCache {
public:
    TtlCache(double seconds, size_t capacity) : seconds_(seconds), perShard_(std::max<size_t>(1, capacity / kShards)) {}

    std::optional<Value> Get(const Key& key, double now) {
        Shard& s = ShardOf(key);
        std::lock_guard lock(s.mu);
        auto it = s.map.find(key);
        if (it == s.map.end()) return std::nullopt;
        // A clock that went back makes the entry suspect too.
        if (now >= it->second.expires || now < it->second.expires - seconds_) {
            s.map.erase(it);
            return std::nullopt;
        }
        return it->second.value;
    }

    void Put(const Key& key, Value value, double now) {
        Shard& s = ShardOf(key);
        std::lock_guard lock(s.mu);
        if (s.map.size() >= perShard_ && !s.map.count(key)) {
            std::erase_if(s.map, [now](const auto& kv) { return now >= kv.second.expires; });
            if (s.map.size() >= perShard_) s.map.clear();
        }
        s.map[key] = Entry{std::move(value), now + seconds_};
    }

    void Clear() {
        for (Shard& s : shards_) {
            std::lock_guard lock(s.mu);
            s.map.clear();
        }
    }

private:
    static constexpr size_t kShards = 16;
    struct Entry {
        Value value;
        double expires;
    };
    struct Shard {
        std::mutex mu;
        std::unordered_map<Key, Entry, Hash> map;
    };
    Shard& ShardOf(const Key& key) { return shards_[Hash{}(key) % kShards]; }

    double seconds_;
    size_t perShard_;
    std::array<Shard, kShards> shards_;
};

}  // namespace qbs
