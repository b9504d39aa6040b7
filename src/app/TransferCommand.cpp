/*
 * Moves the whole progress out to one file or in from one. Both commands open the settings and the
 * shared preference database through OpenStores, leave the work to ProgressTransfer and close the
 * database before they report. Export opens it read-only and takes no folder lock, while import
 * reads the package, locks the data folder and only then opens the stores for writing.
 */
#include "app/TransferCommand.h"

#include <iostream>
#include <variant>

#include "app/GameApp.h"
#include "platform/AtomicFile.h"
#include "platform/FolderLock.h"
#include "platform/PreferenceDatabase.h"
#include "platform/Settings.h"
#include "progress/ProgressTransfer.h"

namespace qb {

namespace {

// Settings and the stores of the data folder, as the game itself opens them.
bool OpenStores(const CommandLine& cmd, bool readOnly) {
    std::string why;
    if (!Settings::LoadShared(GameApp::AssetsDirOf(cmd), &why)) {
        std::cerr << "quillet-blitz: " << why << "\n";
        return false;
    }
    auto options = PreferenceDatabase::OptionsFromSettings(Settings::Shared());
    options.readOnly = readOnly;
    const auto file = GameApp::DataDirOf(cmd) / PreferenceDatabase::kFileName;
    PreferenceDatabase::SetShared(PreferenceDatabase::Open(file, options));
    std::error_code ec;
    // A read-only open accepts a data folder that has no database file yet, so that alone does not
    // fail an export. With a file present, or when writing, a store that is not persistent ends
    // the command.
    if ((readOnly ? std::filesystem::exists(file, ec) : true) && !PreferenceDatabase::Shared().IsPersistent()) {
        std::cerr << "quillet-blitz: the preference database " << file << " cannot be opened\n";
        PreferenceDatabase::CloseShared();
        return false;
    }
    return true;
}

}  // namespace

int ExportProgress(const CommandLine& cmd, std::ostream& out) {
    if (!OpenStores(cmd, true)) return 1;
    const std::string text = ProgressTransfer::ExportCurrent(GameApp::DataDirOf(cmd));
    PreferenceDatabase::CloseShared();
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (!AtomicFile::Write(cmd.exportProgress, bytes)) {
        std::cerr << "quillet-blitz: could not write " << cmd.exportProgress << "\n";
        return 1;
    }
    out << "progress exported to " << cmd.exportProgress << "\n";
    return 0;
}

int ImportProgress(const CommandLine& cmd, std::ostream& out) {
    const auto dataDir = GameApp::DataDirOf(cmd);
    // Read before the folder is created or locked, so a refused package ends the command with the
    // data folder untouched.
    auto read = ProgressTransfer::ReadFile(cmd.importProgress);
    if (auto* why = std::get_if<std::string>(&read)) {
        std::cerr << "quillet-blitz: " << cmd.importProgress << " was not imported: " << *why << "\n";
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // The lock object lives until the function returns, so it outlasts both Apply and the closing
    // of the database.
    FolderLock lock(dataDir);
    if (lock.result() != FolderLock::Result::Locked) {
        std::cerr << "quillet-blitz: the game is running on " << dataDir << "; close it before importing\n";
        return 4;
    }
    if (!OpenStores(cmd, false)) return 1;
    const auto& package = std::get<ProgressTransfer::Package>(read);
    std::string why;
    // An empty path means failure, with the reason in `why`.
    const auto aside = ProgressTransfer::Apply(package, dataDir, &why);
    PreferenceDatabase::CloseShared();
    if (aside.empty()) {
        std::cerr << "quillet-blitz: " << why << "\n";
        return 1;
    }
    out << "imported " << cmd.importProgress << " (level " << package.summary.lastLevelCompleted << " completed, "
        << package.summary.coins << " coins); the replaced progress is kept in " << aside << "\n";
    return 0;
}

}  // namespace qb
