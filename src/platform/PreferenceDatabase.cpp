/*
 * Keeps two key-value stores in memory and mirrors them to an SQLite file. Opening checks the file
 * and loads its rows into values_; reads are then served from there. Set and Delete change values_
 * at once and note the change in pending_, and Commit writes the notes in one transaction. Values
 * of the protected store are encoded with a type code and sealed with the cipher on their way to
 * disk. A damaged file is set aside and its readable rows move to a new one; without a usable file
 * the stores live in memory only.
 */
#include "platform/PreferenceDatabase.h"

#include <cstring>
#include <system_error>
#include <tuple>
#include <vector>

#include <sqlite3.h>

#include "platform/Base64.h"
#include "platform/CrashPoint.h"
#include "platform/Log.h"
#include "platform/SaveBatch.h"
#include "platform/Settings.h"
#include "platform/StringCipher.h"

namespace qb {

namespace fs = std::filesystem;

namespace {

// The position is the store's index, shared by values_, pending_, upsert_ and delete_, so the
// order must match the Store values.
constexpr const char* kTables[2] = {"plain", "protected"};

// Type codes of the protected store's sealed form.
enum class Kind : std::uint8_t { Int = 1, Float = 2, String = 3, Bool = 4, Long = 5 };

// Appends the lowest byte first whatever the machine's byte order: the 32-bit value 0x01020304 is
// written as 04 03 02 01.
template <class T>
void PutLe(std::string& out, T v) {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    // Shifting is done on the unsigned form, so negative numbers keep their bit pattern and GetLe
    // can restore them.
    U u = static_cast<U>(v);
    for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// Reads sizeof(T) bytes without a bounds check; callers must have checked the length.
template <class T>
T GetLe(const unsigned char* p) {
    using U = std::make_unsigned_t<T>;
    U u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
    return static_cast<T>(u);
}

// A value as a type code and its bytes (the protected store seals this form).
std::string EncodeValue(const PreferenceDatabase::Value& value) {
    // The int 5 becomes 01 05 00 00 00 and the string "ab" becomes 03 61 62. A string carries no
    // length because it runs to the end. These bytes are stored, so changing a code or width would
    // make existing values unreadable.
    std::string plain;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                plain.push_back(static_cast<char>(Kind::Int));
                PutLe<std::int32_t>(plain, v);
            } else if constexpr (std::is_same_v<T, float>) {
                plain.push_back(static_cast<char>(Kind::Float));
                std::uint32_t bits;
                // Copying the bits keeps the float exact, with no rounding through text or an
                // integer.
                std::memcpy(&bits, &v, 4);
                PutLe<std::uint32_t>(plain, bits);
            } else if constexpr (std::is_same_v<T, std::string>) {
                plain.push_back(static_cast<char>(Kind::String));
                plain += v;
            } else if constexpr (std::is_same_v<T, bool>) {
                plain.push_back(static_cast<char>(Kind::Bool));
                plain.push_back(v ? 1 : 0);
            } else {
                plain.push_back(static_cast<char>(Kind::Long));
                PutLe<std::int64_t>(plain, v);
            }
        },
        value);
    return plain;
}

// The reverse of EncodeValue. Fixed-size kinds need their exact length, and an unknown type code
// falls out of the switch, so malformed bytes give nothing rather than a wrong value.
std::optional<PreferenceDatabase::Value> DecodeValue(std::string_view plain) {
    using Value = PreferenceDatabase::Value;
    if (plain.empty()) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(plain.data());
    // The number of bytes after the type code.
    const std::size_t n = plain.size() - 1;
    switch (static_cast<Kind>(p[0])) {
        case Kind::Int:
            if (n == 4) return Value(GetLe<std::int32_t>(p + 1));
            break;
        case Kind::Float:
            if (n == 4) {
                std::uint32_t bits = GetLe<std::uint32_t>(p + 1);
                float f;
                std::memcpy(&f, &bits, 4);
                return Value(f);
            }
            break;
        case Kind::String:
            // An empty string is valid here: it is the type code alone.
            return Value(std::string(plain.substr(1)));
        case Kind::Bool:
            if (n == 1) return Value(p[1] != 0);
            break;
        case Kind::Long:
            if (n == 8) return Value(GetLe<std::int64_t>(p + 1));
            break;
    }
    return std::nullopt;
}

