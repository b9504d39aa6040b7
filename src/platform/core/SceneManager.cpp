/*
 * Swaps whole scenes at one point in the frame. LoadScene and LoadSceneAsync only record a
 * request; ApplyPending later runs the registered builder, makes the scene active and calls the
 * loaded callbacks. A direct load destroys the old scene before building the new one, whereas a
 * background load is built beside the old scene and held in staged_. Objects in the persistent
 * scene are left alone by both.
 */
#include "platform/core/SceneManager.h"

#include "platform/Log.h"

#include "platform/core/Engine.h"

namespace qb {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(-1, "DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    builders_[buildIndex] = {std::move(name), std::move(builder)};
}

// Returns the lowest index if several scenes share the name, as the map is ordered, and -1 if none
// has it; LoadScene then logs an error for an index that is not registered.
int SceneManager::BuildIndexOf(const std::string& name) const {
    for (auto& [index, entry] : builders_)
        if (entry.name == name) return index;
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    // A second request in the same frame overwrites the first.
    pendingIndex_ = buildIndex;
}

void SceneManager::ReloadScene() {
    if (active_) LoadScene(active_->buildIndex());
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex = buildIndex;
    if (!HasScene(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        // Marked done so that a caller polling the operation does not wait forever.
        op->isDone = true;
        return op;
    }
    // A newer background load replaces an older one that was never activated.
    DiscardStaged();
    if (async_) async_->isDone = true;
    async_ = op;
    return op;
}

// Climbs to the topmost parent first, because ReleaseRoot hands out roots only; the whole tree
// therefore moves along.
void SceneManager::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    while (obj->parent()) obj = obj->parent();
    Scene* from = obj->scene();
    if (from == persistent_.get() || !from) return;
    if (auto owned = from->ReleaseRoot(obj)) persistent_->AdoptRoot(std::move(owned));
}

int SceneManager::AddSceneLoaded(LoadedCallback cb) {
    int id = nextCallbackId_++;
    loaded_[id] = std::move(cb);
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) { loaded_.erase(id); }

// The index must be registered, or at() throws. The previous buildingScene is put back afterwards,
// so a build inside another build leaves the outer one's value intact.
std::unique_ptr<Scene> SceneManager::Build(int buildIndex) {
    auto scene = std::make_unique<Scene>(buildIndex, builders_.at(buildIndex).name);
    Scene* prev = engine_.buildingScene;
    engine_.buildingScene = scene.get();
    builders_.at(buildIndex).builder(*scene);
    engine_.buildingScene = prev;
    return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    if (active_) {
        // active_ is emptied before the objects go, so activeScene() returns null while they are
        // being destroyed.
        auto old = std::move(active_);
        while (!old->roots().empty()) engine_.DestroyImmediate(old->roots().back().get());
    }
    active_ = std::move(scene);
}

void SceneManager::ApplyPending() {
    // A background load is built in the frame after it was asked for, then waits for activation.
    if (async_ && !staged_ && !async_->isDone) {
        auto batch = std::make_shared<AwakeBatch>();
        staged_ = Build(async_->buildIndex);
        engine_.currentBatch = batch->outer;  // keep the batch, awake later
        stagedBatch_ = batch;
        async_->progress = 0.9f;
    }
    int index = -1;
    std::unique_ptr<Scene> next;
    std::shared_ptr<AwakeBatch> batch;
    if (pendingIndex_ >= 0) {
        index = pendingIndex_;
        // Cleared before the build, so a LoadScene made by a builder or callback is kept for the
        // next call.
        pendingIndex_ = -1;
        // A direct load cancels a background load.
        DiscardStaged();
        if (async_) {
            async_->isDone = true;
            async_.reset();
        }
    } else if (async_ && staged_ && async_->allowSceneActivation) {
        // With allowSceneActivation left at its default of true, this happens in the same call
        // that built the scene; otherwise in the first call after it is set.
        next = std::move(staged_);
        batch = std::move(stagedBatch_);
        index = next->buildIndex();
    }
    if (index < 0) return;

    if (!next) {
        Activate(nullptr);
        AwakeBatch b;
        next = Build(index);
        Activate(std::move(next));
        // Flushed after Activate, so activeScene() already gives the new scene.
        b.Flush();
    } else {
        Activate(std::move(next));
        AwakeBatch* saved = engine_.currentBatch;
        engine_.currentBatch = nullptr;
        // This link was noted at build time, perhaps many frames ago, and the batch it names need
        // not exist any more.
        batch->outer = nullptr;
        batch->Flush();
        engine_.currentBatch = saved;
        async_->progress = 1;
        async_->isDone = true;
        async_.reset();
    }
    // Works on a copy so that callbacks may add or remove entries; the count check skips one
    // removed by an earlier callback.
    auto callbacks = loaded_;
    for (auto& [id, cb] : callbacks)
        if (loaded_.count(id) && active_) cb(*active_);
}

void SceneManager::DiscardStaged() {
    if (staged_)
        while (!staged_->roots().empty()) engine_.DestroyImmediate(staged_->roots().front().get());
    staged_.reset();
    stagedBatch_.reset();
}

// The persistent scene is emptied last and stays in place as an empty scene.
void SceneManager::UnloadAll() {
    DiscardStaged();
    if (active_) Activate(nullptr);
    if (persistent_)
        while (!persistent_->roots().empty()) engine_.DestroyImmediate(persistent_->roots().front().get());
}

}  // namespace qb
