/*
 * Writes the progress report for the data and assets folders the command line selects to `out`,
 * while a failure goes to stderr with exit code 1.
 */
#include "app/ProgressCommand.h"

#include <iostream>

#include "app/GameApp.h"
#include "progress/ProgressReport.h"

namespace qb {

int PrintProgress(const CommandLine& cmd, std::ostream& out) {
    const std::filesystem::path dataDir = GameApp::DataDirOf(cmd);
    std::string why;
    if (!ProgressReport::Write(dataDir, GameApp::AssetsDirOf(cmd), out, &why)) {
        std::cerr << "quillet-blitz: could not read the progress in " << dataDir << ": " << why << "\n";
        return 1;
    }
    return 0;
}

}  // namespace qb
