// World: object lifecycle, the nine-phase frame and scene switching.
#include "platform/core/world.h"

#include <algorithm>
#include <exception>

#include "platform/core/log.h"

namespace {
World* gCurrent = nullptr;

// Runs one call-back; an exception ends that call-back only, with a log line. The call-back may
// have destroyed its own component, so the name is looked up again afterwards.
template <class F>
void SafeCall(const Component* c, const char* what, F&& f) {
    const ObjectId id = c->Id();
    auto who = [&] {
        const Object* alive = ObjectRegistry::Resolve(id);
        return alive ? "'" + static_cast<const Component*>(alive)->Name() + "'" : std::string("a destroyed object");
    };
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of " + who() + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of " + who() + " threw an unknown exception");
    }
}

// Rounds of destroying a scene's roots while call-backs keep adding new ones; what is left after
// them is discarded without call-backs.
constexpr int kUnloadRounds = 8;
// At most this many physics steps per frame; time beyond them is dropped, not carried over.
constexpr int kMaxPhysicsSteps = 64;

bool IsTransform(const Object* target) {
    if (!dynamic_cast<const Transform*>(target)) return false;
    Log::Error("Destroy: a transform cannot be destroyed; destroy its object instead");
    return true;
}

void CollectSubtree(SceneObject* root, std::vector<SceneObject*>& out) {
    out.push_back(root);
    for (Transform* c : root->GetTransform()->Children()) CollectSubtree(c->Owner(), out);
}
}  // namespace

World::World() {
    activeScene_ = std::make_unique<Scene>(-1, "Untitled");
    persistentScene_ = std::make_unique<Scene>(Scene::kPersistentIndex, "Persistent");
    if (!gCurrent) gCurrent = this;
}

World::~World() {
    ++walkDepth_;
    // Destroy every object while the world is still whole, so OnDestroy call-backs can run. They
    // may create objects in either scene; those end too.
    for (int round = 0; round < kUnloadRounds; ++round) {
        if (activeScene_->roots_.empty() && persistentScene_->roots_.empty()) break;
        DestroyRootsOnce(*activeScene_);
        DestroyRootsOnce(*persistentScene_);
    }
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) DiscardRoots(*scene);
    --walkDepth_;
    routines_.StopAll();
    services_.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

World* World::Current() { return gCurrent; }
void World::SetCurrent(World* world) { gCurrent = world; }

// --- objects ------------------------------------------------------------------------------------

SceneObject* World::CreateObject(std::string name, Transform* parent) {
    auto* obj = new SceneObject(this, std::move(name));
    if (parent) {
        if (parent->Owner()->dying_) {
            // It ends with its parent; until then nothing of it runs.
            Log::Warning("'" + obj->Name() + "' was created under '" + parent->Name() + "', which is being destroyed");
            obj->dying_ = true;
            obj->destroyRequested_ = true;
        }
        obj->transform_->parent_ = parent;
        parent->children_.push_back(obj->transform_.get());
        obj->activeInHierarchy_ = parent->Owner()->activeInHierarchy_;
        obj->transform_->Invalidate();
    } else {
        AttachRoot(obj, nullptr);
    }
    return obj;
}

void World::AttachRoot(SceneObject* object, Scene* scene) {
    Scene* target = scene ? scene : activeScene_.get();
    object->scene_ = target;
    target->roots_.push_back(object);
}

void World::DetachRoot(SceneObject* object) {
    if (!object->scene_) return;
    std::erase(object->scene_->roots_, object);
    object->scene_ = nullptr;
}

int World::RootIndexOf(const SceneObject* object) const {
    if (!object->scene_) return 0;
    const auto& roots = object->scene_->roots_;
    auto it = std::find(roots.begin(), roots.end(), object);
    return static_cast<int>(it - roots.begin());
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    SceneObject* root = object->GetTransform()->Root()->Owner();
    if (root != object) Log::Warning("DontDestroyOnLoad: '" + object->Name() + "' is not a root; keeping its root");
    if (root->scene_ == persistentScene_.get()) return;
    DetachRoot(root);
    AttachRoot(root, persistentScene_.get());
}