// Moves `file` aside as file + ".unreadable" (or ".unreadable.N" when that name is taken).
void MoveAside(const fs::path& file) {
    // Failures are logged and not reported to the caller, which goes on to open the database
    // either way.
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) return;  // a dangling link is moved too
    fs::path target = file.string() + PreferenceDatabase::kUnreadableSuffix;
    // Earlier files set aside are kept by counting up: ".unreadable", then ".unreadable.2", and so
    // on up to ".unreadable.99".
    for (int n = 2; fs::exists(target, ec) && n < 100; ++n)
        target = file.string() + PreferenceDatabase::kUnreadableSuffix + "." + std::to_string(n);
    fs::rename(file, target, ec);
    // Only a rename that succeeded counts as a durable write.
    if (!ec) CrashPoint::AfterDurableWrite("rename");
    if (ec)
        Log::Error("Could not move " + file.string() + " aside: " + ec.message());
    else
        Log::Warning("Moved unreadable " + file.string() + " to " + target.string());
}

std::unique_ptr<PreferenceDatabase>& SharedSlot() {
    static std::unique_ptr<PreferenceDatabase> slot;
    return slot;
}

}  // namespace

PreferenceDatabase::PreferenceDatabase(Options options) : options_(std::move(options)) {
    if (!options_.cipher)
        options_.cipher = std::make_shared<StringCipher>(StringCipher::FromSettings(Settings::Shared()));
}

PreferenceDatabase::~PreferenceDatabase() {
    // The commit has to come before CloseFile: once db_ is null, Commit would just drop the
    // pending changes as a memory-only database does.
    if (!options_.readOnly) Commit();
    CloseFile();
}

PreferenceDatabase::Options PreferenceDatabase::OptionsFromSettings(const Settings& settings) {
    Options o;
    o.cipher = std::make_shared<StringCipher>(StringCipher::FromSettings(settings));
    o.protectionPassword = settings.GetString("prefs", "storePassword", "quillet-protected-store");
    return o;
}

std::unique_ptr<PreferenceDatabase> PreferenceDatabase::InMemory(Options options) {
    return std::unique_ptr<PreferenceDatabase>(new PreferenceDatabase(std::move(options)));
}

// Returns a database even when the file cannot be used, so callers need no null check. Read-only
// mode never creates, moves or repairs anything.
std::unique_ptr<PreferenceDatabase> PreferenceDatabase::Open(const fs::path& file, Options options) {
    std::unique_ptr<PreferenceDatabase> db(new PreferenceDatabase(std::move(options)));
    db->file_ = file;
    std::error_code ec;
    if (db->options_.readOnly) {
        if (!fs::exists(file, ec)) return db;  // nothing stored yet: an empty database
        if (db->OpenFile(false) != OpenResult::Ok) {
            Log::Error("Preference database could not be read: " + file.string());
            db->CloseFile();
            // Rows loaded before the failure are dropped, so a reader sees an empty database and
            // not part of one.
            for (auto& m : db->values_) m.clear();
        }
        return db;
    }

    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // A link planted under the database's names would have it written wherever it points: the
    // link itself is set aside and a database of our own made in its place.
    for (const fs::path& f : {file, fs::path(file.string() + "-wal"), fs::path(file.string() + "-shm")})
        if (fs::is_symlink(f, ec)) MoveAside(f);
    OpenResult result = db->OpenFile(true);
    // Only damage leads here. A file that is merely locked or out of reach gives Unavailable and
    // stays where it is, since its contents may be fine.
    if (result == OpenResult::Unreadable) {
        // Keep whatever rows could be read, set the file aside and start a fresh one with them.
        Map salvaged[2] = {std::move(db->values_[0]), std::move(db->values_[1])};
        // The connection is closed before its files are renamed, so SQLite no longer holds them.
        // The "-wal" and "-shm" files must go too, or they would lie beside the new database under
        // the names it uses itself.
        db->CloseFile();
        MoveAside(file);
        MoveAside(file.string() + "-wal");
        MoveAside(file.string() + "-shm");
        // Maps that were moved from have unspecified contents, so they are cleared before the new
        // file loads into them.
        for (auto& m : db->values_) m.clear();
        result = db->OpenFile(true);
        if (result == OpenResult::Ok) {
            // Going through Set also queues each row in pending_; putting the maps back directly
            // would leave Commit nothing to write.
            for (std::size_t s = 0; s < 2; ++s)
                for (auto& [k, v] : salvaged[s]) db->Set(static_cast<Store>(s), k, v);
            db->Commit();
        }
    }
    // With db_ closed the object still works: Set and Find use the maps, and Commit reports
    // success without writing.
    if (result != OpenResult::Ok) {
        Log::Error("Preference database unavailable, preferences are kept in memory only: " + file.string());
        db->CloseFile();
    }
    return db;
}

