/*
 * Checks the layers under CPlayerPrefs by writing through one and reading through another.
 * CPlayerPrefs turns a value into text, enciphers it with a password made from the key, and keeps
 * it in ProtectedPrefs; doubles skip the cipher, and a static switch turns it off for the rest.
 * Tests that care about lasting storage call Save and then Restart before they read. Other tests
 * cover defaults, deletion, number texts and writes that can be skipped.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "PersistFixture.h"
#include "platform/Md5.h"
#include "platform/PlayerPrefs.h"
#include "platform/ProtectedPrefs.h"
#include "platform/StringCipher.h"
#include "progress/CPlayerPrefs.h"
#include "progress/LevelController.h"

namespace qb {
namespace {

class CPlayerPrefsTest : public testing::PersistFixture {};

TEST_F(CPlayerPrefsTest, PasswordIsMd5OfKeyAndSalt) {
    // The key is part of the password, so two keys do not share one, and cipher text moved to
    // another key does not open there.
    EXPECT_EQ(CPlayerPrefs::Password("unlocked_level"),
              Md5::HexDigest("unlocked_level" + std::to_string(CPlayerPrefs::Salt())));
    EXPECT_EQ(CPlayerPrefs::Password("k").size(), 32u);
}

TEST_F(CPlayerPrefsTest, EveryTypeRoundTripsEncipheredAcrossRestart) {
    CPlayerPrefs::SetInt("i", -42);
    CPlayerPrefs::SetBool("b", true);
    // This value needs more than 32 bits, so a long cut down to an int on the way would show.
    CPlayerPrefs::SetLong("l", -(1LL << 50));
    CPlayerPrefs::SetFloat("f", 3.14159f);
    CPlayerPrefs::SetString("s", "كلمة|word");
    CPlayerPrefs::SetDouble("out_game_time", 1234567.890123);
    // Save comes before Restart so that the reads below get their values from storage.
    CPlayerPrefs::Save();
    Restart();
    EXPECT_EQ(CPlayerPrefs::GetInt("i"), -42);
    EXPECT_TRUE(CPlayerPrefs::GetBool("b", false));
    EXPECT_EQ(CPlayerPrefs::GetLong("l"), -(1LL << 50));
    EXPECT_EQ(CPlayerPrefs::GetFloat("f"), 3.14159f);
    EXPECT_EQ(CPlayerPrefs::GetString("s"), "كلمة|word");
    EXPECT_EQ(CPlayerPrefs::GetDouble("out_game_time"), 1234567.890123);

    // Facade values are protected-store strings holding cipher text of the value's text.
    const std::string stored = ProtectedPrefs::GetString("i");
    EXPECT_NE(stored, "-42");
    // Undoes by hand what GetInt does: fetch the protected string, then decipher it with the
    // password of the same key.
    EXPECT_EQ(CPlayerPrefs::Cipher().Decrypt(stored, CPlayerPrefs::Password("i")).value(), "-42");
    EXPECT_EQ(CPlayerPrefs::Cipher().Decrypt(ProtectedPrefs::GetString("b"), CPlayerPrefs::Password("b")).value(), "1");
    // Doubles bypass the cipher and are visible to the protected store's own HasKey.
    EXPECT_TRUE(ProtectedPrefs::HasKey("out_game_time"));
    EXPECT_EQ(ProtectedPrefs::GetString("out_game_time"), "1234567.890123");
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
}

TEST_F(CPlayerPrefsTest, AbsentKeysGiveTheDefaults) {
    EXPECT_EQ(CPlayerPrefs::GetInt("x"), 0);
    EXPECT_EQ(CPlayerPrefs::GetInt("x", 9), 9);
    EXPECT_TRUE(CPlayerPrefs::GetBool("x", true));
    EXPECT_EQ(CPlayerPrefs::GetLong("x", 5), 5);
    EXPECT_EQ(CPlayerPrefs::GetFloat("x", 1.5f), 1.5f);
    EXPECT_EQ(CPlayerPrefs::GetString("x", "d"), "d");
    EXPECT_EQ(CPlayerPrefs::GetDouble("x", 2.25), 2.25);
    // With nothing stored the current level is 1, although a missing int reads as 0 by default.
    EXPECT_EQ(LevelController::GetCurrentLevel(), 1);
}

TEST_F(CPlayerPrefsTest, BoolIsTrueOnlyForOne) {
    // The number 2 can be read, so the answer is a real false and not the default, which is true
    // here.
    CPlayerPrefs::SetInt("b", 2);
    EXPECT_FALSE(CPlayerPrefs::GetBool("b", true));
    CPlayerPrefs::SetInt("b", 1);
    EXPECT_TRUE(CPlayerPrefs::GetBool("b", false));
}

TEST_F(CPlayerPrefsTest, UndecipherableOrUnparsableValuesReadAsDefault) {
    // Garbage, cipher text made for another key, and enciphered text that is not a number.
    ProtectedPrefs::SetString("garbage", "@@not cipher text@@");
    // This is proper cipher text, but it was made with the password of another key and so must not
    // open under this one.
    ProtectedPrefs::SetString("moved", CPlayerPrefs::Cipher().Encrypt("77", CPlayerPrefs::Password("elsewhere")));
    // This one deciphers well and fails only as a number. It is left out of the string checks
    // below because "abc" is a valid string.
    CPlayerPrefs::SetString("words", "abc");
    ProtectedPrefs::SetInt("raw_int", 5);  // written with the switch off
    // None of the defaults passed here is zero or false, so a reader that fell back to zero would
    // be caught.
    for (const char* key : {"garbage", "moved", "words", "raw_int"}) {
        EXPECT_EQ(CPlayerPrefs::GetInt(key, -7), -7) << key;
        EXPECT_TRUE(CPlayerPrefs::GetBool(key, true)) << key;
        EXPECT_EQ(CPlayerPrefs::GetLong(key, 8), 8) << key;
        EXPECT_EQ(CPlayerPrefs::GetFloat(key, 0.5f), 0.5f) << key;
    }
    EXPECT_EQ(CPlayerPrefs::GetString("garbage", "d"), "d");
    EXPECT_EQ(CPlayerPrefs::GetString("moved", "d"), "d");
    ProtectedPrefs::SetString("bad_double", "1.2.3");
    EXPECT_EQ(CPlayerPrefs::GetDouble("bad_double", 4.0), 4.0);
    ProtectedPrefs::SetString("empty_double", "");
    EXPECT_EQ(CPlayerPrefs::GetDouble("empty_double", 4.0), 0.0);
}

TEST_F(CPlayerPrefsTest, CipherSwitchOffStoresPlainValues) {
    // The switch is static, so it affects every later call until it is set back.
    CPlayerPrefs::_useRijndael = false;
    CPlayerPrefs::SetString("game_config", R"({"adPeriod":120})");
    CPlayerPrefs::SetInt("n", 12);
    EXPECT_EQ(CPlayerPrefs::GetString("game_config"), R"({"adPeriod":120})");
    EXPECT_EQ(CPlayerPrefs::GetInt("n"), 12);
    // With the switch off the number goes into the protected store as an int, so that store can
    // read it directly.
    EXPECT_EQ(ProtectedPrefs::GetInt("n"), 12);
    CPlayerPrefs::_useRijndael = true;
    EXPECT_EQ(CPlayerPrefs::GetString("game_config"), "") << "plain text does not decipher";
    EXPECT_EQ(CPlayerPrefs::GetInt("n", 3), 3);
    // HasKey asks only whether an entry exists, so it stays true for a value that cannot be
    // deciphered.
    EXPECT_TRUE(CPlayerPrefs::HasKey("game_config"));
    CPlayerPrefs::DeleteKey("game_config");
    EXPECT_FALSE(CPlayerPrefs::HasKey("game_config"));
}

TEST_F(CPlayerPrefsTest, DeleteAllWipesEveryStore) {
    // One key goes into each store; saving and restarting after the wipe shows that neither comes
    // back from storage.
    CPlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 1);
    CPlayerPrefs::DeleteAll();
    CPlayerPrefs::Save();
    Restart();
    EXPECT_FALSE(CPlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(CPlayerPrefsTest, FloatAndDoubleTextsRoundTrip) {
    // The comparison is exact, so the text must carry enough digits to give back the same bits,
    // also for values such as 0.1 that binary cannot hold exactly.
    for (float f : {0.0f, -1.5f, 1e-8f, 3.4e38f, 0.1f}) EXPECT_EQ(std::stof(CPlayerPrefs::FloatText(f)), f);
    for (double d : {0.0, 1.0 / 3.0, -2.5e300, 1234567.890123}) EXPECT_EQ(std::stod(CPlayerPrefs::DoubleText(d)), d);
    EXPECT_EQ(CPlayerPrefs::DoubleText(0.5), "0.5");
}

TEST_F(CPlayerPrefsTest, SettingTheStoredValueAgainWritesNothing) {
    CPlayerPrefs::SetInt("entered", 3);
    CPlayerPrefs::SetString("version", "1.2");
    CPlayerPrefs::Save();
    // The cipher text is kept to compare after the second set; the save just before it leaves no
    // pending changes, which the check below relies on.
    const std::string sealed = *ProtectedPrefs::FindString("entered");
    // A fresh seal of the same value would differ (a new nonce) and cost a commit at every start.
    CPlayerPrefs::SetInt("entered", 3);
    CPlayerPrefs::SetString("version", "1.2");
    EXPECT_FALSE(PreferenceDatabase::Shared().HasPendingChanges());
    EXPECT_EQ(*ProtectedPrefs::FindString("entered"), sealed);
    // The counterpart: a changed value must still be written, so a setter that skipped every
    // repeated key would fail here.
    CPlayerPrefs::SetInt("entered", 4);
    CPlayerPrefs::SetString("version", "1.3");
    EXPECT_TRUE(PreferenceDatabase::Shared().HasPendingChanges());
    CPlayerPrefs::Save();
    Restart();
    EXPECT_EQ(CPlayerPrefs::GetInt("entered"), 4);
    EXPECT_EQ(CPlayerPrefs::GetString("version"), "1.3");
}

}  // namespace
}  // namespace qb
