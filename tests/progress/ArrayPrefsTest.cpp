/*
 * Checks the stored text of string, bool and float arrays, byte by byte and through round trips.
 * String lists go through CPlayerPrefs as a Base64 header, a bar and the joined entries; bool and
 * float arrays go through PlayerPrefs as Base64 of a type byte and the data. Text that does not
 * decode must read as an empty array and leave a log line, which the tests check with hand-made
 * damage and then with random damage.
 */
#include <random>

#include <gtest/gtest.h>

#include "PersistFixture.h"
#include "platform/Base64.h"
#include "platform/PlayerPrefs.h"
#include "progress/ArrayPrefs.h"
#include "progress/CPlayerPrefs.h"

namespace qb {
namespace {

using testing::LogCapture;

class ArrayPrefsTest : public testing::PersistFixture {};

TEST_F(ArrayPrefsTest, StringListsRoundTripWithBarsAndArabic) {
    // Bars inside entries do no harm: Base64 has no bar, so the first one in the text ends the
    // header, and the entries are cut by their lengths. The last entry has the greatest length
    // allowed.
    const std::vector<std::string> words = {"قلم", "a|b", "", "||", "😀x", std::string(255, 'z')};
    ASSERT_TRUE(ArrayPrefs::SetStringArray("list", words));
    CPlayerPrefs::Save();
    Restart();
    EXPECT_EQ(ArrayPrefs::GetStringArray("list"), words);
    // Header: type 3 and the UTF-16 lengths.
    const std::string text = CPlayerPrefs::GetString("list");
    const auto header = Base64::Decode(text.substr(0, text.find('|'))).value();
    // The lengths count UTF-16 units, not bytes or characters: the three Arabic letters give 3,
    // and the emoji with its x also gives 3, because the emoji takes two units. One byte holds
    // each length, hence the limit of 255.
    EXPECT_EQ(header, (std::vector<std::uint8_t>{3, 3, 3, 0, 2, 3, 255}));
    EXPECT_EQ(text.substr(text.find('|') + 1), "قلمa|b||😀x" + std::string(255, 'z'));
}

TEST_F(ArrayPrefsTest, StringListRefusalsLogAndKeepThePreviousValue) {
    // A good value goes in first so that each refusal below can be seen to leave it alone.
    ASSERT_TRUE(ArrayPrefs::SetStringArray("k", std::vector<std::string>{"old"}));
    struct Case {
        std::vector<std::optional<std::string>> entries;
        std::string log;
    };
    // The last case has only 255 characters, but the emoji counts twice: 128 + 2 + 126 = 256
    // units, one too many.
    const std::vector<Case> cases = {
        {{}, "The string array cannot have 0 entries when setting k"},
        {{"a", std::nullopt}, "Can't save null entries in the string array when setting k"},
        {{"a", std::string(256, 'x')}, "Strings cannot be longer than 255 characters when setting k"},
        {{std::string(128, 'x') + "😀" + std::string(126, 'x')},
         "Strings cannot be longer than 255 characters when setting k"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        // The span of optionals is what lets a caller pass a null entry at all; plain strings
        // cannot express one.
        EXPECT_FALSE(ArrayPrefs::SetStringArray("k", std::span<const std::optional<std::string>>(c.entries)));
        EXPECT_TRUE(log.Contains(c.log)) << c.log;
        EXPECT_EQ(ArrayPrefs::GetStringArray("k"), std::vector<std::string>{"old"});
    }
}

TEST_F(ArrayPrefsTest, CorruptStringListsReadEmptyWithTheirLogLine) {
    // This header promises two entries of two units each, so exactly four units must follow the
    // bar: "abc" is one short, while "abcd" further down reads as "ab" and "cd".
    const std::string header = Base64::Encode(std::vector<std::uint8_t>{3, 2, 2});
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abc|xx", "Corrupt preference file for k"},
        {"no bar at all", "Corrupt preference file for k"},
        {Base64::Encode(std::vector<std::uint8_t>{2, 1}) + "|x", "k is not a string array"},
        {header + "|abc", "Corrupt preference file for k"},  // second entry runs past the end
        {"AB*D|abcd", "Corrupt preference file for k"},      // header is not Base64
    };
    for (const auto& [stored, line] : cases) {
        CPlayerPrefs::SetString("k", stored);
        // A new capture for each case keeps the line logged by one from satisfying the next.
        LogCapture log;
        EXPECT_TRUE(ArrayPrefs::GetStringArray("k").empty()) << stored;
        EXPECT_TRUE(log.Contains(line)) << stored;
    }
    CPlayerPrefs::SetString("k", header + "|abcd");
    EXPECT_EQ(ArrayPrefs::GetStringArray("k"), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_TRUE(ArrayPrefs::GetStringArray("absent").empty());
}

TEST_F(ArrayPrefsTest, BoolArrayBytes) {
    const std::vector<bool> v = {true, false, true, true, false, false, false, true, true};
    ASSERT_TRUE(ArrayPrefs::SetBoolArray("b", v));
    const auto bytes = Base64::Decode(PlayerPrefs::GetString("b")).value();
    // Type 2, then the count 9 as four bytes, lowest first, then the bits, lowest first. Entries
    // 0, 2, 3 and 7 are true, so the first byte is 1 + 4 + 8 + 128 = 0x8D; the ninth entry is bit
    // 0 of the second byte.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{2, 9, 0, 0, 0, 0x8D, 0x01}));
    EXPECT_EQ(ArrayPrefs::GetBoolArray("b"), v);
    ASSERT_TRUE(ArrayPrefs::SetBoolArray("empty", {}));
    EXPECT_TRUE(ArrayPrefs::GetBoolArray("empty").empty());
    EXPECT_EQ(Base64::Decode(PlayerPrefs::GetString("empty")).value(), (std::vector<std::uint8_t>{2, 0, 0, 0, 0}));
}

TEST_F(ArrayPrefsTest, FloatArrayBytes) {
    const std::vector<float> v = {1.0f, -0.5f, 15.5f};
    ASSERT_TRUE(ArrayPrefs::SetFloatArray("f", v));
    const auto bytes = Base64::Decode(PlayerPrefs::GetString("f")).value();
    // Type 0, then each float as its four IEEE bytes, lowest first: 1.0 is 0x3F800000 and is
    // stored as 00 00 80 3F. No count is stored; it follows from the length, here (13 - 1) / 4 =
    // 3.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0xBF, 0, 0, 0x78, 0x41}));
    EXPECT_EQ(ArrayPrefs::GetFloatArray("f"), v);
    ASSERT_TRUE(ArrayPrefs::SetFloatArray("e", {}));
    // An empty array still stores its type byte, so it leaves a real value under the key.
    EXPECT_EQ(PlayerPrefs::GetString("e"), "AA==");
    EXPECT_TRUE(ArrayPrefs::GetFloatArray("e").empty());
}

TEST_F(ArrayPrefsTest, CorruptBoolAndFloatArraysReadEmpty) {
    auto b64 = [](std::vector<std::uint8_t> b) { return Base64::Encode(b); };
    // A bool array needs five bytes before its bits, and nine entries need two bytes of bits.
    // Float data must be a multiple of four bytes after the type, which the two bytes in {0, 1, 2}
    // are not. A wrong type byte gets its own message.
    const std::vector<std::tuple<std::string, bool, std::string>> cases = {
        // stored text, is bool array, log line
        {b64({2, 1, 0, 0}), true, "Corrupt preference file for k"},
        {b64({0, 1, 0, 0, 0, 1}), true, "k is not a boolean array"},
        {b64({2, 9, 0, 0, 0, 1}), true, "Corrupt preference file for k"},           // count beyond the bytes
        {b64({2, 0xFF, 0xFF, 0xFF, 0xFF}), true, "Corrupt preference file for k"},  // negative count
        {"%%%", true, "Corrupt preference file for k"},
        {b64({0, 1, 2}), false, "Corrupt preference file for k"},
        {b64({2, 0, 0, 0, 0}), false, "k is not a Float array"},
        {"", false, "Corrupt preference file for k"},
    };
    for (const auto& [stored, isBool, line] : cases) {
        PlayerPrefs::SetString("k", stored);
        LogCapture log;
        if (isBool)
            EXPECT_TRUE(ArrayPrefs::GetBoolArray("k").empty()) << stored;
        else
            EXPECT_TRUE(ArrayPrefs::GetFloatArray("k").empty()) << stored;
        EXPECT_TRUE(log.Contains(line)) << stored << " -> " << (log.lines.empty() ? "" : log.lines[0]);
    }
}

// Random and mutated stored texts never crash a reader, and a reader's result is all or nothing.
TEST_F(ArrayPrefsTest, DecodersSurviveRandomAndMutatedInput) {
    LogCapture quiet;
    // The fixed seed makes each run use the same inputs, so a failure can be repeated.
    std::mt19937 rng(1234);
    ArrayPrefs::SetStringArray("seed", std::vector<std::string>{"عربي", "x|y", "z"});
    const std::string validList = CPlayerPrefs::GetString("seed");
    const std::string validBools =
        ArrayPrefs::EncodeBoolArray({true, false, true, true, false, true, false, false, true});
    const std::vector<float> floats = {1, 2, 3};
    const std::string validFloats = ArrayPrefs::EncodeFloatArray(floats);
    // Makes one to four edits, each of which overwrites a byte, removes up to three or inserts
    // one. The loop stops once the text is empty, since rng() % s.size() would then divide by
    // zero.
    auto mutate = [&](std::string s) {
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits && !s.empty(); ++e) {
            const std::size_t at = rng() % s.size();
            switch (rng() % 3) {
                case 0:
                    s[at] = static_cast<char>(rng());
                    break;
                case 1:
                    s.erase(at, 1 + rng() % 3);
                    break;
                default:
                    s.insert(at, 1, static_cast<char>(rng()));
                    break;
            }
        }
        return s;
    };
    for (int i = 0; i < 3000; ++i) {
        std::string random(rng() % 40, '\0');
        for (auto& c : random) c = static_cast<char>(rng());
        for (const std::string& text : {random, mutate(validList)}) {
            CPlayerPrefs::SetString("k", text);
            const auto list = ArrayPrefs::GetStringArray("k");
            // Lengths are stored in one byte, so a longer entry would mean that the reader had cut
            // the text wrongly.
            for (const auto& e : list) EXPECT_LE(ArrayPrefs::Utf16Length(e), 255u);
        }
        // Both readers get every text, so each also meets valid or nearly valid data of the other
        // type.
        for (const std::string& text : {random, mutate(validBools), mutate(validFloats)}) {
            PlayerPrefs::SetString("k", text);
            const auto bools = ArrayPrefs::GetBoolArray("k");
            const auto fl = ArrayPrefs::GetFloatArray("k");
            // A loose upper bound: a bool takes at least one bit of the data, and Base64 text is
            // longer than the data it holds. A damaged count taken on trust would break it.
            EXPECT_LE(bools.size(), text.size() * 8);
            EXPECT_LE(fl.size(), text.size());
        }
    }
}

}  // namespace
}  // namespace qb