// On any result but Ok the connection may still be open and values_ may hold some rows; the caller
// must call CloseFile and decide what to do with them.
PreferenceDatabase::OpenResult PreferenceDatabase::OpenFile(bool create) {
    const int flags =
        options_.readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
    // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use it at
    // once. NOFOLLOW refuses a path that is a symbolic link.
    if (sqlite3_open_v2(file_.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr) !=
        SQLITE_OK) {
        Log::Error(std::string("sqlite open failed: ") + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
        return OpenResult::Unavailable;
    }
    // Plain result codes are needed for the comparisons below: as an extended code, a failed read
    // would be 266 and not match SQLITE_IOERR, which is 10.
    sqlite3_extended_result_codes(db_, 0);
    // Waits up to two seconds for another connection's lock before giving SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 2000);

    // Looks at the connection's latest error, so it must run right after the failing call, before
    // another SQLite call replaces the code.
    auto classify = [this]() {
        const int code = sqlite3_errcode(db_);
        return (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) ? OpenResult::Unreadable : OpenResult::Unavailable;
    };
    if (!options_.readOnly) {
        // With a write-ahead log and FULL, SQLite syncs the log at each commit, so a finished
        // commit survives a power cut. Both settings come before the first write to the tables.
        if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL")) return classify();
    }
    // A quick structural check: a damaged page must not surface later as a failed save.
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return classify();
        // An intact file gives a single row reading "ok"; other text describes a problem, and no
        // row at all means that the check itself failed.
        bool ok = sqlite3_step(st) == SQLITE_ROW &&
                  std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
        // Saved before the statement is finalized, so that it still describes the step.
        const int code = sqlite3_errcode(db_);
        sqlite3_finalize(st);
        if (!ok) {
            LoadRows();  // salvage what can be read
            // A lock held by someone else is no sign of damage, so it must not cause the file to
            // be moved aside.
            return (code == SQLITE_BUSY || code == SQLITE_LOCKED) ? OpenResult::Unavailable : OpenResult::Unreadable;
        }
    }
    if (!options_.readOnly) {
        // The plain value column has no declared type, so SQLite keeps each value as the integer,
        // real or text that was bound; ScanTable relies on that to tell the types apart.
        if (!Exec("CREATE TABLE IF NOT EXISTS plain(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID") ||
            !Exec("CREATE TABLE IF NOT EXISTS protected(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT "
                  "ROWID"))
            return classify();
    }
    OpenResult r = LoadRows();
    if (r != OpenResult::Ok) return r;
    if (!options_.readOnly && !PrepareStatements()) return classify();
    return OpenResult::Ok;
}

// Loads both tables even if the first fails, to recover as much as possible. Unavailable outranks
// Unreadable, so a file with a passing fault is not set aside.
PreferenceDatabase::OpenResult PreferenceDatabase::LoadRows() {
    int unreadable = 0;
    OpenResult result = OpenResult::Ok;
    for (std::size_t s = 0; s < 2; ++s) {
        int rc = ScanTable(s, "ASC", unreadable);
        if (rc == SQLITE_ERROR && options_.readOnly) continue;  // a table this database never had
        if (rc == SQLITE_DONE) continue;
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED || rc == SQLITE_CANTOPEN || rc == SQLITE_IOERR) {
            result = OpenResult::Unavailable;
            continue;
        }
        // A damaged page stops a scan; reading from the other end recovers the rows behind it.
        ScanTable(s, "DESC", unreadable);
        // An earlier Unavailable is kept.
        if (result == OpenResult::Ok) result = OpenResult::Unreadable;
    }
    if (unreadable) Log::Warning("Preference database: " + std::to_string(unreadable) + " unreadable value(s) ignored");
    return result;
}

