/*
 * Parses the command line and picks one job: usage, version, a progress command without a window,
 * or the game. The order of the checks decides when several options are given, so printing wins
 * over exporting and exporting over importing.
 */
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/ProgressCommand.h"
#include "app/StartupPhases.h"
#include "app/TransferCommand.h"

int main(int argc, char** argv) {
    qb::StartupPhases::MainEntered();
    std::string error;
    auto cmd = qb::CommandLine::Parse(argc, argv, error);
    if (!cmd) {
        std::cerr << "quillet-blitz: " << error << "\n" << qb::CommandLine::Usage();
        return 2;
    }
    if (cmd->help) {
        std::cout << qb::CommandLine::Usage();
        return 0;
    }
    if (cmd->version) {
        std::cout << "Quillet Blitz " << QB_VERSION << "\n";
        return 0;
    }
    // Filled in before the commands run, since they look up the assets folder too.
    if (cmd->assetsDir.empty()) cmd->assetsDir = qb::GameApp::FindAssetsDir(argv[0]).string();
    if (cmd->printProgress) return qb::PrintProgress(*cmd, std::cout);
    if (!cmd->exportProgress.empty()) return qb::ExportProgress(*cmd, std::cout);
    if (!cmd->importProgress.empty()) return qb::ImportProgress(*cmd, std::cout);
    qb::GameApp app(std::move(*cmd));
    return app.Run();
}
