// Behaviour: the component base with the engine's call-backs and an enabled flag. The world calls
// them on the main thread in the frame phases of the engine contract:
//   Awake (created, once, when first active), OnEnable / OnDisable, Start (first frame, once,
//   before the first Update or FixedUpdate), FixedUpdate (each physics step), Update (each frame),
//   LateUpdate, OnDestroy; trigger and collision call-backs after each physics step; application
//   pause and quit. A disabled behaviour gets no Update/LateUpdate/FixedUpdate.
// Routines (coroutines) and delayed calls belong to a behaviour and stop when it is destroyed or
// its object is deactivated, not when it is merely disabled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/routine.h"

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    Behaviour() : Component(BehaviourKind{}) {}
    bool Enabled() const { return Has(kEnabled); }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Starts a routine at once, up to its first wait. A name lets StopRoutine(name) find it.
    // Refused (empty handle, one log line) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(const std::string& name);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(const std::string& name) const;

    // Delayed calls in scaled seconds; repeating ones run every `rate` seconds after the first.
    void Invoke(const std::string& name, std::function<void()> call, float delaySeconds);
    void InvokeRepeating(const std::string& name, std::function<void()> call, float delaySeconds, float rateSeconds);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Records which activation call-backs the concrete type T overrides, so that switching it on
    // and off skips the empty ones (AddComponent calls it for the type it creates).
    template <class T>
    void NoteOwnCallbacks() {
        SetState(kHasOnEnable, !std::is_same_v<decltype(&T::OnEnable), void (Behaviour::*)()>);
        SetState(kHasOnDisable, !std::is_same_v<decltype(&T::OnDisable), void (Behaviour::*)()>);
    }

private:
    friend class World;
    friend class RoutineScheduler;
    size_t slot_ = SIZE_MAX;  // index in the world's behaviour list
    uint32_t liveRoutines_ = 0;  // routines started by it and not yet ended (kOwnsRoutines while > 0)
};

// Enabled, and both call-backs assumed until NoteOwnCallbacks says otherwise.
inline Component::Component(BehaviourKind) : state_(kIsBehaviour | kEnabled | kHasOnEnable | kHasOnDisable) {}
inline Behaviour* Component::AsBehaviour() { return Has(kIsBehaviour) ? static_cast<Behaviour*>(this) : nullptr; }
