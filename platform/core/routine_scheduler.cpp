// Routine scheduler: resumes coroutines whose waits have finished and removes the ended ones.
#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/time_state.h"

namespace routine_detail {
// Each of these three helpers reads 0 when the promise has no scheduler. An awaitable calls them
// as it suspends, so a wait is measured from that moment.
double ScaledNow(RoutineScheduler* s) { return s ? s->Time().time : 0.0; }
double RealNow(RoutineScheduler* s) { return s ? s->Time().realtime : 0.0; }
int64_t FrameNow(RoutineScheduler* s) { return s ? s->Time().frameCount : 0; }
}  // namespace routine_detail

// The rethrow sorts the exception by type for the log. Nothing leaves this function, so the
// coroutine goes on to its final suspend point, resume() returns normally, and Resume then sees
// done() and removes the routine.
void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

// Being a non-template, this overload wins over the generic one for an rvalue Routine, and moves
// the coroutine into the awaiter, which starts it on suspension.
RoutineChildWait Routine::promise_type::await_transform(Routine&& child) {
    return RoutineChildWait{std::move(child), {}};
}

// Start runs the child at once to its first wait. If the child already ends there, its id has left
// byId_, and the parent is ready in the next ResumeFrame. Without a scheduler the handle has id 0,
// which is never issued, so it also counts as ended.
void RoutineChildWait::await_suspend(Routine::CoHandle self) {
    auto& p = self.promise();
    // The child runs under no owner of its own: it ends with its parent through the wait link,
    // and is stopped when the scheduler kills the parent (see Kill).
    started = p.scheduler ? p.scheduler->Start(nullptr, std::move(child), {}) : RoutineHandle{};
    p.wait = RoutineWait::Routine;
    p.awaited = started;
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
    Compact();
}

// Returns an empty handle for an invalid routine. A routine without any wait has already ended
// when Start returns, and its handle then reads as not running.
RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine, std::string name) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->co = routine.Release();
    entry->co.promise().scheduler = this;
    entry->owner = owner ? owner->Id() : ObjectId{};
    // The owner's flag changes only on the step from 0 to 1 live routines, and Kill clears it on
    // the step back to 0.
    if (owner && owner->liveRoutines_++ == 0) owner->SetState(Component::kOwnsRoutines, true);
    entry->name = std::move(name);
    Entry* e = entry.get();
    byId_[e->id] = e;
    // The entry is registered before its first resume so that the body can find and stop itself by
    // handle or name. The vector holds pointers, so `e` stays valid when nested starts make it
    // grow.
    routines_.push_back(std::move(entry));
    RoutineHandle handle{e->id};
    Resume(*e);
    return handle;
}

void RoutineScheduler::Resume(Entry& e) {
    if (e.dead) return;
    e.running = true;
    // Clearing the old wait means that Kill does not follow a link to a child that has already
    // been waited for.
    e.co.promise().wait = RoutineWait::None;
    ++resumeDepth_;
    e.co.resume();
    --resumeDepth_;
    e.running = false;
    // The final suspend keeps a finished frame alive, so it must be destroyed here. A stop
    // requested while the body ran is carried out here too.
    if (e.co.done() || e.stopRequested) Kill(e);
}

