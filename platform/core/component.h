// Component: a piece of state or behaviour attached to one scene object. The object owns its
// components; store a Handle<T> to keep a reference across frames.
#pragma once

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
    bool IsDestroyRequested() const { return destroyRequested_; }
    // This component as a behaviour, or nullptr: the world's hot paths ask this without a cast.
    Behaviour* AsBehaviour();

    // Called on every component of a hierarchy (disabled behaviours included) just before it is
    // destroyed, so that an owner can take back pooled or borrowed children first.
    virtual void ReleaseBorrowedChildren() {}

protected:
    Component() = default;
    struct BehaviourKind {};
    explicit Component(BehaviourKind) : isBehaviour_(true) {}

private:
    friend class SceneObject;
    friend class World;
    SceneObject* owner_ = nullptr;
    std::string typeName_;
    bool destroyRequested_ = false;
    bool isBehaviour_ = false;
};
