// World: the running game's object space and frame loop. It owns the scenes (the active one and
// the persistent one), every scene object, the clocks, the routine scheduler and the plugged-in
// services. One world is current at a time (World::Current), which the static facades (Time,
// SceneManager, Destroy, ...) use; app/ and the test harness create it and make it current.
// The app loop only ticks it (Tick): a service may hold the game frames (a full-screen ad, the
// game in the background), and then real time goes on while no game frame runs.
// Its members are defined by concept: world.cpp (construction, services, posted work, pause and
// quit), world_objects.cpp (the object lifecycle), world_frame.cpp (the hold and the frame's
// phases) and world_scenes.cpp (scene switching).
// Everything here runs on the main thread except PostToMainThread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine_service.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/time_state.h"

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    static void SetCurrent(World* world);

    // --- objects -------------------------------------------------------------------------------
    // A new active object at the origin, a root of the active scene unless a parent is given.
    SceneObject* CreateObject(std::string name = "Object", Transform* parent = nullptr);
    // Deferred to the end of the frame (or after `delaySeconds` of scaled time). Destroying an
    // object destroys its children; destroying a transform is refused.
    void Destroy(Object* target, float delaySeconds = 0);
    // At once. Inside the call-backs of activation, enabling and destruction (Awake, OnEnable,
    // OnDisable, OnDestroy, ReleaseBorrowedChildren) it falls back to deferred, with a log line,
    // so that no caller up the stack is left holding a deleted object. Either way a target whose
    // first frame has not come yet never gets it.
    void DestroyImmediate(Object* target);
    // Moves the object's root into the persistent scene.
    void DontDestroyOnLoad(SceneObject* object);

    // First active object with this name, or the object at an "a/b/c" path from a root.
    SceneObject* Find(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitObjects([&](SceneObject* o) {
            if (found || (!includeInactive && !o->ActiveInHierarchy())) return;
            found = o->GetComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitObjects([&](SceneObject* o) {
            if (!includeInactive && !o->ActiveInHierarchy()) return;
            for (T* c : o->GetComponents<T>()) out.push_back(c);
        });
        return out;
    }
    // Every object of every scene, parents before children.
    void VisitObjects(const std::function<void(SceneObject*)>& visit) const;

    // While a batch is open, Awake/OnEnable of new components wait until EndBatch, so a loader
    // can set fields and build the whole hierarchy first.
    void BeginBatch();
    void EndBatch();

    // --- frame ---------------------------------------------------------------------------------
    // One turn of the app loop. While some service holds the game frames (HoldsGameFrames),
    // only the real clock advances and every holder runs OnHeldFrame; no game frame runs, so
    // frame count, game time, routines and call-backs all stand still. Otherwise it runs one
    // game frame (Step). Returns whether a game frame ran.
    bool Tick(float frameSeconds, double realSeconds);
    // True while some service holds the game frames.
    bool GameFramesHeld() const;
    // Runs one game frame whatever holds it. frameSeconds is the unscaled frame time (capped at
    // maximumDeltaTime); realSeconds advances the real clock (the headless clock passes the
    // same value).
    void Step(float frameSeconds, double realSeconds);
    TimeState& Time() { return time_; }
    const TimeState& Time() const { return time_; }
    // How far this frame has come from the last physics step towards the next one, 0..1
    // (interpolated bodies are shown that far between their last two step poses).
    float FixedStepProgress() const;
    RoutineScheduler& Routines() { return routines_; }

    // Thread-safe: queues work for the main thread; it runs in the platform-events phase.
    void PostToMainThread(std::function<void()> work);

    // Application pause and quit, delivered to every behaviour.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return paused_; }
    void RequestQuit();
    bool QuitRequested() const { return quitRequested_; }
    void DeliverQuit();

    // --- services ------------------------------------------------------------------------------
    EngineService* AddService(std::unique_ptr<EngineService> service);
    // The first service of type T, or nullptr. The answer is remembered per type until a service
    // is added, so components may ask on every enable. Main thread.
    template <class T>
    T* GetService() const {
        const size_t slot = ServiceSlot<T>();
        if (slot >= serviceCache_.size()) serviceCache_.resize(slot + 1);
        CachedService& cached = serviceCache_[slot];
        if (!cached.known) {
            cached.known = true;
            cached.service = nullptr;
            for (auto& s : services_)
                if (auto* t = dynamic_cast<T*>(s.get())) {
                    cached.service = t;
                    break;
                }
        }
        return static_cast<T*>(cached.service);
    }

    // --- scenes --------------------------------------------------------------------------------
    void SetSceneSource(std::unique_ptr<SceneSource> source);
    SceneSource* GetSceneSource() const { return sceneSource_.get(); }
    // Applied at the end of this frame; an unknown index is logged and the current scene stays.
    // A successful load supersedes a pending asynchronous one, which then reads as done without
    // activating (and says so in the log).
    void LoadScene(int buildIndex);
    // A newer asynchronous load supersedes an older pending one in the same way.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    Scene& ActiveScene() { return *activeScene_; }
    const Scene& ActiveScene() const { return *activeScene_; }
    Scene& PersistentScene() { return *persistentScene_; }
    int SceneCount() const { return sceneSource_ ? sceneSource_->SceneCount() : 0; }

    // --- internals used by objects and transforms ------------------------------------------------
    void AttachRoot(SceneObject* object, Scene* scene);
    void DetachRoot(SceneObject* object);
    int RootIndexOf(const SceneObject* object) const;
    void OnComponentAttached(Component* component);
    // The object has just become active (inactive) in the hierarchy: its behaviours are woken
    // or enabled (disabled). Called by SceneObject's activation walk only.
    void OnActivated(SceneObject* object);
    void OnDeactivated(SceneObject* object);
    void OnBehaviourEnabledChanged(Behaviour* behaviour);
    size_t BehaviourCount() const { return behaviourCount_; }

private:
    // Rounds of destroying a scene's roots while call-backs keep adding new ones; what is left
    // after them is discarded without call-backs.
    static constexpr int kUnloadRounds = 8;

    void ActivateBehaviour(Behaviour* b);
    // One behaviour of an activation (deactivation) walk, in general; false ends the walk.
    [[gnu::noinline]] bool ActivateInWalk(SceneObject* object, Behaviour* b);
    [[gnu::noinline]] bool DeactivateInWalk(SceneObject* object, Behaviour* b);
    // Started, enabled and in an active object: it gets the frame's updates.
    static bool IsRunning(const Behaviour* b) {
        constexpr uint32_t kRunning = Component::kStarted | Component::kEnabled;
        return (b->state_ & kRunning) == kRunning && b->Owner()->activeInHierarchy_;
    }
    void DeactivateBehaviour(Behaviour* b);
    void QueueStart(Behaviour* b);
    void RunPendingStarts();
    void RunFixedStep();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroys();
    void DestroyObjectNow(SceneObject* object);
    void DeleteObject(SceneObject* object);
    // Destroys the roots the scene has now (not those added meanwhile).
    void DestroyRootsOnce(Scene& scene);
    // Deletes whatever is left in the scene without call-backs.
    void DiscardRoots(Scene& scene);
    void DestroyComponentNow(Component* component);
    void SupersedeAsync(const std::string& by);
    void UnregisterBehaviour(Behaviour* b);
    void CompactBehaviours();
    void ApplySceneSwitch();
    void SwitchTo(int buildIndex, std::unique_ptr<PreparedScene> prepared);
    void RunPosted();
    template <class F>
    void ForEachService(F&& hook) {
        // By index: a hook may add a service, which joins from the next hook on.
        for (size_t i = 0; i < services_.size(); ++i) hook(*services_[i]);
    }
    void AdvanceClocks(float frameSeconds, double realSeconds);

    TimeState time_;
    RoutineScheduler routines_{time_};
    std::vector<std::unique_ptr<EngineService>> services_;
    struct CachedService {
        bool known = false;
        EngineService* service = nullptr;
    };
    mutable std::vector<CachedService> serviceCache_;
    static size_t NextServiceSlot();
    template <class T>
    static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }
    std::unique_ptr<SceneSource> sceneSource_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;

    std::vector<Behaviour*> behaviours_;  // creation order; destroyed entries are null until compaction
    size_t behaviourCount_ = 0;
    bool behavioursHaveHoles_ = false;
    std::vector<Handle<Behaviour>> pendingStarts_;
    std::vector<Handle<Behaviour>> batchedActivations_;
    int batchDepth_ = 0;
    int walkDepth_ = 0;

    struct PendingDestroy {
        ObjectId target;
        double atTime;
    };
    std::vector<PendingDestroy> pendingDestroys_;

    int pendingSceneIndex_ = -1;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    double fixedAccumulator_ = 0;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;

    bool paused_ = false;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
};

// Static facades for game code over the current world.
void Destroy(Object* target, float delaySeconds = 0);
void DestroyImmediate(Object* target);
void DontDestroyOnLoad(SceneObject* object);
