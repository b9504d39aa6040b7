/*
 * Exports the progress from the settings window by script and checks that exactly one file appears
 * in the home folder, that it reads back as a valid package and that a confirmation dialog is
 * showing.
 */
#include <cstdlib>
#include <filesystem>

#include "NavFixture.h"
#include "progress/ProgressTransfer.h"
#include "ui/dialogs/DialogController.h"

namespace qb::test {
namespace {

namespace fs = std::filesystem;

TEST_F(NavTest, TheSettingsWindowSavesTheProgressToAFileInTheHomeFolder) {
    // The process id keeps runs at the same time apart. HOME points here before the export, and
    // the folder starts empty, so any file found came from it.
    const fs::path home = fs::temp_directory_path() / ("qb-home-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    ::setenv("HOME", home.c_str(), 1);
    Load(SceneCatalog::kHome, 30);
    DialogController::instance->ShowDialog(DialogType::Settings, DialogShow::REPLACE_CURRENT);
    ASSERT_EQ(Run("wait 30\ntap ButtonExportProgress\nwait 30\n"), "");
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(home)) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ProgressTransfer::kExtension);
    EXPECT_TRUE(std::holds_alternative<ProgressTransfer::Package>(ProgressTransfer::ReadFile(files[0])));
    EXPECT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Ok));
    fs::remove_all(home);
}

}  // namespace
}  // namespace qb::test
