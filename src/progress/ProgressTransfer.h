#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/PreferenceDatabase.h"

namespace qb {

// Moving the whole progress to another machine: one file holds the save file and every
// preference row, with a SHA-256 over its content. Reading checks it all before anything is
// touched; applying keeps the progress it replaces aside in a file of the same kind.
class ProgressTransfer {
public:
    static constexpr const char* kFormat = "quillet-blitz-progress";
    static constexpr int kVersion = 1;
    static constexpr const char* kExtension = ".qbprogress";
    // A progress file is small; anything much larger is not one.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

    struct Row {
        PreferenceDatabase::Store store = PreferenceDatabase::Store::Plain;
        std::string key;
        PreferenceDatabase::Value value;
    };
    struct Summary {
        int lastLevelCompleted = 0;
        int coins = 0;
    };
    struct Package {
        std::vector<std::uint8_t> saveFile;
        std::vector<Row> rows;
        Summary summary;
    };

    // The text of a progress file for the save file's bytes and the stores.
    static std::string Export(const std::vector<std::uint8_t>& saveFile, const PreferenceDatabase& prefs);
    // The progress as it stands in a data folder (its save file and the shared stores).
    static std::string ExportCurrent(const std::filesystem::path& dataDir);
    // A checked package, or the reason (in Arabic, for the player) the file is refused.
    static std::variant<Package, std::string> Read(std::string_view text);
    static std::variant<Package, std::string> ReadFile(const std::filesystem::path& file);
    // What a save file holds, for the question before replacing (zeros when it cannot be read).
    static Summary Summarise(const std::vector<std::uint8_t>& saveFile);
    static Summary SummariseCurrent(const std::filesystem::path& dataDir);
    // Replaces the progress in `dataDir` (save file and the shared stores) with the package, after
    // writing the current progress to a file in `dataDir`/replaced. Returns that file, or an empty
    // path (and `error`) when nothing was changed.
    static std::filesystem::path Apply(const Package& package, const std::filesystem::path& dataDir,
                                       std::string* error);
    // Writes the current progress to a new file in `folder`; the file, or empty on failure.
    static std::filesystem::path WriteCurrent(const std::filesystem::path& dataDir, const std::filesystem::path& folder,
                                              const std::string& stem);
};

}  // namespace qb
