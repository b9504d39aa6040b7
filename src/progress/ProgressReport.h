#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace qb {

// The saved progress of a data folder as JSON, for players and support. Reads the save file (or,
// when it cannot be read, the backup keys) and the preference stores read-only: no file is
// created, changed or moved. A folder with no progress reports "source": "none" and the values a
// first start would give.
class ProgressReport {
public:
    // Loads the settings of `assetsDir` for the preference cipher. False when nothing could be
    // written to `out`.
    // False, with the reason in `error`, when the settings or the stored progress cannot be read.
    static bool Write(const std::filesystem::path& dataDir, const std::filesystem::path& assetsDir, std::ostream& out,
                      std::string* error = nullptr);
};

}  // namespace qb