void World::VisitObjects(const std::function<void(SceneObject*)>& visit) const {
    std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
        visit(o);
        for (Transform* c : o->GetTransform()->Children()) walk(c->Owner());
    };
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()})
        for (SceneObject* r : scene->roots_) walk(r);
}

SceneObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, slash);
        for (Scene* scene : {activeScene_.get(), persistentScene_.get()})
            for (SceneObject* r : scene->roots_)
                if (r->Name() == first && r->ActiveInHierarchy())
                    if (Transform* t = r->GetTransform()->Find(nameOrPath.substr(slash + 1)))
                        if (t->Owner()->ActiveInHierarchy()) return t->Owner();
        return nullptr;
    }
    SceneObject* found = nullptr;
    VisitObjects([&](SceneObject* o) {
        if (!found && o->ActiveInHierarchy() && o->Name() == nameOrPath) found = o;
    });
    return found;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    VisitObjects([&](SceneObject* o) {
        if (!found && o->ActiveInHierarchy() && o->CompareTag(tag)) found = o;
    });
    return found;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    VisitObjects([&](SceneObject* o) {
        if (o->ActiveInHierarchy() && o->CompareTag(tag)) out.push_back(o);
    });
    return out;
}

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    auto pending = std::move(batchedActivations_);
    batchedActivations_.clear();
    ++walkDepth_;
    for (auto& h : pending)
        if (Behaviour* b = h.Get())
            if (b->Owner()->ActiveInHierarchy() && !b->IsDestroyRequested()) ActivateBehaviour(b);
    --walkDepth_;
}

void World::OnComponentAttached(Component* component) {
    auto* b = dynamic_cast<Behaviour*>(component);
    if (!b) return;
    SceneObject* owner = component->Owner();
    if (owner->dying_) {
        // Never registered, so nothing calls it; it is deleted with its object.
        Log::Warning("a component was added to '" + owner->Name() + "' while it is being destroyed; it never runs");
        component->destroyRequested_ = true;
        return;
    }
    b->slot_ = behaviours_.size();
    behaviours_.push_back(b);
    ++behaviourCount_;
    if (!owner->ActiveInHierarchy()) return;
    if (batchDepth_ > 0) {
        batchedActivations_.push_back(Handle<Behaviour>(b));
        return;
    }
    // Awake may destroy the object; the pointer AddComponent returns stays good for its caller.
    ++walkDepth_;
    ActivateBehaviour(b);
    --walkDepth_;
}

void World::ActivateBehaviour(Behaviour* b) {
    Handle<Behaviour> h(b);
    if (!b->awoken_) {
        b->awoken_ = true;
        SafeCall(b, "Awake", [&] { b->Awake(); });
        if (!h || !b->Owner()->ActiveInHierarchy()) return;
    }
    if (b->enabled_ && !b->enabledCalled_) {
        b->enabledCalled_ = true;
        SafeCall(b, "OnEnable", [&] { b->OnEnable(); });
        if (!h) return;
    }
    QueueStart(b);
}

void World::QueueStart(Behaviour* b) {
    if (b->started_ || b->startQueued_ || !b->enabled_) return;
    b->startQueued_ = true;
    pendingStarts_.push_back(Handle<Behaviour>(b));
}

void World::DeactivateBehaviour(Behaviour* b) {
    routines_.StopAllOwnedBy(b);
    if (b->enabledCalled_) {
        b->enabledCalled_ = false;
        SafeCall(b, "OnDisable", [&] { b->OnDisable(); });
    }
}

void World::OnActiveChanged(SceneObject* object, bool nowActive) {
    ++walkDepth_;
    auto& comps = object->components_;
    // A call-back that flips the object back ends this walk: the flip has already brought the
    // remaining components to the final state.
    for (size_t i = 0; i < comps.size() && object->activeInHierarchy_ == nowActive; ++i) {
        auto* b = dynamic_cast<Behaviour*>(comps[i].get());
        if (!b || b->IsDestroyRequested()) continue;
        if (nowActive) {
            if (batchDepth_ > 0) batchedActivations_.push_back(Handle<Behaviour>(b));
            else ActivateBehaviour(b);
        } else {
            DeactivateBehaviour(b);
        }
    }
    --walkDepth_;
}

