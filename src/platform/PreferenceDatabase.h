#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace qb {

class Settings;
class StringCipher;

// The player's preference stores: one SQLite database (WAL journal, synchronous=FULL) in the data
// folder with two tables, the plain store and the protected store. The protected store keeps each
// value sealed with an authenticated cipher bound to its key, so a value edited or moved to another
// key by hand reads as absent.
//
// Every value is cached in memory when the database opens; reads never touch the disk. Writes update
// the cache at once and are written by the next Commit() in one transaction, so a crash leaves either
// all of a commit's changes or none of them.
class PreferenceDatabase {
public:
    enum class Store : std::uint8_t { Plain = 0, Protected = 1 };
    // Alternatives in the order of their stored type codes minus one.
    using Value = std::variant<std::int32_t, float, std::string, bool, std::int64_t>;

    struct Options {
        std::shared_ptr<const StringCipher> cipher;  // seals the protected store
        std::string protectionPassword;
        bool readOnly = false;  // open an existing file without creating or writing anything
    };

    static constexpr const char* kFileName = "preferences.sqlite";
    static constexpr const char* kUnreadableSuffix = ".unreadable";

    // Opens or creates the database. A file SQLite reports as corrupt or foreign is moved aside with
    // the ".unreadable" suffix (its readable rows are carried over) and a fresh one is created. When the
    // file cannot be opened at all the database lives in memory only, so the game still starts.
    static std::unique_ptr<PreferenceDatabase> Open(const std::filesystem::path& file, Options options);
    static std::unique_ptr<PreferenceDatabase> InMemory(Options options);
    static Options OptionsFromSettings(const Settings& settings);

    ~PreferenceDatabase();
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    const Value* Find(Store store, std::string_view key) const;
    bool Has(Store store, std::string_view key) const { return Find(store, key) != nullptr; }
    // False (and nothing changes) when the database was opened read-only.
    bool Set(Store store, std::string_view key, Value value);
    void Delete(Store store, std::string_view key);
    void DeleteAll();

    // Writes every pending change in one transaction. False when the write failed; the changes stay
    // pending and the next Commit tries again.
    bool Commit();
    bool HasPendingChanges() const;
    // Whether a change of `key` still waits for a commit.
    bool HasPendingChange(Store store, std::string_view key) const;

    bool IsPersistent() const { return db_ != nullptr; }
    bool IsReadOnly() const { return options_.readOnly; }
    const std::filesystem::path& file() const { return file_; }
    std::size_t Size(Store store) const { return values_[Index(store)].size(); }
    // Calls fn(key, value) for every value of the store (in no particular order).
    template <class F>
    void ForEach(Store store, F&& fn) const {
        for (const auto& [key, value] : values_[Index(store)]) fn(key, value);
    }

    // Every row `keep` accepts (all when it is empty), of both stores, as one block sealed like the
    // protected store. The save file carries it, so that progress outlives a lost database.
    std::string SealRows(const std::function<bool(Store, std::string_view)>& keep) const;
    // Puts back the rows of such a block whose keys are absent (pending until the next Commit).
    // Returns how many were put back, or -1 (and nothing changes) when the block cannot be opened:
    // sealed under other settings, or edited.
    int RestoreMissingRows(std::string_view sealed);

    // The process-wide database the preference facades use. Until OpenShared runs it is an in-memory
    // database, so code that runs without a data folder (tests, tools) still works.
    static PreferenceDatabase& Shared();
    static void OpenShared(const std::filesystem::path& dataDir);
    static void OpenShared(const std::filesystem::path& dataDir, Options options);
    static void SetShared(std::unique_ptr<PreferenceDatabase> db);
    // Commits and closes the shared database; the next Shared() is a fresh in-memory one.
    static void CloseShared();

private:
    explicit PreferenceDatabase(Options options);

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;
    using Pending = std::map<std::string, std::optional<Value>, std::less<>>;

    static constexpr const char* kRowsContext = "stored rows";
    static std::size_t Index(Store store) { return static_cast<std::size_t>(store); }
    enum class OpenResult { Ok, Unreadable, Unavailable };
    OpenResult OpenFile(bool create);
    OpenResult LoadRows();
    int ScanTable(std::size_t store, const char* order, int& unreadable);
    void CloseFile();
    bool Exec(const char* sql);
    bool PrepareStatements();
    std::string SealValue(std::string_view key, const Value& value) const;
    std::optional<Value> OpenSealed(std::string_view key, const void* blob, int size) const;

    Options options_;
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_[2] = {nullptr, nullptr};
    sqlite3_stmt* delete_[2] = {nullptr, nullptr};
    Map values_[2];
    Pending pending_[2];
    bool wipe_ = false;
};

}  // namespace qb
