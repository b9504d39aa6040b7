/*
 * Checks the text, shuffle and number helpers, along with the seeded generator, against fixed
 * results. Shaped text is compared as code points in display order, so index 0 is the leftmost
 * sign and not the first one read. Seeded results are pinned exactly, while unseeded ones are
 * tested only for variation or range.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/ArabicShaper.h"
#include "platform/SubtractiveRandom.h"
#include "ui/PluginExtension.h"

namespace qb {
namespace {

TEST(PluginExtension, ConvertArabicNumeralsGivesArabicIndicDigitsInOrder) {
    EXPECT_EQ(ArabicShaper::ToUtf32(PluginExtension::ConvertArabicNumerals("123")), U"\u0661\u0662\u0663");
    const std::string level = PluginExtension::ConvertArabicNumerals("مرحلة 120");
    // The number stands left of the word in display order, so its digits come first and still read
    // 1, 2, 0.
    EXPECT_EQ(ArabicShaper::ToUtf32(level).substr(0, 3), U"\u0661\u0662\u0660");
    // Checking bytes is enough here: UTF-8 uses the values of '0' to '9' for those digits alone,
    // never inside a longer sequence.
    for (char c : level) EXPECT_FALSE(c >= '0' && c <= '9');
    EXPECT_THROW(PluginExtension::ConvertArabicNumerals(static_cast<const char*>(nullptr)), std::invalid_argument);
}

TEST(PluginExtension, PersianYehBecomesArabicYeh) {
    EXPECT_EQ(PluginExtension::ToArabicYeh("علی ی"), "علي ي");
    EXPECT_EQ(PluginExtension::ToArabicYeh("abc"), "abc");
    // Shaped after the replacement, the word ends in the Arabic yeh's final form.
    const auto shaped =
        ArabicShaper::ToUtf32(PluginExtension::ConvertArabicNumerals(PluginExtension::ToArabicYeh("علی")));
    EXPECT_EQ(shaped[0], U'\uFEF2');
}

TEST(SubtractiveRandom, SeedZeroGivesTheKnownSequence) {
    SubtractiveRandom first(0);
    EXPECT_EQ(first.Sample(), 1559595546);
    SubtractiveRandom r(0);
    std::vector<int> got;
    for (int i = 0; i < 10; ++i) got.push_back(r.Next(100));
    // The first value agrees with the sample above: 1559595546 / 2147483647 is about 0.726, which
    // scaled to 100 gives 72.
    EXPECT_EQ(got, (std::vector<int>{72, 81, 76, 55, 20, 55, 90, 44, 97, 27}));
}

TEST(SubtractiveRandom, ExtremeSeedsAndBounds) {
    // |int min| counts as int max; negative seeds behave like their absolute value.
    SubtractiveRandom a(std::numeric_limits<int32_t>::min()), b(std::numeric_limits<int32_t>::max());
    SubtractiveRandom c(-5), d(5);
    for (int i = 0; i < 200; ++i) {
        // Kept in a variable so that a advances once per round and stays in step with b.
        const int32_t sa = a.Sample();
        EXPECT_EQ(sa, b.Sample());
        EXPECT_GE(sa, 0);
        EXPECT_LT(sa, 2147483647);
        EXPECT_EQ(c.Sample(), d.Sample());
    }
    EXPECT_EQ(a.Next(0), 0);
    EXPECT_THROW(a.Next(-1), std::out_of_range);
}

TEST(PluginExtension, SeededShuffleIsFixed) {
    std::vector<int> one{0, 1, 2, 3, 4}, two{0, 1, 2, 3, 4};
    PluginExtension::Shuffle(one, 1);
    PluginExtension::Shuffle(two, 2);
    // The exact orders depend on both the generator and the way the shuffle draws from it, so a
    // change to either shows here.
    EXPECT_EQ(one, (std::vector<int>{3, 2, 4, 0, 1}));
    EXPECT_EQ(two, (std::vector<int>{2, 4, 0, 1, 3}));

    std::vector<int> empty, single{7};
    PluginExtension::Shuffle(empty, 3);
    PluginExtension::Shuffle(single, 3);
    EXPECT_EQ(single, std::vector<int>{7});
}

TEST(PluginExtension, UnseededShuffleVaries) {
    std::set<std::vector<int>> orders;
    // Eight items have 40320 orders, so twenty fair shuffles all agreeing by chance is practically
    // impossible.
    for (int i = 0; i < 20; ++i) {
        std::vector<int> v{0, 1, 2, 3, 4, 5, 6, 7};
        PluginExtension::Shuffle(v);
        orders.insert(v);
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST(PluginExtension, NumberHelpers) {
    int n = 0;
    PluginExtension::Times(4, [&] { ++n; });
    // A negative count runs the action zero times, leaving n at 4.
    PluginExtension::Times(-1, [&] { ++n; });
    EXPECT_EQ(n, 4);
    for (int i = 0; i < 100; ++i) {
        const float d = PluginExtension::Delta(10.f, 2.f);
        EXPECT_GE(d, 8.f);
        EXPECT_LE(d, 12.f);
        // The second argument is a share of the value: 0.5 of 10 is 5, hence the range 5 to 15.
        const float p = PluginExtension::DeltaPercent(10.f, 0.5f);
        EXPECT_GE(p, 5.f);
        EXPECT_LE(p, 15.f);
    }
    EXPECT_EQ(PluginExtension::Delta(3.f, 0.f), 3.f);
}

}  // namespace
}  // namespace qb