void World::OnBehaviourEnabledChanged(Behaviour* b) {
    if (!b->Owner()->ActiveInHierarchy() || !b->awoken_ || b->Owner()->dying_) return;
    ++walkDepth_;
    if (b->enabled_) {
        if (!b->enabledCalled_) {
            b->enabledCalled_ = true;
            SafeCall(b, "OnEnable", [&] { b->OnEnable(); });
        }
        QueueStart(b);
    } else if (b->enabledCalled_) {
        b->enabledCalled_ = false;
        SafeCall(b, "OnDisable", [&] { b->OnDisable(); });
    }
    --walkDepth_;
}

void World::Destroy(Object* target, float delaySeconds) {
    if (!target) return;
    if (auto* obj = dynamic_cast<SceneObject*>(target)) {
        if (obj->destroyRequested_ && delaySeconds <= 0) return;
        if (delaySeconds <= 0) obj->destroyRequested_ = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (IsTransform(c)) return;
        if (delaySeconds <= 0) c->destroyRequested_ = true;
    }
    pendingDestroys_.push_back({target->Id(), time_.time + std::max(0.0f, delaySeconds)});
}

void World::DestroyImmediate(Object* target) {
    if (!target || IsTransform(target)) return;
    if (walkDepth_ > 0) {
        Log::Warning("DestroyImmediate inside a hierarchy walk; use Destroy (deferred) there");
        Destroy(target);
        return;
    }
    if (auto* obj = dynamic_cast<SceneObject*>(target)) DestroyObjectNow(obj);
    else if (auto* c = dynamic_cast<Component*>(target)) DestroyComponentNow(c);
}

void World::DestroyObjectNow(SceneObject* object) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    object->destroyRequested_ = true;
    // Nothing is deleted while call-backs run (DestroyImmediate defers), so the raw pointers of
    // the subtree stay good until the end of this function.
    ++walkDepth_;
    // Owners take back pooled or borrowed children before anything ends; what they take out of
    // the subtree lives on untouched.
    for (SceneObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get()))
                SafeCall(b, "ReleaseBorrowedChildren", [&] { b->ReleaseBorrowedChildren(); });
    subtree.clear();
    CollectSubtree(object, subtree);
    // From here on the subtree is fixed: it cannot be re-parented, and what is added to it never runs.
    for (SceneObject* o : subtree) {
        o->destroyRequested_ = true;
        o->dying_ = true;
        for (auto& c : o->components_) c->destroyRequested_ = true;
    }
    for (SceneObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) DeactivateBehaviour(b);
    // Children end before their parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        auto& comps = (*it)->components_;
        for (size_t i = 0; i < comps.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(comps[i].get()); b && b->slot_ != SIZE_MAX) {
                routines_.StopAllOwnedBy(b);
                if (b->awoken_) SafeCall(b, "OnDestroy", [&] { b->OnDestroy(); });
                routines_.StopAllOwnedBy(b);
                UnregisterBehaviour(b);
            }
    }
    --walkDepth_;
    DeleteObject(object);
}

void World::DeleteObject(SceneObject* object) {
    Transform* t = object->GetTransform();
    if (Transform* parent = t->Parent()) {
        std::erase(parent->children_, t);
        t->parent_ = nullptr;
    } else {
        DetachRoot(object);
    }
    delete object;
}

void World::DestroyRootsOnce(Scene& scene) {
    std::vector<Handle<SceneObject>> roots(scene.roots_.begin(), scene.roots_.end());
    for (auto& h : roots) {
        SceneObject* r = h.Get();
        // Call-backs may have moved it under another object or into another scene meanwhile.
        if (r && r->scene_ == &scene && !r->GetTransform()->Parent()) DestroyObjectNow(r);
    }
}