// Destroys the coroutine frame and unlinks the entry, but leaves the dead entry in routines_ so
// that loops by index stay valid until Compact. A running routine is only marked, because its
// frame cannot be destroyed while it executes.
void RoutineScheduler::Kill(Entry& e) {
    if (e.dead) return;
    if (e.running) {
        e.stopRequested = true;
        return;
    }
    // Set before the frame is destroyed: destructors of the routine's locals may call Stop on it
    // again, and that call then returns at once.
    e.dead = true;
    if (e.owner)
        if (auto* owner = static_cast<Behaviour*>(ObjectRegistry::Resolve(e.owner)); owner && owner->liveRoutines_ > 0)
            if (--owner->liveRoutines_ == 0) owner->SetState(Component::kOwnsRoutines, false);
    // The promise lives inside the frame, so the child link must be read before destroy().
    RoutineHandle child = e.co.promise().wait == RoutineWait::Routine ? e.co.promise().awaited : RoutineHandle{};
    e.co.destroy();
    e.co = {};
    byId_.erase(e.id);
    needsCompact_ = true;
    // A nested routine started by co_await of a Routine has no owner: it ends with its parent.
    if (child) {
        auto it = byId_.find(child.id);
        if (it != byId_.end() && !it->second->owner) Kill(*it->second);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = byId_.find(handle.id);
    if (it != byId_.end()) Kill(*it->second);
}

void RoutineScheduler::StopNamed(const Behaviour* owner, const std::string& name) {
    ObjectId id = owner ? owner->Id() : ObjectId{};
    for (auto& e : routines_)
        if (!e->dead && e->owner == id && e->name == name) Kill(*e);
}

void RoutineScheduler::StopNamedPrefix(const Behaviour* owner, const std::string& prefix) {
    ObjectId id = owner ? owner->Id() : ObjectId{};
    for (auto& e : routines_)
        if (!e->dead && e->owner == id && e->name.starts_with(prefix)) Kill(*e);
}

void RoutineScheduler::StopAllOwnedBy(const Behaviour* owner) {
    // Most behaviours own no routine: they are passed by without a scan.
    if (!owner || owner->liveRoutines_ == 0) return;
    ObjectId id = owner->Id();
    // The size is read again on each step, since destroying a frame runs destructors that may add
    // routines.
    for (size_t i = 0; i < routines_.size(); ++i) {
        Entry& e = *routines_[i];
        if (!e.dead && e.owner == id) Kill(e);
    }
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < routines_.size(); ++i) Kill(*routines_[i]);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto it = byId_.find(handle.id);
    // A routine with a pending stop already reads as not running, although its frame still exists.
    return it != byId_.end() && !it->second->stopRequested;
}

bool RoutineScheduler::IsNamedRunning(const Behaviour* owner, const std::string& name) const {
    ObjectId id = owner ? owner->Id() : ObjectId{};
    for (auto& e : routines_)
        if (!e->dead && !e->stopRequested && e->owner == id && e->name == name) return true;
    return false;
}

bool RoutineScheduler::Ready(const Entry& e) const {
    const auto& p = e.co.promise();
    switch (p.wait) {
        case RoutineWait::None:
            return true;
        case RoutineWait::NextFrame:
            return time_.frameCount > p.waitFrame;
        case RoutineWait::ScaledSeconds:
            // Both tests must hold. WaitSeconds(0.5) begun at time 2.0 in frame 10 resumes in the
            // first pass from frame 11 on with time at least 2.5; a wait of 0 seconds still lasts
            // until the next frame.
            return time_.frameCount > p.waitFrame && time_.time >= p.waitUntil;
        case RoutineWait::RealSeconds:
            return time_.frameCount > p.waitFrame && time_.realtime >= p.waitUntil;
        case RoutineWait::PhysicsStep:
            return false;
        case RoutineWait::Condition: {
            bool value = false;
            try {
                value = p.condition && p.condition();
            } catch (...) {
                Log::Error("routine wait condition threw; treating it as met");
                // Counting as ready keeps a throwing condition from holding the routine forever
                // and logging on each pass.
                return true;
            }
            return value == p.conditionWanted;
        }
        case RoutineWait::Routine:
            // Kill erases the id, so a missing id means the routine has ended, whether it finished
            // or was stopped.
            return byId_.find(p.awaited.id) == byId_.end();
    }
    return true;
}

bool RoutineScheduler::OwnerGone(Entry& e) {
    if (!e.owner || ObjectRegistry::Resolve(e.owner)) return false;
    // Owners stop their routines as they end; this one slipped through.
    Log::Error("a routine outlived the behaviour that owned it; stopped");
    Kill(e);
    return true;
}

void RoutineScheduler::ResumeFrame() {
    // Routines started during this pass already ran to their first wait; skip them.
    size_t count = routines_.size();
    // Goes in start order. A child started by co_await stands behind its parent, so when it ends
    // in this pass the parent, already checked, resumes in the next one.
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *routines_[i];
        if (e.dead || e.co.promise().wait == RoutineWait::PhysicsStep || OwnerGone(e)) continue;
        // A wait condition may stop this very routine (by destroying its owner, say): the
        // routine counts as running meanwhile, so that its frame outlives the condition.
        e.running = true;
        bool ready = Ready(e);
        e.running = false;
        if (e.stopRequested) Kill(e);
        else if (ready) Resume(e);
    }
    // Inside a nested call an outer Resume still holds a reference to its entry, so dead entries
    // are erased only at depth 0.
    if (resumeDepth_ == 0) Compact();
}

void RoutineScheduler::ResumePhysics() {
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *routines_[i];
        if (!e.dead && e.co.promise().wait == RoutineWait::PhysicsStep && !OwnerGone(e)) Resume(e);
    }
    if (resumeDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase_if(routines_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}
