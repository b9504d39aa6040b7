#pragma once
#include <optional>
#include <string>

namespace qb {

// What the game binary was asked to do.
struct CommandLine {
    bool headless = false;
    int frames = -1;  // headless: at least this many frames (default 1)
    std::string screenshot;
    std::string script;
    std::string dataDir;
    std::string assetsDir;
    int scene = 0;
    int level = 1;  // 1-based level the game screen opens with --scene 2
    int width = 540, height = 960;
    bool printProgress = false;
    std::string exportProgress;  // write the whole progress to this file and exit
    std::string importProgress;  // replace the progress with this file's (the old one kept aside) and exit
    double clockOffset = 0;      // seconds added to the device clock the game reads
    bool help = false;
    bool version = false;
    std::string server;  // the game server's address for this run
    int netTimeout = 0;  // seconds a request may take (0: the settings' value)

    // Parses argv; on a bad argument returns nothing and sets `error`.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    static std::string Usage();
};

}  // namespace qb
