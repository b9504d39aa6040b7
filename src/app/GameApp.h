#pragma once
#include <filesystem>
#include <future>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "platform/SaveBatch.h"

union SDL_Event;

namespace qb {

class FolderLock;

class Engine;
class AudioSystem;
class ScriptPlayer;

// Runs the game: sets up the stores, sound and the engine, registers the scenes, and drives the
// frame loop in a window or headless.
class GameApp {
public:
    explicit GameApp(CommandLine cmd);
    ~GameApp();
    int Run();

    static std::filesystem::path DefaultDataDir();
    static std::filesystem::path FindAssetsDir(const char* argv0);
    // The folders a command line names, or the defaults.
    static std::filesystem::path DataDirOf(const CommandLine& cmd);
    // Where what only saves time lives (losing it loses nothing): beside the data given with
    // --data-dir, else $XDG_CACHE_HOME/quillet-blitz (~/.cache/quillet-blitz). Empty when unknown.
    static std::filesystem::path CacheDirOf(const CommandLine& cmd);
    static std::filesystem::path AssetsDirOf(const CommandLine& cmd);

private:
    void Frame();
    int RunHeadless(ScriptPlayer* script);
    int RunWindow(ScriptPlayer* script);
    void HandleEvent(const SDL_Event& e, bool& running);
    bool Screenshot(const std::string& file);

    CommandLine cmd_;
    std::filesystem::path dataDir_, assetsDir_;
    std::future<void> keyWarmup_;  // derives cipher keys the first screen needs
    std::unique_ptr<FolderLock> dataLock_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Engine> engine_;
    // Open from the first scene's load to the end of the first frame (see Run).
    std::optional<SaveBatch> startSaves_;
};

}  // namespace qb
