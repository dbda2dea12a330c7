// SceneObject: a named node of a scene with a tag, a layer (0..31), an active flag, a transform
// and components. Its world owns it: roots belong to a scene, children to their parent. Create
// objects through World::CreateObject (or the content loader) and end them with Destroy; keep a
// Handle<SceneObject> to refer to one across frames.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"

class Scene;

class SceneObject : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    // Layers outside 0..31 are refused with a log line.
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activation runs Awake/OnEnable on newly active behaviours; deactivation runs OnDisable and
    // stops their routines.
    void SetActive(bool active);

    Transform* GetTransform() const { return transform_.get(); }
    World* GetWorld() const { return world_; }
    Scene* GetScene() const;
    bool IsDestroyRequested() const { return destroyRequested_; }

    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>();
        T* raw = component.get();
        if constexpr (std::is_base_of_v<Behaviour, T>) raw->template NoteOwnCallbacks<T>();
        AttachComponent(std::move(component));
        return raw;
    }
    // For the content loader: adds an already constructed component.
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_base_of_v<Transform, T>) {
            if (auto* t = dynamic_cast<T*>(transform_.get())) return t;
        }
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_->Children())
            if (T* t = c->Owner()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (Transform* t = transform_.get(); t; t = t->Parent()) {
            SceneObject* o = t->Owner();
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Replaces the plain transform by a derived one (a layout rectangle) keeping pose and
    // hierarchy. Only for objects that were just created: handles to the old transform go empty.
    template <class T>
    T* UseTransform() {
        static_assert(std::is_base_of_v<Transform, T>);
        if (auto* t = dynamic_cast<T*>(transform_.get())) return t;
        auto next = std::make_unique<T>();
        T* raw = next.get();
        ReplaceTransform(std::move(next));
        return raw;
    }

private:
    friend class World;
    friend class Transform;
    SceneObject(World* world, std::string name);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_->Children()) child->Owner()->CollectInChildren<T>(out, includeInactive);
    }
    void ReplaceTransform(std::unique_ptr<Transform> next);
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    [[gnu::noinline]] void RefreshChildren();

    World* world_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children report their root's scene
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    // Set once its destruction has begun for good: it cannot be re-parented, and components and
    // children added to it never run.
    bool dying_ = false;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // The behaviours among the components, in the same order: the activation walks visit only
    // these.
    std::vector<Behaviour*> behaviourList_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInParent<T>(includeInactive) : nullptr;
}
