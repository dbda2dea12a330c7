// World: construction and teardown, the current world, services, work posted from other
// threads, and the application's pause and quit.
#include "platform/core/world.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/core/safe_call.h"

namespace {
World* gCurrent = nullptr;
}  // namespace

World::World() {
    activeScene_ = std::make_unique<Scene>(-1, "Untitled");
    persistentScene_ = std::make_unique<Scene>(Scene::kPersistentIndex, "Persistent");
    // The first world made becomes current by itself; a later one needs SetCurrent while that one
    // lives.
    if (!gCurrent) gCurrent = this;
}

World::~World() {
    ++walkDepth_;
    // Destroy every object while the world is still whole, so OnDestroy call-backs can run. They
    // may create objects in either scene; those end too.
    for (int round = 0; round < kUnloadRounds; ++round) {
        // Usually ends after one round; another runs only if call-backs left new roots in either
        // scene.
        if (activeScene_->roots_.empty() && persistentScene_->roots_.empty()) break;
        DestroyRootsOnce(*activeScene_);
        DestroyRootsOnce(*persistentScene_);
    }
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) DiscardRoots(*scene);
    --walkDepth_;
    routines_.StopAll();
    // The cache holds raw pointers into services_, so it goes first. Services outlive the objects,
    // which lets OnDestroy still reach them.
    serviceCache_.clear();
    services_.clear();
    // Cleared last, so the static facades keep working during the teardown above; another world
    // that is current stays so.
    if (gCurrent == this) gCurrent = nullptr;
}

World* World::Current() { return gCurrent; }
void World::SetCurrent(World* world) { gCurrent = world; }

void World::PostToMainThread(std::function<void()> work) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(work));
}

void World::RunPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(postedMutex_);
        // Swapping under the lock and running outside it lets work post more work without
        // deadlocking on the mutex; the new items wait for the next call.
        work.swap(posted_);
    }
    for (auto& w : work) {
        // Caught per item, so one failure does not drop the work queued behind it.
        try {
            w();
        } catch (const std::exception& e) {
            Log::Error(std::string("posted work threw: ") + e.what());
        } catch (...) {
            Log::Error("posted work threw an unknown exception");
        }
    }
}

void World::SetApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    // The count is taken first: behaviours appended by a call-back are not told, and indexing
    // survives the vector reallocating.
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->Has(Component::kAwoken))
            SafeCall(b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
}

void World::RequestQuit() { quitRequested_ = true; }

void World::DeliverQuit() {
    if (quitDelivered_) return;
    // Set before the call-backs, so a nested call returns at once.
    quitDelivered_ = true;
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->Has(Component::kAwoken))
            SafeCall(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
}

size_t World::NextServiceSlot() {
    // Slots are shared by all worlds: the third service type asked for gets slot 2, and a world's
    // cache grows to 3 entries to hold it.
    static size_t next = 0;
    return next++;
}

EngineService* World::AddService(std::unique_ptr<EngineService> service) {
    // Failed lookups are cached as null too, so they must be forgotten for the new service to be
    // found.
    serviceCache_.clear();
    services_.push_back(std::move(service));
    return services_.back().get();
}

void Destroy(Object* target, float delaySeconds) {
    if (World* w = World::Current()) w->Destroy(target, delaySeconds);
}
void DestroyImmediate(Object* target) {
    if (World* w = World::Current()) w->DestroyImmediate(target);
}
void DontDestroyOnLoad(SceneObject* object) {
    if (World* w = World::Current()) w->DontDestroyOnLoad(object);
}