void World::DiscardRoots(Scene& scene) {
    if (scene.roots_.empty()) return;
    Log::Error("scene '" + scene.Name() + "': OnDestroy call-backs kept creating objects; the rest are discarded");
    while (!scene.roots_.empty()) {
        SceneObject* root = scene.roots_.back();
        std::vector<SceneObject*> subtree;
        CollectSubtree(root, subtree);
        for (SceneObject* o : subtree) {
            o->dying_ = true;
            for (auto& c : o->components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                    routines_.StopAllOwnedBy(b);
                    UnregisterBehaviour(b);
                }
        }
        DeleteObject(root);
    }
}

void World::DestroyComponentNow(Component* component) {
    SceneObject* owner = component->Owner();
    if (!owner) return;
    component->destroyRequested_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        // The owner cannot be deleted while these run (DestroyImmediate defers).
        ++walkDepth_;
        DeactivateBehaviour(b);
        if (b->awoken_) SafeCall(b, "OnDestroy", [&] { b->OnDestroy(); });
        routines_.StopAllOwnedBy(b);
        UnregisterBehaviour(b);
        --walkDepth_;
    }
    std::erase_if(owner->components_,
                  [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
}

void World::UnregisterBehaviour(Behaviour* b) {
    if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) {
        behaviours_[b->slot_] = nullptr;
        behavioursHaveHoles_ = true;
        --behaviourCount_;
    }
    b->slot_ = SIZE_MAX;
}

void World::CompactBehaviours() {
    if (!behavioursHaveHoles_) return;
    behavioursHaveHoles_ = false;
    size_t out = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        if (Behaviour* b = behaviours_[i]) {
            b->slot_ = out;
            behaviours_[out++] = b;
        }
    }
    behaviours_.resize(out);
}

void World::FlushDestroys() {
    // Destroys requested by OnDestroy call-backs run in the same pass.
    for (size_t guard = 0; guard < 64 && !pendingDestroys_.empty(); ++guard) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroys_) (p.atTime <= time_.time ? due : later).push_back(p);
        pendingDestroys_ = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            Object* target = ObjectRegistry::Resolve(p.target);
            if (!target) continue;
            if (auto* obj = dynamic_cast<SceneObject*>(target)) DestroyObjectNow(obj);
            else if (auto* c = dynamic_cast<Component*>(target)) DestroyComponentNow(c);
        }
    }
}

// --- frame --------------------------------------------------------------------------------------

template <class F>
void World::ForEachService(F&& hook) {
    // By index: a hook may add a service, which joins from the next hook on.
    for (size_t i = 0; i < services_.size(); ++i) hook(*services_[i]);
}

void World::AdvanceClocks(float frameSeconds, double realSeconds) {
    if (!(frameSeconds >= 0)) frameSeconds = 0;
    float unscaled = std::min(frameSeconds, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.unscaledTime += unscaled;
    time_.time += time_.deltaTime;
    time_.realtime += std::max(0.0, realSeconds);
    time_.smoothDeltaTime = time_.frameCount == 0
                                ? time_.deltaTime
                                : time_.smoothDeltaTime + 0.2f * (time_.deltaTime - time_.smoothDeltaTime);
    ++time_.frameCount;
}

void World::Step(float frameSeconds, double realSeconds) {
    // 1. Clocks.
    AdvanceClocks(frameSeconds, realSeconds);
    // 2. Platform events and work posted from other threads.
    ForEachService([&](EngineService& s) { s.OnPlatformEvents(*this); });
    RunPosted();
    // 3. Physics steps.
    if (time_.timeScale > 0 && time_.fixedDeltaTime > 0) {
        fixedAccumulator_ += time_.deltaTime;
        int steps = 0;
        while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime && steps < kMaxPhysicsSteps) {
            fixedAccumulator_ -= time_.fixedDeltaTime;
            ++steps;
            RunFixedStep();
        }
        // Carrying the rest over would make every later frame run the maximum too.
        if (steps == kMaxPhysicsSteps) fixedAccumulator_ = 0;
    }
    // 4. First-frame and per-frame call-backs.
    ForEachService([&](EngineService& s) { s.OnBeforeUpdate(*this); });
    RunPendingStarts();
    RunUpdate();
    // 5. Pointer and touch dispatch.
    ForEachService([&](EngineService& s) { s.OnPointerDispatch(*this); });
    // 6. Routines.
    routines_.ResumeFrame();
    // 7. Animation, then the late call-backs.
    ForEachService([&](EngineService& s) { s.OnAnimate(*this); });
    RunLateUpdate();
    ForEachService([&](EngineService& s) { s.OnAfterLateUpdate(*this); });
    // 8. Rendering.
    ForEachService([&](EngineService& s) { s.OnRender(*this); });
    // 9. End of frame.
    FlushDestroys();
    ApplySceneSwitch();
    CompactBehaviours();
    ForEachService([&](EngineService& s) { s.OnFrameEnd(*this); });
}

