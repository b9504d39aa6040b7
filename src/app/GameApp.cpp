#include "app/GameApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <system_error>

#include "app/StartupPhases.h"
#include "game/LevelSource.h"
#include "platform/AudioSystem.h"
#include "platform/FolderLock.h"
#include "platform/Log.h"
#include "platform/PreferenceDatabase.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/StringCipher.h"
#include "platform/core/Engine.h"
#include "platform/gfx/Display.h"
#include "platform/gfx/TtfLibrary.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/net/HttpRequest.h"
#include "platform/render/Renderer2D.h"
#include "platform/system/UrlOpener.h"
#include "progress/CPlayerPrefs.h"
#include "progress/GameState.h"
#include "scenes/SceneCatalog.h"
#include "services/OnlineSettings.h"
#include "ui/CUtils.h"

namespace qb {

namespace {
Key MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        default:
            return Key::Other;
    }
}
// bench/startup.sh times a start up to its first frame: with QB_FIRST_FRAME_MARK set, the wall
// clock (microseconds since 1970) at which the first frame is shown goes to stderr.
void MarkFirstFrame() {
    if (!std::getenv("QB_FIRST_FRAME_MARK")) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "first frame shown at %lld us\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    StartupPhases::End("first frame");
    StartupPhases::Report();
}
}  // namespace

GameApp::GameApp(CommandLine cmd) : cmd_(std::move(cmd)) {}

GameApp::~GameApp() {
    engine_.reset();
    audio_.reset();
    PreferenceDatabase::CloseShared();
}

std::filesystem::path GameApp::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "quillet-blitz";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "quillet-blitz";
    return std::filesystem::current_path() / "quillet-blitz-data";
}

std::filesystem::path GameApp::FindAssetsDir(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The binary's own folder, also when it was started through PATH.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if ((ec || exe.empty()) && argv0) exe = fs::weakly_canonical(fs::path(argv0), ec).parent_path();
    if (!exe.empty()) {
        // Next to the binary (a build folder, an unpacked archive), or where `cmake --install`
        // puts them (share/quillet-blitz/assets beside bin/).
        for (const fs::path& candidate : {exe / "assets", exe / ".." / "assets", exe / QB_INSTALLED_ASSETS})
            if (fs::exists(candidate / "settings.json", ec)) return fs::weakly_canonical(candidate, ec);
    }
    return QB_SOURCE_ASSETS;
}

bool GameApp::Screenshot(const std::string& file) {
    Display* d = engine_ ? engine_->display() : nullptr;
    // A window keeps no frame it did not draw: draw the one to write.
    if (d && !d->Headless() && engine_->renderer()) engine_->renderer()->Render();
    return d && d->SaveScreenshot(file);
}

std::filesystem::path GameApp::DataDirOf(const CommandLine& cmd) {
    return cmd.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(cmd.dataDir);
}

std::filesystem::path GameApp::CacheDirOf(const CommandLine& cmd) {
    if (!cmd.dataDir.empty()) return std::filesystem::path(cmd.dataDir) / "cache";
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "quillet-blitz";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "quillet-blitz";
    return {};
}

std::filesystem::path GameApp::AssetsDirOf(const CommandLine& cmd) {
    return cmd.assetsDir.empty() ? FindAssetsDir(nullptr) : std::filesystem::path(cmd.assetsDir);
}

