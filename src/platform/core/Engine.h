#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/FramePacer.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace qb {

class Display;
class Painter;
class TextRenderer;
class TextureCache;
class TweenManager;
class Input;
class EventSystem;
class Renderer2D;

// While a batch is open, components added to objects are awoken only when the batch closes, so a
// scene or template is fully built (fields set) before any Awake runs.
struct AwakeBatch {
    AwakeBatch();
    ~AwakeBatch();
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;
    void Flush();
    std::vector<Handle<Component>> pending;
    AwakeBatch* outer = nullptr;
};

// A template: builds an object (and its children) under `parent` and returns it.
using Prefab = std::function<GameObject*(GameObject* parent)>;

struct EngineOptions {
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;
    bool headless = true;
    int width = 540;
    int height = 960;
    bool createDisplay = true;  // false: no drawing at all (logic tests)
    // Draw a frame only when what it shows changed (the window); else every frame is drawn.
    bool drawOnlyChanges = false;
    std::unique_ptr<Clock> clock;  // default: fixed 1/60 s when headless, real otherwise
    std::unique_ptr<WallClock> wallClock;
    // Headless: the largest size ResizeScreen may take later (the screen's memory is made that big).
    int headlessRoomWidth = 0;
    int headlessRoomHeight = 0;
    // The file of pictures kept from one start to the next (empty: none kept).
    std::filesystem::path keptPictures;
    // Where a window notes that OpenGL draws on the CPU here (empty: nothing noted).
    std::filesystem::path rendererChoice;
};

// The runtime: frame loop, scenes, routines, tweens, input, drawing and sound. One exists at a
// time; game code reaches it through Engine::Get().
class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    // One frame: input, fixed steps, Start, Update, routines, tweens, LateUpdate, drawing,
    // end-of-frame routines, destruction and scene switches.
    void Frame();
    // Builds a scene asked for with LoadScene now instead of at the end of the next frame, so
    // that frame already shows it (the first scene of a start).
    void ApplySceneLoad();
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    bool quitRequested = false;
    void Quit() { quitRequested = true; }
    // Application pause/resume and quit notifications to every component.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    Time& time() { return time_; }
    Clock& clock() { return *clock_; }
    WallClock& wallClock() { return *wallClock_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }
    TweenManager& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    EventSystem& events() { return *events_; }
    Renderer2D* renderer() { return renderer_.get(); }
    Display* display() { return display_.get(); }
    FramePacer& pacer() { return pacer_; }
    // When the frame after the one that started at `lastFrame` (clock seconds) is due.
    double NextFrameAfter(double lastFrame) const;
    const std::filesystem::path& assetsDir() const { return options_.assetsDir; }
    const std::filesystem::path& dataDir() const { return options_.dataDir; }
    bool headless() const { return options_.headless; }
    // Output size in pixels: the display's, or without a display the size given in the options.
    void ScreenSize(int& w, int& h) const;
    // Without a display: changes that size, as a window resize would.
    void SetScreenSize(int w, int h);
    // Gives the window (or the headless screen) a new size in pixels, as a player dragging its
    // edge or turning the device would; false when the headless screen has no room for it.
    bool ResizeScreen(int w, int h);

    // New root object in the scene being built, or else the active scene.
    GameObject* CreateObject(std::string name);
    GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    // Destroys at the end of the frame (children and components with it).
    void Destroy(GameObject* obj);
    void Destroy(Component* c);
    // Destroys now: only for scene unloading and shutdown.
    void DestroyImmediate(GameObject* obj);
    GameObject* Find(const std::string& name) const;
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        scenes_->ForEachLoaded([&](Scene& s) {
            if (found) return;
            for (auto& r : s.roots())
                if (!found) found = r->GetComponentInChildren<T>();
        });
        return found;
    }

    // Scene being built (objects created without a parent go there).
    Scene* buildingScene = nullptr;
    AwakeBatch* currentBatch = nullptr;

    // Component registry (creation order) for the per-frame hooks; destroyed components leave it
    // when they are destroyed.
    void Register(Component* c);
    // Called by GameObject when a component becomes active: Awake/OnEnable in order.
    void Activate(Component* c);
    void Deactivate(Component* c);

private:
    void FlushDestroyed();
    void DestroyNow(GameObject* obj);
    // Disables the component, stops its routines and runs its OnDestroy.
    void TearDown(Component* c);
    void CallDestroyHooks(GameObject& obj);
    void StartPending();
    void Render();
    template <class F>
    void ForEachLive(F&& fn);

    EngineOptions options_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<WallClock> wallClock_;
    Time time_;
    double lastNow_ = 0;
    double fixedAccumulator_ = 0;
    RoutineScheduler routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Renderer2D> renderer_;
    FramePacer pacer_;
    bool firstRenderTimed_ = false;
    std::vector<Component*> components_;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
};

}  // namespace qb
