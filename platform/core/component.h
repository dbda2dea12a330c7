// Component: a piece of state or behaviour attached to one scene object. The object owns its
// components; store a Handle<T> to keep a reference across frames.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/object.h"

class Behaviour;
class SceneObject;
class Transform;
class World;

class Component : public Object {
public:
    ~Component() override = default;

    SceneObject* Owner() const { return owner_; }
    Transform* GetTransform() const;
    World* GetWorld() const;
    const std::string& Name() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // The name this type was registered under in the component registry ("" when unregistered).
    const std::string& TypeName() const { return typeName_; }
    void SetTypeName(std::string name) { typeName_ = std::move(name); }

    // True from the moment Destroy was called on it (or its object) until it is gone.
    bool IsDestroyRequested() const { return state_ & kDestroyRequested; }
    // This component as a behaviour, or nullptr: the world's hot paths ask this without a cast.
    Behaviour* AsBehaviour();

    // Called on every component of a hierarchy (disabled behaviours included) just before it is
    // destroyed, so that an owner can take back pooled or borrowed children first.
    virtual void ReleaseBorrowedChildren() {}

protected:
    Component() = default;
    struct BehaviourKind {};
    explicit Component(BehaviourKind);

private:
    friend class Behaviour;
    friend class RoutineScheduler;
    friend class SceneObject;
    friend class World;
    // The lifecycle state the world keeps, one bit each. It is one word so that the activation
    // walks read a component's whole state at once; the behaviour bits stay clear on plain
    // components.
    enum StateBit : uint32_t {
        kIsBehaviour = 1u << 0,
        kDestroyRequested = 1u << 1,
        kEnabled = 1u << 2,
        kAwoken = 1u << 3,
        kEnabledCalled = 1u << 4,  // OnEnable delivered and not yet matched by OnDisable
        kStarted = 1u << 5,
        kStartQueued = 1u << 6,
        kHasOnEnable = 1u << 7,   // its type overrides OnEnable
        kHasOnDisable = 1u << 8,  // its type overrides OnDisable
        kOwnsRoutines = 1u << 9,  // a routine it started is still alive
    };
    bool Has(uint32_t bits) const { return (state_ & bits) != 0; }
    void SetState(uint32_t bits, bool on) { state_ = on ? state_ | bits : state_ & ~bits; }

    SceneObject* owner_ = nullptr;
    uint32_t state_ = 0;
    std::string typeName_;
};
