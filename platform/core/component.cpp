// Component and Behaviour: accessors and the routine and delayed-call entry points.
#include <exception>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/safe_call.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace {
// Components reach their object and world through owner_, and the behaviour calls here pass
// requests on to the world and its routine scheduler. A delayed call is an ordinary routine with a
// prefixed name, so starting, cancelling and querying it go through the routine paths. Without a
// world these requests do nothing and the queries answer false.
const std::string kNoName;
}

// Call this only inside a catch block: the bare throw below rethrows the exception being handled,
// and with none it would end the program. It takes an id because the call-back may have destroyed
// its own component.
void ReportCallbackException(ObjectId component, const char* what) {
    const Object* alive = ObjectRegistry::Resolve(component);
    const std::string who =
        alive ? "'" + static_cast<const Component*>(alive)->Name() + "'" : std::string("a destroyed object");
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of " + who + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of " + who + " threw an unknown exception");
    }
}

Transform* Component::GetTransform() const { return owner_ ? owner_->GetTransform() : nullptr; }
World* Component::GetWorld() const { return owner_ ? owner_->GetWorld() : nullptr; }
// A reference is returned, so the fallback must be a lasting string, not a temporary.
const std::string& Component::Name() const { return owner_ ? owner_->Name() : kNoName; }

void Behaviour::SetEnabled(bool enabled) {
    if (Has(kEnabled) == enabled) return;
    // The flag changes before the world is told, so the world already sees the new state.
    SetState(kEnabled, enabled);
    if (World* w = GetWorld()) w->OnBehaviourEnabledChanged(this);
}

bool Behaviour::IsActiveAndEnabled() const {
    // kEnabledCalled keeps this false until OnEnable has been delivered, even when the flag and
    // the object are both on.
    return Has(kEnabled) && Owner() && Owner()->ActiveInHierarchy() && Has(kEnabledCalled);
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string name) {
    World* w = GetWorld();
    if (!w) return {};
    // Owner() needs no null test here: a non-null world was reached through it.
    if (!Owner()->ActiveInHierarchy() || IsDestroyRequested()) {
        Log::Warning("routine '" + name + "' not started: object '" + Name() + "' is inactive");
        return {};
    }
    return w->Routines().Start(this, std::move(routine), std::move(name));
}

void Behaviour::StopRoutine(const std::string& name) {
    if (World* w = GetWorld()) w->Routines().StopNamed(this, name);
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (World* w = GetWorld()) w->Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (World* w = GetWorld()) w->Routines().StopAllOwnedBy(this);
}

bool Behaviour::IsRoutineRunning(const std::string& name) const {
    World* w = GetWorld();
    return w && w->Routines().IsNamedRunning(this, name);
}

namespace {
// Keeps a delayed call "Fire" apart from a routine named "Fire". The hex escape ends at 'i', which
// is not a hex digit.
const std::string kInvokePrefix = "\x01invoke:";

// The arguments are taken by value so that they live in the coroutine's frame across the waits,
// after the caller has returned.
Routine DelayedCall(std::function<void()> call, float delay, float rate) {
    co_await WaitSeconds(delay);
    // Invoke passes 0 to get a single call. With delay 2 and rate 0.5, the routine waits 2
    // seconds, calls, then waits 0.5 before each further call.
    if (rate <= 0) {
        call();
        co_return;
    }
    while (true) {
        call();
        co_await WaitSeconds(rate);
    }
}
}  // namespace

void Behaviour::Invoke(const std::string& name, std::function<void()> call, float delaySeconds) {
    StartRoutine(DelayedCall(std::move(call), delaySeconds, 0), kInvokePrefix + name);
}

void Behaviour::InvokeRepeating(const std::string& name, std::function<void()> call, float delaySeconds,
                                float rateSeconds) {
    // A zero rate must stop here, since DelayedCall would take it as a single call.
    if (rateSeconds <= 0) {
        Log::Warning("InvokeRepeating '" + name + "': the repeat rate must be positive");
        return;
    }
    StartRoutine(DelayedCall(std::move(call), delaySeconds, rateSeconds), kInvokePrefix + name);
}

void Behaviour::CancelInvoke(const std::string& name) { StopRoutine(kInvokePrefix + name); }

void Behaviour::CancelInvoke() {
    World* w = GetWorld();
    if (!w) return;
    // Only the delayed calls: other routines keep running.
    w->Routines().StopNamedPrefix(this, kInvokePrefix);
}

bool Behaviour::IsInvoking(const std::string& name) const { return IsRoutineRunning(kInvokePrefix + name); }
