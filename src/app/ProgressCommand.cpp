#include "app/ProgressCommand.h"

#include <iostream>

#include "app/GameApp.h"
#include "progress/ProgressReport.h"

namespace qb {

int PrintProgress(const CommandLine& cmd, std::ostream& out) {
    std::filesystem::path dataDir = cmd.dataDir.empty() ? GameApp::DefaultDataDir() : std::filesystem::path(cmd.dataDir);
    std::filesystem::path assetsDir = cmd.assetsDir.empty() ? GameApp::FindAssetsDir(nullptr) : std::filesystem::path(cmd.assetsDir);
    if (!ProgressReport::Write(dataDir, assetsDir, out)) {
        std::cerr << "quillet-blitz: could not read the progress in " << dataDir << "\n";
        return 1;
    }
    return 0;
}

}  // namespace qb
