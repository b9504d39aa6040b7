/*
 * Tests climb from the text helpers (Base64, MD5, the string cipher) through settings lookup to
 * the SQLite-backed preference database. The fixture tests write through PlayerPrefs and
 * ProtectedPrefs, two facades over one process-wide PreferenceDatabase, then Save and Restart so
 * that later reads come from disk and not from memory. A test that touches the database file
 * itself calls CloseShared first, so that the shared connection is not holding it. The
 * PreferenceDatabaseRows tests work on in-memory databases and pass their options explicitly.
 */
#include <fstream>
#include <future>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "PersistFixture.h"
#include "platform/Base64.h"
#include "platform/Md5.h"
#include "platform/PlayerPrefs.h"
#include "platform/ProtectedPrefs.h"
#include "platform/Settings.h"
#include "platform/StringCipher.h"

namespace qb {
namespace {

using testing::LogCapture;
using testing::PersistFixture;
using testing::TempDir;
using Store = PreferenceDatabase::Store;

TEST(Base64, EncodesAndRejectsMalformedText) {
    // Four bytes make one full group and one leftover byte: 03 00 FF splits into the six-bit
    // values 0, 48, 3, 63, which is "AwD/", and 07 into 1, 48, which is "Bw" plus two pads. The
    // sample so covers both the '/' character and double padding.
    const std::vector<std::uint8_t> bytes = {3, 0, 255, 7};
    EXPECT_EQ(Base64::Encode(bytes), "AwD/Bw==");
    EXPECT_EQ(Base64::Decode("AwD/Bw==").value(), bytes);
    // Empty text is valid and gives an engaged, empty result, which a caller can tell apart from
    // the nullopt of malformed text.
    EXPECT_EQ(Base64::Decode("").value(), std::vector<std::uint8_t>{});
    // In order: a missing fourth character, one pad where two are due, a pad inside a group, a
    // space, data after the padding, a character outside the alphabet, and nothing but padding.
    for (const char* bad : {"AwD", "AwD/Bw=", "A=wD", "AwD/B w==", "AwD/Bw==AA==", "Aw*/", "===="})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

TEST(Md5, LowerCaseHexDigest) {
    // This digest holds the bytes 00 and 04, so a formatter that dropped a byte's leading zero
    // would fail here. The comparison is exact, so upper-case hex would fail too.
    EXPECT_EQ(Md5::HexDigest(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5::HexDigest("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(StringCipher, RoundTripsAndAuthenticates) {
    StringCipher cipher({1, 2, 3, 4, 5, 6, 7, 8}, 10);
    const std::string plain = "سلام | 123";
    const std::string a = cipher.Encrypt(plain, "pw");
    const std::string b = cipher.Encrypt(plain, "pw");
    EXPECT_NE(a, b) << "every encryption draws a fresh nonce";
    EXPECT_TRUE(Base64::Decode(a)) << "cipher text is printable Base64";
    EXPECT_EQ(cipher.Decrypt(a, "pw").value(), plain);
    // An empty plain text opens to an engaged empty string, so it is not mistaken for a failed
    // decryption.
    EXPECT_EQ(cipher.Decrypt(cipher.Encrypt("", "pw"), "pw").value(), "");
    EXPECT_FALSE(cipher.Decrypt(a, "other"));
    // The password is right and only the third argument differs, so a text is bound to the context
    // it was sealed under.
    EXPECT_FALSE(cipher.Decrypt(cipher.Encrypt(plain, "pw", "key1"), "pw", "key2"));
    EXPECT_FALSE(cipher.Decrypt("not base64!", "pw"));
    // "AAAA" is well-formed Base64 for three bytes, so it gets past the decoding step and has to
    // be refused by the cipher itself.
    EXPECT_FALSE(cipher.Decrypt("AAAA", "pw"));
    // One bit is flipped in the decoded bytes, not in the text, so the result is still valid
    // Base64 and only authentication can reject it.
    auto bytes = Base64::Decode(a).value();
    bytes[bytes.size() / 2] ^= 1;
    EXPECT_FALSE(cipher.Decrypt(Base64::Encode(bytes), "pw"));
    // Only "pw" and "other" were used as passwords. The contexts "key1" and "key2" added no entry,
    // so a cached key depends on the password and not on the context.
    EXPECT_EQ(cipher.CachedKeyCount(), 2u);
}

// Keys derived ahead on other threads are those a first use derives: text sealed before keys were
// derived ahead still opens, and what a warmed cipher seals opens with a cold one.
TEST(StringCipher, KeysDerivedAheadOnThreadsAreTheSameKeys) {
    // The keys depend on this salt, so changing it would leave the stored texts below impossible
    // to open.
    const auto salt = Base64::Decode("P2LJVQwkNRrNQoUs2Jp1Dg==").value();
    // One stored cipher text with what is needed to open it and the plain text expected. The
    // members point at string literals, so the copies taken by the reader threads stay valid.
    struct Sealed {
        const char* text;
        const char* password;
        const char* context;
        const char* plain;
    };
    // Sealed by the game before its keys were derived ahead.
    const Sealed fixtures[] = {
        {"AXOjKgb+36/YMtiedUcFTao7mDoSoU3aOj32f9yaY+hvoCnj00iKMWk=", "y1dfxAOT1+k3EKQXBhLuLHy2OFrx1unB", "Coins",
         "٣٢١ coins"},
        {"AQM0FmV7UrAMcBHEN0KGacjEXgMYRwPZlZRoh+7KW0dNCw==", "2a5bd7a1a8fbe0b2", "", "1.0.0"},
        {"AZWrODooaEElaJWJtTizPycEC37DdREHWyRXlZth", "numof", "", "7"},
    };
    // `cold` is never prewarmed: its keys come from ordinary first use, which makes it the
    // reference that `warm` is compared with.
    StringCipher warm(salt, 1000), cold(salt, 1000);
    std::vector<std::string> passwords;
    for (const Sealed& f : fixtures) passwords.push_back(f.password);
    passwords.push_back(passwords[0]);  // asked twice: derived once
    // The library readied on one thread while keys are derived on others (as the game starts).
    auto library = std::async(std::launch::async, StringCipher::WarmLibrary);
    warm.Prewarm(passwords);
    // Uses race the threads still deriving: each waits for its key rather than deriving it again.
    std::vector<std::future<bool>> readers;
    // Each task copies `f` but shares `warm` by reference, which holds because every future is
    // waited for before `warm` goes out of scope.
    for (const Sealed& f : fixtures)
        readers.push_back(std::async(std::launch::async, [&warm, f] {
            // Comparing with an engaged optional turns a failed decryption into false, where
            // value() would throw inside the task.
            return warm.Decrypt(f.text, f.password, f.context) == std::optional<std::string>(f.plain);
        }));
    for (auto& r : readers) EXPECT_TRUE(r.get());
    // Waits for the library thread and rethrows here anything that WarmLibrary threw there.
    library.get();
    // Four passwords were requested, three of them distinct, and the readers added none. The count
    // has to be taken before the loop below, which brings in the further password "other".
    EXPECT_EQ(warm.CachedKeyCount(), 3u);
    for (const Sealed& f : fixtures) {
        EXPECT_EQ(cold.Decrypt(warm.Encrypt(f.plain, f.password, f.context), f.password, f.context).value(), f.plain);
        EXPECT_FALSE(warm.Decrypt(f.text, "other", f.context));
    }
    // A cipher moved while its keys are still on their way keeps them.
    StringCipher moving(salt, 1000);
    moving.Prewarm({fixtures[1].password});
    StringCipher moved(std::move(moving));
    EXPECT_EQ(moved.Decrypt(fixtures[1].text, fixtures[1].password).value(), "1.0.0");
    // A single entry shows that the pending key came along with the move and that decrypting did
    // not add a second one.
    EXPECT_EQ(moved.CachedKeyCount(), 1u);
}

TEST(Settings, SectionsFallBackWhenAbsentOrMistyped) {
    // "name" is a number where a string is asked for, and "other" is a number where a section is
    // expected. The first read therefore gives the caller's default "x" and the second an empty
    // section; only "salt" has the type asked for and gives 5.
    Settings s(nlohmann::json::parse(R"({"prefs":{"salt":5,"name":3},"other":7})"));
    EXPECT_EQ(s.GetInt("prefs", "salt", 1), 5);
    EXPECT_EQ(s.GetString("prefs", "name", "x"), "x");
    EXPECT_TRUE(s.Section("other").empty());
    // A missing section is an empty object, not null, so lookups in it can go on as usual.
    EXPECT_TRUE(s.Section("missing").is_object());
    // A settings file that does not exist behaves like one without sections, and nothing is
    // thrown.
    EXPECT_TRUE(Settings::FromFile("/nonexistent/settings.json").Section("prefs").empty());
    // The shipped settings carry the preference section.
    auto shipped = Settings::FromFile(std::filesystem::path(QB_SOURCE_ASSETS) / "settings.json");
    EXPECT_NE(shipped.GetInt("prefs", "salt", -1), -1);
    EXPECT_TRUE(Base64::Decode(shipped.GetString("prefs", "cipherSalt", "")));
}

class PreferenceDatabaseTest : public PersistFixture {};

TEST_F(PreferenceDatabaseTest, ValuesSurviveRestartInSeparateStores) {
    // The names "n", "f" and "s" are used in both stores with different values, so a mix-up would
    // show: "n" has to read 7 in one and -3 in the other.
    PlayerPrefs::SetInt("n", 7);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "نص");
    ProtectedPrefs::SetInt("n", -3);
    ProtectedPrefs::SetBool("b", true);
    // This value needs more than 32 bits; cut down to an int it would come back as 0.
    ProtectedPrefs::SetLong("l", 1LL << 40);
    ProtectedPrefs::SetFloat("f", 0.1f);
    // The explicit length keeps the zero byte and the 'b' behind it. Handling the value as a C
    // string anywhere on the way would shorten it to "a".
    ProtectedPrefs::SetString("s", std::string("a\0b", 3));
    // One Save covers both facades, because their values are committed together.
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "نص");
    EXPECT_EQ(ProtectedPrefs::GetInt("n"), -3);
    EXPECT_TRUE(ProtectedPrefs::GetBool("b"));
    EXPECT_EQ(ProtectedPrefs::GetLong("l"), 1LL << 40);
    EXPECT_EQ(ProtectedPrefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(ProtectedPrefs::GetString("s"), std::string("a\0b", 3));
    // Keys of one store are not seen through the other; a read of the wrong type is the default.
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(ProtectedPrefs::HasKey("missing"));
    // "s" holds a string, so the int read gives the passed default 42 and attempts no conversion.
    EXPECT_EQ(ProtectedPrefs::GetInt("s", 42), 42);
    EXPECT_EQ(PlayerPrefs::GetString("n", "d"), "d");
}

// The game opens its stores on another thread while its key is still being derived on a third.
TEST_F(PreferenceDatabaseTest, StoresOpenedOnAnotherThreadWithTheKeyOnItsWayReadTheSame) {
    PlayerPrefs::SetInt("p", 7);
    ProtectedPrefs::SetInt("n", -3);
    ProtectedPrefs::SetString("s", "نص");
    ASSERT_TRUE(PlayerPrefs::Save());
    // The shared database is closed first so that the one opened below has to read its values from
    // the file.
    PreferenceDatabase::CloseShared();
    auto options = PreferenceDatabase::OptionsFromSettings(Settings::Shared());
    // The key is requested before the open, under the password that protects the store, so that
    // Open may meet it while it is still being derived.
    options.cipher->Prewarm({options.protectionPassword});
    PreferenceDatabase::SetShared(
        std::async(std::launch::async, [&] { return PreferenceDatabase::Open(DbFile(), options); }).get());
    EXPECT_EQ(PlayerPrefs::GetInt("p"), 7);
    EXPECT_EQ(ProtectedPrefs::GetInt("n"), -3);
    EXPECT_EQ(ProtectedPrefs::GetString("s"), "نص");
    // Opening and reading under the protection password added no second key to this cipher.
    EXPECT_EQ(options.cipher->CachedKeyCount(), 1u);
    // A write made through the database opened this way must also be readable after an ordinary
    // Restart.
    ProtectedPrefs::SetInt("n", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(ProtectedPrefs::GetInt("n"), 4);
}

TEST_F(PreferenceDatabaseTest, ChangesReachDiskOnlyWithCommitAndAllTogether) {
    PlayerPrefs::SetInt("a", 1);
    ProtectedPrefs::SetInt("b", 2);
    // Opens a second, independent database on the same file. It sees only what has been committed,
    // while the facades also see their own uncommitted changes.
    auto readOnly = [&] {
        auto o = PreferenceDatabase::OptionsFromSettings(Settings::Shared());
        o.readOnly = true;
        return PreferenceDatabase::Open(DbFile(), o);
    };
    EXPECT_FALSE(readOnly()->Has(Store::Plain, "a"));
    ASSERT_TRUE(PlayerPrefs::Save());
    // Opened anew after the commit, so it loads the saved rows. It stays open to the end of the
    // test, so the second Save below runs beside a live reader.
    auto ro = readOnly();
    EXPECT_TRUE(ro->Has(Store::Plain, "a"));
    EXPECT_TRUE(ro->Has(Store::Protected, "b"));
    EXPECT_FALSE(ro->Set(Store::Plain, "c", 1)) << "a read-only database refuses writes";

    PlayerPrefs::DeleteKey("a");
    // Called on PlayerPrefs, this empties the protected store as well, which is why "b" is gone
    // below. "after" is set later in the same batch and survives, so changes take effect in the
    // order they were made.
    PlayerPrefs::DeleteAll();
    ProtectedPrefs::SetInt("after", 5);
    PlayerPrefs::Save();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(ProtectedPrefs::HasKey("b"));
    EXPECT_EQ(ProtectedPrefs::GetInt("after"), 5);
}

TEST_F(PreferenceDatabaseTest, ReadOnlyOpenOfMissingFileCreatesNothing) {
    // A separate folder is used because the fixture's own folder already has a database in play.
    TempDir other;
    auto o = PreferenceDatabase::OptionsFromSettings(Settings::Shared());
    o.readOnly = true;
    // The result is a usable, empty database and not null, and the folder must stay without any
    // file at all.
    auto db = PreferenceDatabase::Open(other.path() / PreferenceDatabase::kFileName, o);
    EXPECT_EQ(db->Size(Store::Plain), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(other.path()));
}

// Runs `sql` on the database file behind the store's back.
void Poke(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

TEST_F(PreferenceDatabaseTest, ProtectedValuesEditedOrMovedByHandReadAsAbsent) {
    ProtectedPrefs::SetInt("Coins_DataBackUp", 10);
    ProtectedPrefs::SetInt("Other", 99999);
    ProtectedPrefs::SetInt("Edited", 1);
    PlayerPrefs::Save();
    PreferenceDatabase::CloseShared();
    // Copy a sealed value to another key, and flip a byte of another.
    Poke(DbFile(),
         "UPDATE protected SET value = (SELECT value FROM protected WHERE key='Other') WHERE key='Coins_DataBackUp';"
         "UPDATE protected SET value = CAST(substr(value,1,length(value)-1) || X'00' AS BLOB) WHERE key='Edited';");
    {
        // The capture surrounds only the reopening, so the lines it holds show that the refused
        // values are reported at that point.
        LogCapture log;
        Restart();
        EXPECT_FALSE(log.lines.empty());
    }
    EXPECT_FALSE(ProtectedPrefs::HasKey("Coins_DataBackUp"));
    EXPECT_FALSE(ProtectedPrefs::HasKey("Edited"));
    // Refusing two rows leaves their neighbour readable, even though its sealed bytes were copied
    // elsewhere.
    EXPECT_EQ(ProtectedPrefs::GetInt("Other"), 99999);
}

TEST_F(PreferenceDatabaseTest, ForeignFileIsMovedAsideAndAFreshStoreStarts) {
    PreferenceDatabase::CloseShared();
    {
        // Opening for output replaces the database with bytes that lack the SQLite header. The
        // inner scope closes the stream, so everything is on disk before the store is opened.
        std::ofstream out(DbFile(), std::ios::binary);
        out << std::string(8192, 'x');
    }
    {
        LogCapture log;
        PreferenceDatabase::OpenShared(dir.path());
    }
    EXPECT_TRUE(PreferenceDatabase::Shared().IsPersistent());
    // The foreign content is kept under a new name, which frees the original name for a persistent
    // store.
    EXPECT_TRUE(std::filesystem::exists(DbFile().string() + ".unreadable"));
    PlayerPrefs::SetInt("k", 3);
    EXPECT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
}

TEST_F(PreferenceDatabaseTest, DamagedPagesKeepWhatCanBeRead) {
    // The values alone take 40,000 bytes, so the rows spread over at least ten blocks of 4096
    // bytes, and wiping two of them leaves others intact.
    for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
    PlayerPrefs::Save();
    PreferenceDatabase::CloseShared();
    {
        // Zero a stretch in the middle of the file (checkpointed on close, so rows live in the main file).
        std::fstream f(DbFile(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096 * 3);
        f << std::string(4096 * 2, '\0');
    }
    {
        LogCapture log;
        Restart();
    }
    EXPECT_TRUE(std::filesystem::exists(DbFile().string() + ".unreadable"));
    EXPECT_TRUE(PreferenceDatabase::Shared().IsPersistent());
    // How many rows survive depends on the file's layout, so only the bounds are checked: some
    // must be rescued, and some must be lost or the damage hit no row.
    const std::size_t kept = PreferenceDatabase::Shared().Size(Store::Plain);
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, 400u);
    PlayerPrefs::SetInt("new", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 1);
}

TEST(PreferenceDatabaseRows, ASealedBlockPutsBackOnlyMissingRowsAndOpensOnlyWhole) {
    auto options = PreferenceDatabase::OptionsFromSettings(Settings::Shared());
    auto db = PreferenceDatabase::InMemory(options);
    db->Set(Store::Plain, "Level.001.StarsCount", 3);
    db->Set(Store::Plain, "f", 2.5f);
    db->Set(Store::Protected, "ExtraWordSteps", 4);
    // The length 14 counts the twelve visible characters, the zero byte and the 'x' after it.
    db->Set(Store::Protected, "token", std::string("secret-token\0x", 14));
    db->Set(Store::Protected, "b", true);
    db->Set(Store::Protected, "l", std::int64_t{1} << 40);
    db->Set(Store::Protected, "Coins_DataBackUp", 9);
    // The predicate picks the rows to seal. Of the seven set above, "Coins_DataBackUp" is left out
    // and six go into the block.
    const std::string block = db->SealRows([](Store, std::string_view key) { return !key.ends_with("_DataBackUp"); });
    EXPECT_EQ(block.find("secret-token"), std::string::npos) << "protected values never appear in clear";
    EXPECT_EQ(block.find("StarsCount"), std::string::npos);

    auto lost = PreferenceDatabase::InMemory(options);
    lost->Set(Store::Protected, "ExtraWordSteps", 1);  // set again since the loss: it stays
    // Six rows are in the block and one key already exists here, so five are put back.
    EXPECT_EQ(lost->RestoreMissingRows(block), 5);
    EXPECT_EQ(std::get<std::int32_t>(*lost->Find(Store::Plain, "Level.001.StarsCount")), 3);
    EXPECT_EQ(std::get<float>(*lost->Find(Store::Plain, "f")), 2.5f);
    EXPECT_EQ(std::get<std::int32_t>(*lost->Find(Store::Protected, "ExtraWordSteps")), 1);
    EXPECT_EQ(std::get<std::string>(*lost->Find(Store::Protected, "token")), std::string("secret-token\0x", 14));
    EXPECT_TRUE(std::get<bool>(*lost->Find(Store::Protected, "b")));
    EXPECT_EQ(std::get<std::int64_t>(*lost->Find(Store::Protected, "l")), std::int64_t{1} << 40);
    EXPECT_FALSE(lost->Has(Store::Protected, "Coins_DataBackUp"));
    EXPECT_FALSE(lost->Has(Store::Plain, "ExtraWordSteps")) << "each row goes back to its own store";
    // Restored rows are uncommitted changes like any other, so a caller still has to commit them.
    EXPECT_TRUE(lost->HasPendingChanges());

    // An edited block, a cut one, or one sealed under other settings puts back nothing.
    options.protectionPassword = "another game";
    auto foreign = PreferenceDatabase::InMemory(options);
    // -1 marks a block that could not be opened, as distinct from 0, which means that there was
    // nothing to put back.
    EXPECT_EQ(foreign->RestoreMissingRows(block), -1);
    EXPECT_EQ(foreign->Size(Store::Plain) + foreign->Size(Store::Protected), 0u);
    // The first, middle and last characters are tried. XOR with 0x20 flips one bit, so the
    // character is sure to change.
    for (std::size_t at : {std::size_t{0}, block.size() / 2, block.size() - 1}) {
        std::string edited = block;
        edited[at] = static_cast<char>(edited[at] ^ 0x20);
        // The options are built anew because the local ones now carry the other password, which
        // alone would make every block fail.
        auto fresh = PreferenceDatabase::InMemory(PreferenceDatabase::OptionsFromSettings(Settings::Shared()));
        EXPECT_EQ(fresh->RestoreMissingRows(edited), -1) << at;
        // Cutting at 0 leaves an empty block, which counts as one without rows and gives 0. The
        // longer cuts, even one short by a single character, give -1.
        EXPECT_EQ(fresh->RestoreMissingRows(block.substr(0, at)), at == 0 ? 0 : -1) << at;
        EXPECT_EQ(fresh->Size(Store::Plain) + fresh->Size(Store::Protected), 0u);
    }
}

TEST(PreferenceDatabaseRows, StoringTheValueAlreadyHeldChangesNothing) {
    auto db = PreferenceDatabase::InMemory(PreferenceDatabase::OptionsFromSettings(Settings::Shared()));
    db->Set(Store::Protected, "n", 3);
    // Without this commit the first Set would still be pending, and the check below could not tell
    // whether the second one changed anything.
    ASSERT_TRUE(db->Commit());
    db->Set(Store::Protected, "n", 3);
    EXPECT_FALSE(db->HasPendingChanges());
    db->Set(Store::Protected, "n", 3.0f);  // another type is another value
    EXPECT_TRUE(db->HasPendingChanges());
}

TEST(PreferenceDatabaseShared, WorksInMemoryBeforeAnyDataFolderIsOpened) {
    // The shared database belongs to the whole process. Closing it here drops what an earlier test
    // left, and closing it at the end keeps "x" from reaching later ones.
    PreferenceDatabase::CloseShared();
    PlayerPrefs::SetInt("x", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 4);
    // Save succeeds although nothing reaches a disk, so IsPersistent is what tells the two
    // situations apart.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PreferenceDatabase::Shared().IsPersistent());
    PreferenceDatabase::CloseShared();
}

}  // namespace
}  // namespace qb
