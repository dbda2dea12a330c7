// MainThreadDispatcher: carries work from any thread onto the main thread (namespace
// VkSDK::Tools). Three process-wide queues, each with its own lock, are run by the one
// dispatcher component in its per-frame, late and physics-step call-backs. Queueing is the
// only thing other threads may do; everything else here is main-thread only. An action never
// runs under a lock, so it may queue again (it then runs at the next step, never in the same
// batch). An action that throws is logged and the rest of its batch still runs.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/behaviour.h"

namespace VkSDK::Tools {

class MainThreadDispatcher : public Behaviour {
public:
    using Action = std::function<void()>;

    // The dispatcher: the kept one, else the first found in the loaded scenes, else a new object
    // "MainThreadExecuter" kept across scene loads. nullptr only without a current world.
    static MainThreadDispatcher* Instance();
    // True once a dispatcher exists (Instance does not create one for this question).
    static bool Exists();

    // Thread-safe. An empty action is refused with an error line and queues nothing.
    static void executeInUpdate(Action action);
    static void executeInLateUpdate(Action action);
    static void executeInFixedUpdate(Action action);
    // Queues the start of `routine` on the dispatcher's object at the next frame step; when no
    // dispatcher exists yet the routine is dropped (this does not create one). Main thread.
    static void executeCoroutine(Routine routine);

    // Drops every queued action (tests).
    static void ResetProcessState();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    struct Queue {
        std::mutex lock;
        std::vector<Action> actions;
        std::atomic<bool> nothingQueued{true};
    };
    static Queue& actionQueuesUpdateFunc();
    static Queue& actionQueuesLateUpdateFunc();
    static Queue& actionQueuesFixedUpdateFunc();
    static void Enqueue(Queue& queue, Action action, const char* operation);
    // Runs one queue's batch through `copy`, a list reused between steps.
    void Run(Queue& queue, std::vector<Action> MainThreadDispatcher::*copy);

    std::vector<Action> actionCopiedQueueUpdateFunc_;
    std::vector<Action> actionCopiedQueueLateUpdateFunc_;
    std::vector<Action> actionCopiedQueueFixedUpdateFunc_;
};

}  // namespace VkSDK::Tools
