// The server's short-lived in-process cache, on a stepped clock.
#include <gtest/gtest.h>

#include <string>

#include "TtlCache.h"

namespace {

TEST(TtlCacheTest, EntriesLiveTheirTimeAndNoLonger) {
    qbs::TtlCache<std::string, int> cache(10, 1000);
    // With a lifetime of 10, an entry put at 100 is readable at 109.9 but no longer at exactly
    // 110.
    cache.Put("a", 1, 100);
    EXPECT_EQ(cache.Get("a", 100), 1);
    EXPECT_EQ(cache.Get("a", 109.9), 1);
    EXPECT_FALSE(cache.Get("a", 110)) << "gone when its time is up";
    cache.Put("b", 2, 100);
    // Reading at 80, before the put time, also removes the entry. That is why the read at 100,
    // otherwise within its lifetime, misses too.
    EXPECT_FALSE(cache.Get("b", 80)) << "a clock that went back does not trust the entry";
    EXPECT_FALSE(cache.Get("b", 100)) << "and the entry stays gone";
    EXPECT_FALSE(cache.Get("c", 100));
}

TEST(TtlCacheTest, StaysWithinItsSize) {
    qbs::TtlCache<int, int> cache(10, 64);  // 16 shards of 4
    for (int i = 0; i < 10000; ++i) cache.Put(i, i, 0);
    int kept = 0;
    for (int i = 0; i < 10000; ++i) kept += cache.Get(i, 1).has_value();
    // The limit is 16 × 4 = 64 entries however many are put in.
    EXPECT_LE(kept, 64);
    EXPECT_EQ(cache.Get(9999, 1), 9999) << "the newest entry is kept";
}

}  // namespace
