// MainThreadDispatcher: queues, the kept instance and the three runs.
#include "sdk/tools/main_thread_dispatcher.h"

#include <exception>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "sdk/core/persistent_instance.h"

namespace VkSDK::Tools {

namespace {
// Shared by Instance, Exists, Awake and executeCoroutine. Being a handle, it can tell when the
// dispatcher has been destroyed.
Handle<MainThreadDispatcher>& Kept() {
    static Handle<MainThreadDispatcher> instance;
    return instance;
}
}  // namespace

// A function-local static is initialised once even when several threads arrive together, so any
// thread may make the first call. The queue does not belong to a dispatcher: actions queued before
// one exists wait for it.
MainThreadDispatcher::Queue& MainThreadDispatcher::actionQueuesUpdateFunc() {
    static Queue queue;
    return queue;
}
MainThreadDispatcher::Queue& MainThreadDispatcher::actionQueuesLateUpdateFunc() {
    static Queue queue;
    return queue;
}
MainThreadDispatcher::Queue& MainThreadDispatcher::actionQueuesFixedUpdateFunc() {
    static Queue queue;
    return queue;
}

MainThreadDispatcher* MainThreadDispatcher::Instance() { return PersistentInstance(Kept(), "MainThreadExecuter"); }

bool MainThreadDispatcher::Exists() { return Kept().IsAlive(); }

void MainThreadDispatcher::Awake() {
    // A further dispatcher does not displace the kept one, though its own steps would still drain
    // the same shared queues.
    if (!Kept()) Kept() = Handle<MainThreadDispatcher>(this);
}

void MainThreadDispatcher::Enqueue(Queue& queue, Action action, const char* operation) {
    if (!action) {
        Log::Error(std::string("MainThreadDispatcher: ") + operation +
                   ": the argument 'action' is null; nothing queued");
        return;
    }
    std::lock_guard lock(queue.lock);
    queue.actions.push_back(std::move(action));
    // Changed under the lock so that flag and list agree; the release store pairs with the acquire
    // load in Run.
    queue.nothingQueued.store(false, std::memory_order_release);
}

void MainThreadDispatcher::executeInUpdate(Action action) {
    Enqueue(actionQueuesUpdateFunc(), std::move(action), "executeInUpdate");
}
void MainThreadDispatcher::executeInLateUpdate(Action action) {
    Enqueue(actionQueuesLateUpdateFunc(), std::move(action), "executeInLateUpdate");
}
void MainThreadDispatcher::executeInFixedUpdate(Action action) {
    Enqueue(actionQueuesFixedUpdateFunc(), std::move(action), "executeInFixedUpdate");
}

void MainThreadDispatcher::executeCoroutine(Routine routine) {
    if (!Exists() || !routine.Valid()) return;
    // std::function needs a copyable callable, so the routine is held through a shared pointer and
    // moved out when the action runs.
    auto held = std::make_shared<Routine>(std::move(routine));
    executeInUpdate([held] {
        // Looked up again at run time, because the dispatcher seen when queueing may be gone by
        // then.
        if (MainThreadDispatcher* d = Kept().Get()) d->StartRoutine(std::move(*held));
    });
}

void MainThreadDispatcher::ResetProcessState() {
    // Empties the queues only; a batch that Run has already taken out still finishes, and the kept
    // dispatcher stays.
    for (Queue* q : {&actionQueuesUpdateFunc(), &actionQueuesLateUpdateFunc(), &actionQueuesFixedUpdateFunc()}) {
        std::lock_guard lock(q->lock);
        q->actions.clear();
        q->nothingQueued.store(true, std::memory_order_release);
    }
}

// Drains one queue in two stages: move the actions out under the lock, then run them without it.
// If A, B and C are queued and B queues D, the batch stays A, B, C, while D enters the shared list
// and waits for this queue's next step.
void MainThreadDispatcher::Run(Queue& queue, std::vector<Action> MainThreadDispatcher::*copy) {
    // Spares idle steps the lock. An action queued just after this test is picked up at the next
    // step.
    if (queue.nothingQueued.load(std::memory_order_acquire)) return;
    // The batch leaves the member while it runs, so an action may even destroy this object.
    std::vector<Action> batch = std::move(this->*copy);
    batch.clear();
    {
        std::lock_guard lock(queue.lock);
        // Moved one by one, not by swapping the vectors, so both lists keep their capacity for
        // later steps.
        for (auto& a : queue.actions) batch.push_back(std::move(a));
        queue.actions.clear();
        queue.nothingQueued.store(true, std::memory_order_release);
    }
    // Taken before any action runs, since `this` may be gone afterwards.
    Handle<MainThreadDispatcher> self(this);
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("MainThreadDispatcher: an action threw: ") + e.what());
        } catch (...) {
            Log::Error("MainThreadDispatcher: an action threw an unknown exception");
        }
    }
    // Destroys the actions and whatever they captured before asking whether this object is still
    // alive; only the emptied storage goes back to the member.
    batch.clear();
    if (MainThreadDispatcher* alive = self.Get()) alive->*copy = std::move(batch);
}

void MainThreadDispatcher::Update() {
    Run(actionQueuesUpdateFunc(), &MainThreadDispatcher::actionCopiedQueueUpdateFunc_);
}
void MainThreadDispatcher::LateUpdate() {
    Run(actionQueuesLateUpdateFunc(), &MainThreadDispatcher::actionCopiedQueueLateUpdateFunc_);
}
void MainThreadDispatcher::FixedUpdate() {
    Run(actionQueuesFixedUpdateFunc(), &MainThreadDispatcher::actionCopiedQueueFixedUpdateFunc_);
}

}  // namespace VkSDK::Tools
