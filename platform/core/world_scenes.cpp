// World: scene switching: synchronous and asynchronous loads, applied at the end of a frame.
#include "platform/core/world.h"

#include "platform/core/log.h"

// Scene changes are requested at one point and carried out at another. LoadScene and
// LoadSceneAsync check the index against the scene source and record a request; ApplySceneSwitch
// acts on it later. A synchronous request is prepared and switched to in one call, an asynchronous
// one is prepared in one call and activated in a later one. SwitchTo then tears down the old scene
// and fills the new one. The requests live in pendingSceneIndex_, where -1 means none, and in
// pendingAsync_.
void World::SetSceneSource(std::unique_ptr<SceneSource> source) { sceneSource_ = std::move(source); }

void World::LoadScene(int buildIndex) {
    if (!sceneSource_ || buildIndex < 0 || buildIndex >= sceneSource_->SceneCount()) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex) + "; the current scene stays");
        return;
    }
    // A second call before the switch overwrites this value, so the last valid index wins.
    pendingSceneIndex_ = buildIndex;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    if (!sceneSource_ || buildIndex < 0 || buildIndex >= sceneSource_->SceneCount()) {
        Log::Error("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex) +
                   "; the current scene stays");
        // A refused request comes back already finished, so a caller polling it does not wait
        // forever. An asynchronous load that was already pending is left as it is.
        op->done_ = true;
        op->progress_ = 1;
        return op;
    }
    SupersedeAsync("LoadSceneAsync(" + std::to_string(buildIndex) + ")");
    pendingAsync_ = op;
    return op;
}

void World::SupersedeAsync(const std::string& by) {
    if (!pendingAsync_) return;
    // Whoever waits for it must not wait forever: it ends without activating.
    Log::Warning("LoadSceneAsync(" + std::to_string(pendingAsync_->buildIndex_) + ") was superseded by " + by +
                 "; it will not activate");
    pendingAsync_->prepared_.reset();
    pendingAsync_->done_ = true;
    pendingAsync_->progress_ = 1;
    pendingAsync_.reset();
}

void World::ApplySceneSwitch() {
    if (!sceneSource_) {
        pendingSceneIndex_ = -1;
        SupersedeAsync("the removal of the scene source");
        return;
    }
    if (pendingSceneIndex_ >= 0) {
        int index = pendingSceneIndex_;
        // Cleared before Prepare and SwitchTo: a failed load is not retried, and a LoadScene made
        // from a call-back during the switch survives for the next call.
        pendingSceneIndex_ = -1;
        auto prepared = sceneSource_->Prepare(index);
        if (!prepared) {
            // A pending asynchronous load goes on.
            Log::Error("LoadScene: scene " + std::to_string(index) + " could not be read; the current scene stays");
            return;
        }
        SupersedeAsync("LoadScene(" + std::to_string(index) + ")");
        SwitchTo(index, std::move(prepared));
        return;
    }
    if (!pendingAsync_) return;
    AsyncOperation& op = *pendingAsync_;
    if (!op.prepared_) {
        op.prepared_ = sceneSource_->Prepare(op.buildIndex_);
        if (!op.prepared_) {
            Log::Error("LoadSceneAsync: scene " + std::to_string(op.buildIndex_) +
                       " could not be read; the current scene stays");
            op.done_ = true;
            op.progress_ = 1;
            pendingAsync_.reset();
            return;
        }
        // 0.9 means prepared but not active; the operation can stay here as long as
        // allowActivation_ is false.
        op.progress_ = 0.9f;
        return;  // activation at the earliest on a later frame
    }
    if (!op.allowActivation_) return;
    // `op` refers into the shared object, so this copy keeps it alive after the reset below, even
    // when the caller has dropped its own pointer. Resetting before SwitchTo lets call-backs
    // register a new asynchronous load.
    auto keep = pendingAsync_;
    pendingAsync_.reset();
    SwitchTo(op.buildIndex_, std::move(op.prepared_));
    op.progress_ = 1;
    op.done_ = true;
}

void World::SwitchTo(int buildIndex, std::unique_ptr<PreparedScene> prepared) {
    ForEachService([&](EngineService& s) { s.OnSceneUnloading(*this, *activeScene_); });
    // Objects that OnDestroy call-backs create meanwhile land in the old scene and end with it.
    for (int round = 0; round < kUnloadRounds && !activeScene_->roots_.empty(); ++round) {
        if (round == 1)
            Log::Warning("objects were created while scene '" + activeScene_->Name() +
                         "' was unloading; they are destroyed too");
        DestroyRootsOnce(*activeScene_);
    }
    DiscardRoots(*activeScene_);
    FlushDestroys();
    activeScene_ = std::make_unique<Scene>(buildIndex, sceneSource_->SceneName(buildIndex));
    time_.sceneLoadTime = time_.time;
    BeginBatch();
    sceneSource_->Instantiate(*this, *prepared, *activeScene_);
    EndBatch();
    ForEachService([&](EngineService& s) { s.OnSceneLoaded(*this, *activeScene_); });
}