// Adds the table's rows to values_ and returns the code that ended the scan, SQLITE_DONE when all
// were read. If a bad page stops the ascending scan after keys a to f, a descending one may still
// bring z down to h; rows met twice just overwrite themselves.
int PreferenceDatabase::ScanTable(std::size_t s, const char* order, int& unreadable) {
    const std::string sql = std::string("SELECT key, value FROM ") + kTables[s] + " ORDER BY key " + order;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        const int code = sqlite3_errcode(db_);
        sqlite3_finalize(st);
        return code;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!k) continue;
        // The size is asked for after the text, so it counts the bytes of that text, and a key
        // with a zero byte inside is kept whole.
        std::string key(k, static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        if (s == Index(Store::Plain)) {
            switch (sqlite3_column_type(st, 1)) {
                case SQLITE_INTEGER:
                    // The plain table records no finer type than INTEGER, so a bool stored there
                    // would load as the int 1.
                    values_[s][key] = static_cast<std::int32_t>(sqlite3_column_int64(st, 1));
                    break;
                case SQLITE_FLOAT:
                    values_[s][key] = static_cast<float>(sqlite3_column_double(st, 1));
                    break;
                case SQLITE_TEXT:
                    values_[s][key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                                  static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
                    break;
                default:
                    // Blobs and nulls are never written to this table; they are counted and
                    // skipped without failing the load.
                    ++unreadable;
                    break;
            }
        } else {
            // The row's key is passed along because SealValue sealed the value with that key as
            // context.
            auto v = OpenSealed(key, sqlite3_column_blob(st, 1), sqlite3_column_bytes(st, 1));
            if (v)
                values_[s][key] = std::move(*v);
            else
                ++unreadable;
        }
    }
    sqlite3_finalize(st);
    return rc;
}

