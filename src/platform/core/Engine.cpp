/*
 * Runs the frame loop and decides when component hooks are called. Components enter one registry
 * in creation order; Activate and Deactivate deliver Awake, OnEnable and OnDisable according to
 * flags kept on the component, and an open AwakeBatch holds back the first activation. Frame()
 * moves time on, then runs input, fixed steps, updates, tweens and drawing in a set order.
 * Destroy() only queues handles, and FlushDestroyed() tears the objects down at the end of the
 * frame, so that a hook does not remove objects in the middle of a pass.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/SaveBatch.h"
#include "platform/gfx/Display.h"
#include "platform/gfx/KeptPictures.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer2D.h"
#include "platform/tween/TweenManager.h"

namespace qb {

namespace {
Engine* g_engine = nullptr;
}

AwakeBatch::AwakeBatch() {
    if (!g_engine) return;
    outer = g_engine->currentBatch;
    g_engine->currentBatch = this;
}

AwakeBatch::~AwakeBatch() {
    if (!g_engine) return;
    // The outer batch becomes current again before the flush, so Activate moves a nested batch's
    // components into it and Awake waits for the outermost batch to close.
    if (g_engine->currentBatch == this) g_engine->currentBatch = outer;
    Flush();
}

void AwakeBatch::Flush() {
    if (!g_engine) return;
    // Components on inactive objects are dropped here and get their Awake when the object is
    // activated. One listed twice is awoken once, since Activate checks its flags.
    auto list = std::move(pending);
    pending.clear();
    for (auto& h : list)
        if (Component* c = h.get(); c && c->gameObject()->activeInHierarchy()) g_engine->Activate(c);
}

Engine& Engine::Get() {
    if (!g_engine) throw std::logic_error("no engine");
    return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    if (g_engine) throw std::logic_error("only one engine at a time");
    g_engine = this;
    clock_ = std::move(options_.clock);
    if (!clock_) {
        if (options_.headless)
            clock_ = std::make_unique<FixedClock>();
        else
            clock_ = std::make_unique<RealClock>();
    }
    wallClock_ = std::move(options_.wallClock);
    if (!wallClock_) wallClock_ = std::make_unique<SystemWallClock>();
    // The first delta is measured from here: a default FixedClock reads 0 now and 1/60 after its
    // first Tick, so the first frame gets a raw delta of 1/60 s.
    lastNow_ = clock_->Now();
    pacer_.drawOnlyChanges = options_.drawOnlyChanges;
    scenes_ = std::make_unique<SceneManager>(*this);
    tweens_ = std::make_unique<TweenManager>();
    input_ = std::make_unique<Input>();
    events_ = std::make_unique<EventSystem>(*this);
    if (options_.createDisplay) {
        display_ = options_.headless ? Display::CreateHeadless(options_.width, options_.height,
                                                               options_.headlessRoomWidth, options_.headlessRoomHeight)
                                     : Display::CreateWindowed(options_.width, options_.height, "Quillet Blitz",
                                                               options_.rendererChoice);
        if (display_)
            renderer_ =
                std::make_unique<Renderer2D>(*display_, *scenes_, options_.assetsDir.string(), options_.keptPictures);
        else
            Log::Error("Could not create the display; running without drawing");
    }
}

void Engine::ScreenSize(int& w, int& h) const {
    if (renderer_) {
        w = renderer_->Width();
        h = renderer_->Height();
    } else {
        w = options_.width;
        h = options_.height;
    }
}

void Engine::SetScreenSize(int w, int h) {
    options_.width = std::max(1, w);
    options_.height = std::max(1, h);
}

bool Engine::ResizeScreen(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    if (display_ && !display_->Resize(w, h)) return false;
    SetScreenSize(w, h);
    pacer_.Redraw();
    return true;
}

// Scenes go first, while g_engine is still set, because OnDisable and OnDestroy may call
// Engine::Get(). The renderer was built on a reference to the display and so is released before
// it.
Engine::~Engine() {
    scenes_->UnloadAll();
    FlushDestroyed();
    routines_.Clear();
    tweens_->KillAll();
    renderer_.reset();
    display_.reset();
    g_engine = nullptr;
}

void Engine::Register(Component* c) { components_.push_back(c); }

void Engine::Activate(Component* c) {
    if (c->destroying_) return;
    if (currentBatch && !c->awoken_) {
        currentBatch->pending.emplace_back(c);
        return;
    }
    // Awake may destroy or disable its own component, so the handle and the flags are read again
    // afterwards. Awake runs even for a disabled component on an active object; OnEnable waits
    // until it is enabled.
    Handle<Component> h(c);
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (!h || c->destroying_) return;
    }
    if (c->enabled_ && !c->enabledCalled_ && c->gameObject_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void Engine::Deactivate(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    routines_.StopAll(c);
    c->OnDisable();
}

// Walks by index and reads the size on each turn, because a hook may add components and make the
// vector reallocate. The flags are tested just before the call, so a component switched off by an
// earlier one is skipped.
template <class F>
void Engine::ForEachLive(F&& fn) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->destroying_ && c->enabledCalled_ && c->enabled_ && c->gameObject_->activeInHierarchy()) fn(c);
    }
}

// Sets started_ before Start() so that it runs once. Update and LateUpdate test the flag, so a
// component created during Update waits for the next frame's pass, though FixedUpdate can reach
// one before its Start.
void Engine::StartPending() {
    ForEachLive([](Component* c) {
        if (!c->started_) {
            c->started_ = true;
            c->Start();
        }
    });
}

void Engine::Frame() {
    // What a frame changes reaches the disk in one commit at its end.
    SaveBatch batch;
    clock_->Tick();
    double now = clock_->Now();
    // A clock that steps back gives 0 rather than a negative delta, and a long stall is cut to
    // maximumDeltaTime. realtimeSinceStartup takes the uncut reading.
    float raw = static_cast<float>(std::max(0.0, now - lastNow_));
    lastNow_ = now;
    time_.unscaledDeltaTime = std::min(raw, time_.maximumDeltaTime);
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup = now;
    ++time_.frameCount;

    input_->BeginFrame();
    events_->Process();

    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    // With a fixed step of 0.02 s, a 0.05 s frame runs two steps and carries 0.01 s over. The 1e-7
    // lets a sum that rounding left just short of a step still count as one.
    while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-7 && steps < 5) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
        ForEachLive([](Component* c) { c->FixedUpdate(); });
        routines_.Resume(WaitKind::FixedStep, time_);
    }
    if (steps == 5) fixedAccumulator_ = 0;  // falling behind: drop the backlog

    StartPending();
    ForEachLive([](Component* c) {
        if (c->started_) c->Update();
    });
    routines_.Resume(WaitKind::NextFrame, time_);
    tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);
    ForEachLive([](Component* c) {
        if (c->started_) c->LateUpdate();
    });

    if (renderer_) {
        if (!pacer_.drawOnlyChanges) {
            pacer_.lastFrameDrawn = true;
            ++pacer_.framesDrawn;
            Render();
        } else if (pacer_.ShouldDraw(renderer_->LookOfFrame(), now)) {
            Render();
        }
        renderer_->FrameDone(now);
    }
    routines_.Resume(WaitKind::EndOfFrame, time_);

    FlushDestroyed();
    scenes_->ApplyPending();
    FlushDestroyed();
}

void Engine::Render() {
    // bench/startup.sh reads how long the first frame took to draw (QB_FIRST_FRAME_MARK set).
    if (firstRenderTimed_ || !std::getenv("QB_FIRST_FRAME_MARK")) {
        renderer_->Render();
        return;
    }
    firstRenderTimed_ = true;
    const auto start = std::chrono::steady_clock::now();
    renderer_->Render();
    const auto us =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    const KeptPictures* kept = renderer_->kept();
    std::fprintf(stderr, "first frame drawn in %lld us (kept pictures: %zu from the file, %zu made)\n",
                 static_cast<long long>(us), kept ? kept->stats().hits : 0, kept ? kept->stats().misses : 0);
}

void Engine::ApplySceneLoad() {
    SaveBatch batch;
    FlushDestroyed();
    scenes_->ApplyPending();
    FlushDestroyed();
}

double Engine::NextFrameAfter(double lastFrame) const {
    return pacer_.NextFrameAfter(lastFrame, tweens_->Pending(), routines_.Pending(time_));
}

void Engine::SendApplicationPause(bool paused) {
    SaveBatch batch;  // what leaving the game stores is one save, like a frame's
    ForEachLive([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
    SaveBatch batch;
    ForEachLive([](Component* c) { c->OnApplicationQuit(); });
}

GameObject* Engine::CreateObject(std::string name) {
    Scene* s = buildingScene ? buildingScene : scenes_->activeScene();
    if (!s) s = &scenes_->persistentScene();
    return s->CreateObject(std::move(name));
}

GameObject* Engine::Instantiate(const Prefab& prefab, GameObject* parent) {
    // The batch closes after the prefab has returned, so Awake runs on the complete object before
    // the caller receives it, unless an outer batch is still open.
    AwakeBatch batch;
    return prefab(parent);
}

void Engine::Destroy(GameObject* obj) {
    if (!obj || obj->IsDestroying()) return;
    destroyObjects_.emplace_back(obj);
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    destroyComponents_.emplace_back(c);
}

void Engine::TearDown(Component* c) {
    Deactivate(c);
    // Deactivate() returns early when OnEnable was never delivered, so routines started before
    // that are stopped here.
    routines_.StopAll(c);
    if (c->awoken_) c->OnDestroy();
}

void Engine::CallDestroyHooks(GameObject& obj) {
    for (size_t i = 0; i < obj.components().size(); ++i) TearDown(obj.components()[i].get());
    for (size_t i = 0; i < obj.children().size(); ++i) CallDestroyHooks(*obj.children()[i]);
}

void Engine::DestroyNow(GameObject* obj) {
    if (!obj) return;
    // The whole subtree is marked before its hooks run, so StartRoutine() refuses and a nested
    // Destroy() is ignored. The hooks see the tree still in place, and the registry's raw pointers
    // are dropped before the objects are deleted.
    obj->MarkDestroying();
    obj->ForEach([this](GameObject& g) { tweens_->Kill(&g); });
    CallDestroyHooks(*obj);
    std::erase_if(components_, [](Component* c) { return c->destroying_; });
    obj->ForEach([](GameObject& g) {
        g.Kill();
        for (auto& c : g.components()) c->Kill();
    });
    std::unique_ptr<GameObject> owned;
    if (obj->parent())
        owned = obj->parent()->DetachChild(obj);
    else if (obj->scene())
        owned = obj->scene()->ReleaseRoot(obj);
    // `owned` deletes the object and its subtree here.
}

void Engine::DestroyImmediate(GameObject* obj) { DestroyNow(obj); }

void Engine::FlushDestroyed() {
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Both lists are moved out because the hooks may queue more; the outer loop repeats until
        // nothing is left. Each handle is checked again, as an object queued twice or inside a
        // destroyed parent may already be gone.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& h : comps) {
            Component* c = h.get();
            if (!c || c->destroying_) continue;
            c->destroying_ = true;
            TearDown(c);
            std::erase_if(components_, [c](Component* x) { return x == c; });
            c->gameObject_->RemoveDestroyedComponents();
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& h : objs)
            if (GameObject* g = h.get(); g && !g->IsDestroying()) DestroyNow(g);
    }
}

GameObject* Engine::Find(const std::string& name) const {
    GameObject* found = nullptr;
    scenes_->ForEachLoaded([&](Scene& s) {
        if (!found) found = s.Find(name);
    });
    return found;
}

}  // namespace qb