float World::FixedStepProgress() const {
    if (!(time_.fixedDeltaTime > 0)) return 1.0f;
    return static_cast<float>(std::clamp(fixedAccumulator_ / time_.fixedDeltaTime, 0.0, 1.0));
}

void World::RunPendingStarts() {
    if (pendingStarts_.empty()) return;
    auto pending = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& h : pending) {
        Behaviour* b = h.Get();
        if (!b) continue;
        b->startQueued_ = false;
        // An object whose destruction is pending never gets its first frame.
        if (b->started_ || !b->enabled_ || !b->Owner()->ActiveInHierarchy() || b->IsDestroyRequested() ||
            b->Owner()->IsDestroyRequested())
            continue;
        b->started_ = true;
        SafeCall(b, "Start", [&] { b->Start(); });
    }
}

void World::RunFixedStep() {
    RunPendingStarts();
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->started_ || !b->enabled_ || !b->Owner()->activeInHierarchy_) continue;
        SafeCall(b, "FixedUpdate", [&] { b->FixedUpdate(); });
    }
    ForEachService([&](EngineService& s) { s.OnPhysicsStep(*this, time_.fixedDeltaTime); });
    routines_.ResumePhysics();
    time_.inFixedStep = false;
}

void World::RunUpdate() {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->started_ || !b->enabled_ || !b->Owner()->activeInHierarchy_) continue;
        SafeCall(b, "Update", [&] { b->Update(); });
    }
}

void World::RunLateUpdate() {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->started_ || !b->enabled_ || !b->Owner()->activeInHierarchy_) continue;
        SafeCall(b, "LateUpdate", [&] { b->LateUpdate(); });
    }
}

void World::PostToMainThread(std::function<void()> work) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(work));
}

void World::RunPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(postedMutex_);
        work.swap(posted_);
    }
    for (auto& w : work) {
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
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->awoken_)
            SafeCall(b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
}

void World::RequestQuit() { quitRequested_ = true; }

void World::DeliverQuit() {
    if (quitDelivered_) return;
    quitDelivered_ = true;
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->awoken_)
            SafeCall(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
}

EngineService* World::AddService(std::unique_ptr<EngineService> service) {
    services_.push_back(std::move(service));
    return services_.back().get();
}

// --- scenes -------------------------------------------------------------------------------------

void World::SetSceneSource(std::unique_ptr<SceneSource> source) { sceneSource_ = std::move(source); }

void World::LoadScene(int buildIndex) {
    if (!sceneSource_ || buildIndex < 0 || buildIndex >= sceneSource_->SceneCount()) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex) + "; the current scene stays");
        return;
    }
    pendingSceneIndex_ = buildIndex;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    if (!sceneSource_ || buildIndex < 0 || buildIndex >= sceneSource_->SceneCount()) {
        Log::Error("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex) +
                   "; the current scene stays");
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
        op.progress_ = 0.9f;
        return;  // activation at the earliest on a later frame
    }
    if (!op.allowActivation_) return;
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

void Destroy(Object* target, float delaySeconds) {
    if (World* w = World::Current()) w->Destroy(target, delaySeconds);
}
void DestroyImmediate(Object* target) {
    if (World* w = World::Current()) w->DestroyImmediate(target);
}
void DontDestroyOnLoad(SceneObject* object) {
    if (World* w = World::Current()) w->DontDestroyOnLoad(object);
}