// Statements are finalized first, since sqlite3_close refuses to close a connection that still has
// some. All pointers end up null, so a second call does nothing.
void PreferenceDatabase::CloseFile() {
    for (auto*& st : upsert_) {
        sqlite3_finalize(st);
        st = nullptr;
    }
    for (auto*& st : delete_) {
        sqlite3_finalize(st);
        st = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool PreferenceDatabase::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    Log::Error(std::string("sqlite: ") + sql + ": " + (err ? err : "?"));
    // The message was allocated by SQLite and must go back through its own free function; null is
    // allowed.
    sqlite3_free(err);
    return false;
}

// Prepares one upsert and one delete per store, which Commit resets and uses again for each row.
// The tables must exist by now, or preparing fails.
bool PreferenceDatabase::PrepareStatements() {
    for (std::size_t s = 0; s < 2; ++s) {
        const std::string up = std::string("INSERT OR REPLACE INTO ") + kTables[s] + "(key, value) VALUES(?1, ?2)";
        const std::string del = std::string("DELETE FROM ") + kTables[s] + " WHERE key = ?1";
        if (sqlite3_prepare_v3(db_, up.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &upsert_[s], nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(db_, del.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &delete_[s], nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

// The type code is sealed along with the value, so OpenSealed gets back the exact type. An empty
// result means failure to Commit.
std::string PreferenceDatabase::SealValue(std::string_view key, const Value& value) const {
    const std::string plain = EncodeValue(value);
    auto sealed = options_.cipher->Seal(plain, options_.protectionPassword, key);
    return std::string(sealed.begin(), sealed.end());
}

std::optional<PreferenceDatabase::Value> PreferenceDatabase::OpenSealed(std::string_view key, const void* blob,
                                                                        int size) const {
    // SQLite gives a null pointer for an empty blob as well as for a null value.
    if (!blob || size <= 0) return std::nullopt;
    auto plain = options_.cipher->Open(
        std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(blob), static_cast<std::size_t>(size)),
        options_.protectionPassword, key);
    if (!plain) return std::nullopt;
    return DecodeValue(*plain);
}

// Packs rows into one sealed block that RestoreMissingRows can read: a four-byte count, then for
// each row a store byte, key length, key, value length and encoded value. Rows come from values_,
// so uncommitted changes are included. Without a filter all rows are taken. The key "hp" with int
// 5 takes 1 + 4 + 2 + 4 + 5 = 16 bytes.
std::string PreferenceDatabase::SealRows(const std::function<bool(Store, std::string_view)>& keep) const {
    std::string plain;
    std::uint32_t count = 0;
    // Holds the place of the count, which is known only after filtering and is written over these
    // four bytes below.
    PutLe<std::uint32_t>(plain, 0);
    for (std::size_t s = 0; s < 2; ++s)
        for (const auto& [key, value] : values_[s]) {
            if (keep && !keep(static_cast<Store>(s), key)) continue;
            const std::string v = EncodeValue(value);
            plain.push_back(static_cast<char>(s));
            PutLe<std::uint32_t>(plain, static_cast<std::uint32_t>(key.size()));
            plain += key;
            PutLe<std::uint32_t>(plain, static_cast<std::uint32_t>(v.size()));
            plain += v;
            ++count;
        }
    for (std::size_t i = 0; i < 4; ++i) plain[i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    auto sealed = options_.cipher->Seal(plain, options_.protectionPassword, kRowsContext);
    return std::string(sealed.begin(), sealed.end());
}

// Returns how many rows were put back, 0 for an empty block, and -1 for one that cannot be opened
// or parsed. Keys that already have a value keep it. Rows go in through Set, so they reach the
// disk with a later Commit.
int PreferenceDatabase::RestoreMissingRows(std::string_view sealed) {
    if (sealed.empty()) return 0;
    auto plain = options_.cipher->Open(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(sealed.data()), sealed.size()),
        options_.protectionPassword, kRowsContext);
    if (!plain || plain->size() < 4) return -1;
    const auto* p = reinterpret_cast<const unsigned char*>(plain->data());
    const std::size_t size = plain->size();
    std::size_t pos = 4;
    const std::uint32_t count = GetLe<std::uint32_t>(p);
    // The whole block is read before anything is put back: a block that does not parse restores nothing.
    std::vector<std::tuple<Store, std::string_view, Value>> rows;
    // Reads one length-prefixed piece. pos never exceeds size, so size - pos cannot wrap, whereas
    // testing pos + n could overflow on a huge length. The views point into plain, which outlives
    // rows.
    auto text = [&](std::string_view& out) {
        if (size - pos < 4) return false;
        const std::uint32_t n = GetLe<std::uint32_t>(p + pos);
        pos += 4;
        if (size - pos < n) return false;
        out = std::string_view(plain->data() + pos, n);
        pos += n;
        return true;
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        // The store byte becomes an array index, so only 0 and 1 may pass.
        if (pos >= size || p[pos] > 1) return -1;
        const auto store = static_cast<Store>(p[pos++]);
        std::string_view key, encoded;
        if (!text(key) || !text(encoded) || key.empty()) return -1;
        auto value = DecodeValue(encoded);
        if (!value) return -1;
        rows.emplace_back(store, key, std::move(*value));
    }
    // Bytes left over after the last row mean the count and the contents disagree.
    if (pos != size) return -1;
    int restored = 0;
    for (auto& [store, key, value] : rows)
        if (!Has(store, key) && Set(store, key, std::move(value))) ++restored;
    return restored;
}

// The pointer leads into values_ and dies when the key is deleted or the database is closed.
const PreferenceDatabase::Value* PreferenceDatabase::Find(Store store, std::string_view key) const {
    const auto& m = values_[Index(store)];
    auto it = m.find(key);
    return it == m.end() ? nullptr : &it->second;
}

// Changes memory only; true means accepted, not saved.
bool PreferenceDatabase::Set(Store store, std::string_view key, Value value) {
    if (options_.readOnly) return false;
    auto& m = values_[Index(store)];
    auto it = m.find(key);
    if (it == m.end()) {
        it = m.emplace(std::string(key), value).first;
    } else {
        if (it->second == value) return true;  // already stored, or already waiting for the commit
        it->second = value;
    }
    auto& p = pending_[Index(store)];
    auto pit = p.find(key);
    // One entry per key: setting 1, then 2, then committing writes a single row holding 2. A
    // delete still waiting is replaced in the same way.
    if (pit == p.end())
        p.emplace(std::string(key), std::move(value));
    else
        pit->second = std::move(value);
    return true;
}

void PreferenceDatabase::Delete(Store store, std::string_view key) {
    if (options_.readOnly) return;
    auto& m = values_[Index(store)];
    auto it = m.find(key);
    // Nothing is queued for an absent key, so it does not cause a transaction.
    if (it == m.end()) return;
    m.erase(it);
    auto& p = pending_[Index(store)];
    auto pit = p.find(key);
    // An entry without a value tells Commit to delete the row. It is queued even if the key was
    // set since the last commit, because the file may hold an older value.
    if (pit == p.end())
        p.emplace(std::string(key), std::nullopt);
    else
        pit->second = std::nullopt;
}

void PreferenceDatabase::DeleteAll() {
    if (options_.readOnly) return;
    for (auto& m : values_) m.clear();
    // Earlier changes are pointless once everything goes. Values set after this call are queued
    // anew and survive, as Commit wipes the tables before it writes pending_.
    for (auto& p : pending_) p.clear();
    wipe_ = true;
}

bool PreferenceDatabase::HasPendingChanges() const { return wipe_ || !pending_[0].empty() || !pending_[1].empty(); }

bool PreferenceDatabase::HasPendingChange(Store store, std::string_view key) const {
    // A pending wipe affects each key, including those without an entry of their own.
    return wipe_ || pending_[Index(store)].find(key) != pending_[Index(store)].end();
}

// Writes the wipe and the pending changes as one transaction: all of them reach the file or none
// do. On failure pending_ and wipe_ stay as they are, so a later call tries again.
bool PreferenceDatabase::Commit() {
    if (!HasPendingChanges()) return true;
    if (options_.readOnly) return false;
    // The pending changes stay queued here, so true does not yet mean they are on disk.
    if (SaveBatch::Open()) return true;  // the batch commits everything when it closes
    if (!db_) {                          // memory only: the cache is all there is
        for (auto& p : pending_) p.clear();
        wipe_ = false;
        return true;
    }
    // IMMEDIATE takes the write lock at the start, so a busy database fails here and not halfway
    // through the rows.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    bool ok = true;
    if (wipe_) ok = Exec("DELETE FROM plain") && Exec("DELETE FROM protected");
    for (std::size_t s = 0; s < 2 && ok; ++s) {
        for (auto& [key, value] : pending_[s]) {
            sqlite3_stmt* st = value ? upsert_[s] : delete_[s];
            // SQLITE_STATIC means SQLite keeps the pointer without copying, so the key must stay
            // unchanged until the step is done.
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            // Declared outside the branch because the bound blob points into it until the step has
            // run.
            std::string sealed;
            if (value) {
                if (s == Index(Store::Protected)) {
                    sealed = SealValue(key, *value);
                    // A value that could not be sealed stops the whole commit rather than being
                    // stored empty.
                    if (sealed.empty()) {
                        ok = false;
                        sqlite3_reset(st);
                        break;
                    }
                    sqlite3_bind_blob(st, 2, sealed.data(), static_cast<int>(sealed.size()), SQLITE_STATIC);
                } else {
                    std::visit(
                        [&](const auto& v) {
                            using T = std::decay_t<decltype(v)>;
                            // A float widens to double without loss, so the cast back in ScanTable
                            // returns the same number. The other alternatives are all integers or
                            // bool.
                            if constexpr (std::is_same_v<T, float>)
                                sqlite3_bind_double(st, 2, v);
                            else if constexpr (std::is_same_v<T, std::string>)
                                sqlite3_bind_text(st, 2, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
                            else
                                sqlite3_bind_int64(st, 2, static_cast<sqlite3_int64>(v));
                        },
                        *value);
                }
            }
            const int rc = sqlite3_step(st);
            sqlite3_reset(st);
            // Resetting keeps the bindings, which would still point at the sealed bytes about to
            // go out of scope.
            sqlite3_clear_bindings(st);
            if (rc != SQLITE_DONE) {
                Log::Error(std::string("sqlite write failed: ") + sqlite3_errmsg(db_));
                ok = false;
                break;
            }
        }
    }
    if (ok) ok = Exec("COMMIT");
    if (!ok) {
        // A failed COMMIT can leave the transaction open, and then the next BEGIN would fail.
        Exec("ROLLBACK");
        return false;
    }
    // Reported only after COMMIT succeeds, so that a kill at this point finds the data on disk.
    CrashPoint::AfterDurableWrite("database commit");
    for (auto& p : pending_) p.clear();
    wipe_ = false;
    return true;
}

PreferenceDatabase& PreferenceDatabase::Shared() {
    auto& slot = SharedSlot();
    // If nothing was opened before the first use, the shared database lives in memory and its
    // values are gone when it is closed.
    if (!slot) slot = InMemory(OptionsFromSettings(Settings::Shared()));
    return *slot;
}

void PreferenceDatabase::OpenShared(const fs::path& dataDir) {
    OpenShared(dataDir, OptionsFromSettings(Settings::Shared()));
}

void PreferenceDatabase::OpenShared(const fs::path& dataDir, Options options) {
    // The old database is closed first, so its pending changes are committed before the new one
    // loads, which matters when both use the same file.
    CloseShared();
    SharedSlot() = Open(dataDir / kFileName, std::move(options));
}

// Takes ownership. After a null pointer the next Shared call makes a new in-memory database.
void PreferenceDatabase::SetShared(std::unique_ptr<PreferenceDatabase> db) {
    CloseShared();
    SharedSlot() = std::move(db);
}

// Destroying the database commits what is pending; references obtained from Shared are invalid
// afterwards.
void PreferenceDatabase::CloseShared() { SharedSlot().reset(); }

}  // namespace qb