int GameApp::Run() {
    // The cipher keys of the stores take a while to derive, the first ones of a process most: they
    // are made on a thread of its own while the settings, the data folder and the display open. It
    // readies the cipher library at once, then waits for the settings; the database's own key
    // comes first, then those of the facade values the first screen reads (their passwords are
    // digests, made on that side too).
    std::promise<PreferenceDatabase::Options> keysFor;
    try {
        keyWarmup_ = std::async(std::launch::async,
                                [options = keysFor.get_future(), firstScene = cmd_.scene == 0 ? "Home" : ""]() mutable {
                                    StringCipher::WarmLibrary();
                                    try {
                                        const PreferenceDatabase::Options o = options.get();
                                        o.cipher->Warm(o.protectionPassword);
                                    } catch (const std::future_error&) {
                                        return;  // the game stopped before its settings were read
                                    }
                                    for (const std::string& key : CUtils::KeysReadAtStart(firstScene))
                                        CPlayerPrefs::Cipher().Warm(CPlayerPrefs::Password(key));
                                });
    } catch (const std::system_error&) {
        // No thread to be had: each key is derived where it is first used.
    }
    dataDir_ = DataDirOf(cmd_);
    assetsDir_ = AssetsDirOf(cmd_);
    Log::Info("game data: " + assetsDir_.string());
    // Settings that cannot seal the stores stop the game before anything is written.
    std::string settingsError;
    if (!Settings::LoadShared(assetsDir_, &settingsError)) {
        std::cerr << "quillet-blitz: " << settingsError << "; the game stops so that your progress is not touched\n";
        return 2;
    }
    PreferenceDatabase::Options prefOptions = PreferenceDatabase::OptionsFromSettings(Settings::Shared());
    keysFor.set_value(prefOptions);
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) {
        std::cerr << "Cannot use the data folder " << dataDir_ << ": " << ec.message() << "\n";
        return 2;
    }
    dataLock_ = std::make_unique<FolderLock>(dataDir_);
    if (dataLock_->result() == FolderLock::Result::Busy) {
        // Another copy plays on this folder: running both would lose whatever one of them saves.
        const char* arabic = "اللعبة تعمل بالفعل في نافذة أخرى.";
        std::cerr << "quillet-blitz: the game is already running on " << dataDir_ << " (" << arabic << ")\n";
        if (!cmd_.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Quillet Blitz", arabic, nullptr);
        return 4;
    }
    // The database opens on a thread of its own too (its rows wait for their key there); the
    // game takes it over once the display is up.
    std::future<std::unique_ptr<PreferenceDatabase>> prefsOpening;
    const std::filesystem::path prefsFile = dataDir_ / PreferenceDatabase::kFileName;
    try {
        prefsOpening = std::async(std::launch::async, [prefsFile, options = prefOptions] {
            return PreferenceDatabase::Open(prefsFile, options);
        });
    } catch (const std::system_error&) {}
    // The text library opens beside the rest of the start-up too; the first text waits for it.
    TtfLibrary::Preload();
    StartupPhases::End("settings");
    OnlineSettings::SetHeadless(cmd_.headless);
    if (!cmd_.server.empty()) OnlineSettings::SetServerOverride(cmd_.server);
    if (cmd_.netTimeout > 0) OnlineSettings::SetTimeoutOverride(cmd_.netTimeout);
    HttpRequest::SetTimeoutCap(OnlineSettings::TimeoutSeconds());

    std::unique_ptr<ScriptPlayer> script;
    if (!cmd_.script.empty()) {
        std::string err;
        auto loaded = ScriptPlayer::Load(cmd_.script, &err);
        if (!loaded) {
            std::cerr << err << "\n";
            return 2;
        }
        script = std::make_unique<ScriptPlayer>(std::move(*loaded));
        script->onScreenshot = [this](const std::string& f) { return Screenshot(f); };
    }

    if (cmd_.headless) {
        // Headless pictures are the same every run.
        Random::Seed(20261223);
        // Nothing leaves the process from a headless run.
        UrlOpener::SetSink([](const std::string& url) { Log::Info("would open " + url); });
        if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    AudioSystem::Options audioOptions;
    audioOptions.assetsDir = assetsDir_;
    audioOptions.openDevice = !cmd_.headless;
    audio_ = std::make_unique<AudioSystem>(audioOptions);
    StartupPhases::End("audio");

    EngineOptions o;
    o.assetsDir = assetsDir_;
    o.dataDir = dataDir_;
    o.headless = cmd_.headless;
    if (const auto cache = CacheDirOf(cmd_); !cache.empty()) {
        o.rendererChoice = cache / "renderer.txt";
        o.keptPictures = cache / "pictures.bin";
    }
    o.width = cmd_.width;
    o.height = cmd_.height;
    // A script that resizes the headless screen needs the room for its largest size.
    if (script) script->LargestResize(o.headlessRoomWidth, o.headlessRoomHeight);
    // A window draws only the frames that show something new; headless runs draw every frame.
    o.drawOnlyChanges = !cmd_.headless;
    if (cmd_.clockOffset != 0)
        o.wallClock = std::make_unique<OffsetWallClock>(std::make_unique<SystemWallClock>(), cmd_.clockOffset);
    engine_ = std::make_unique<Engine>(std::move(o));
    if (!engine_->display()) {
        std::cerr << "Could not open a " << (cmd_.headless ? "headless display" : "window") << ": " << SDL_GetError()
                  << "\n";
        return 3;
    }
    StartupPhases::End("display");
    // Nothing above reads a preference.
    if (prefsOpening.valid())
        PreferenceDatabase::SetShared(prefsOpening.get());
    else
        PreferenceDatabase::OpenShared(dataDir_, std::move(prefOptions));
    StartupPhases::End("prefs");
    SceneCatalog::RegisterAll(engine_->scenes());
    if (!engine_->scenes().HasScene(cmd_.scene)) {
        std::cerr << "There is no scene " << cmd_.scene << "\n";
        return 2;
    }
    if (cmd_.level > Tavimo::Utils::GetNumLevels(0, 0)) {
        std::cerr << "There is no level " << cmd_.level << "\n";
        return 2;
    }
    GameState::currentLevel = cmd_.level - 1;
    // What the first screen saves as it opens (its visit count; a first start) is written once
    // that screen is shown, together with the first frame's own saves: one commit after the first
    // frame, all of it or none as with every batch.
    startSaves_.emplace();
    engine_->scenes().LoadScene(cmd_.scene);
    // The first frame drawn (and a window's first present) shows the first screen.
    engine_->ApplySceneLoad();
    StartupPhases::End("scene");
    return cmd_.headless ? RunHeadless(script.get()) : RunWindow(script.get());
}

void GameApp::Frame() {
    engine_->Frame();
    audio_->Update(engine_->time().unscaledDeltaTime);
    // Preference writes of this frame reach the disk now, so a crash loses at most one frame.
    PreferenceDatabase& db = PreferenceDatabase::Shared();
    if (db.HasPendingChanges()) db.Commit();
}

int GameApp::RunHeadless(ScriptPlayer* script) {
    int frames = cmd_.frames >= 0 ? cmd_.frames : 1;
    int done = 0;
    bool shown = false;
    bool scripting = script != nullptr;
    while (!engine_->quitRequested && (done < frames || scripting)) {
        if (scripting) scripting = script->Step(*engine_);
        const bool showsScene = engine_->scenes().activeScene() != nullptr;
        Frame();
        if (showsScene && !shown) MarkFirstFrame();
        shown = shown || showsScene;
        ++done;
        startSaves_.reset();
    }
    startSaves_.reset();
    engine_->SendApplicationQuit();
    if (!cmd_.screenshot.empty() && !Screenshot(cmd_.screenshot)) {
        std::cerr << "Could not write " << cmd_.screenshot << "\n";
        return 1;
    }
    if (script && script->failed()) {
        std::cerr << script->error() << "\n";
        return 1;
    }
    return 0;
}

void GameApp::HandleEvent(const SDL_Event& e, bool& running) {
    Input& in = engine_->input();
    auto scaled = [this](int x, int y) {
        // Mouse coordinates are in window points; the renderer may have more pixels (high DPI).
        int ww = 0, wh = 0;
        SDL_GetWindowSize(engine_->display()->Window(), &ww, &wh);
        float sx = ww > 0 ? static_cast<float>(engine_->display()->Width()) / ww : 1;
        float sy = wh > 0 ? static_cast<float>(engine_->display()->Height()) / wh : 1;
        return Vec2{x * sx, y * sy};
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_TEXTINPUT:
            engine_->pacer().NoteInput(engine_->clock().Now());
            break;
        case SDL_WINDOWEVENT:
            engine_->pacer().Redraw();
            break;
        default:
            break;
    }
    switch (e.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) in.PointerDown(scaled(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) in.PointerUp(scaled(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            in.PointerMove(scaled(e.motion.x, e.motion.y));
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) in.KeyDown(MapKey(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            in.KeyUp(MapKey(e.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            in.TextInput(e.text.text);
            break;
        case SDL_DROPFILE:
            if (e.drop.file) {
                in.FileDropped(e.drop.file);
                SDL_free(e.drop.file);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine_->SendApplicationPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine_->SendApplicationPause(false);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                // A press in progress must not hang when the pointer leaves with the focus.
                if (in.GetMouseButton()) in.PointerUp(in.mousePosition());
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine_->SendApplicationPause(true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                engine_->SendApplicationPause(false);
            }
            break;
        default:
            break;
    }
}

int GameApp::RunWindow(ScriptPlayer* script) {
    // A word puzzle is read more than touched: keep the screen awake while the game runs.
    SDL_DisableScreenSaver();
    bool running = true;
    bool scripting = script != nullptr;
    int frames = 0;
    bool shown = false;
    Clock& clock = engine_->clock();
    double lastFrame = clock.Now() - FramePacer::kFrame;
    // With --frames the window closes by itself after that many frames (and the script).
    while (running && !engine_->quitRequested && (cmd_.frames < 0 || frames++ < cmd_.frames || scripting)) {
        // Until the next frame is due the loop sleeps in the event queue: an input cuts the wait
        // short, to the full rate. A script or a frame count keeps the full rate.
        const bool fullRate = scripting || cmd_.frames >= 0;
        double due = fullRate ? lastFrame + FramePacer::kFrame : engine_->NextFrameAfter(lastFrame);
        SDL_Event e;
        for (;;) {
            const double now = clock.Now();
            if (now >= due) break;
            const int ms = std::max(1, int(std::ceil((due - now) * 1000.0)));
            if (!SDL_WaitEventTimeout(&e, ms)) continue;
            HandleEvent(e, running);
            while (SDL_PollEvent(&e)) HandleEvent(e, running);
            if (!running) break;
            due = std::min(due, fullRate ? due : engine_->NextFrameAfter(lastFrame));
        }
        while (SDL_PollEvent(&e)) HandleEvent(e, running);
        lastFrame = clock.Now();
        if (scripting) scripting = script->Step(*engine_);
        const bool showsScene = engine_->scenes().activeScene() != nullptr;
        Frame();
        // Present waits for vsync where there is one; the wait above keeps to 60 frames a second.
        if (engine_->pacer().lastFrameDrawn) {
            engine_->display()->Present();
            if (showsScene && !shown) MarkFirstFrame();
            shown = shown || showsScene;
        }
        startSaves_.reset();
    }
    startSaves_.reset();
    const FramePacer& pacer = engine_->pacer();
    Log::Info("window frames: " + std::to_string(pacer.framesDrawn) + " drawn, " + std::to_string(pacer.framesSkipped) +
              " not drawn");
    engine_->SendApplicationQuit();
    if (!cmd_.screenshot.empty()) Screenshot(cmd_.screenshot);
    return script && script->failed() ? 1 : 0;
}

}  // namespace qb
