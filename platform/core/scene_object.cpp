// SceneObject: layers and component attachment; activation and the lifecycle calls live in World
// (world_objects.cpp).
#include "platform/core/scene_object.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

// The transform exists from construction on, so the other methods use transform_ without a null
// check.
SceneObject::SceneObject(World* world, std::string name) : world_(world), name_(std::move(name)) {
    transform_ = std::make_unique<Transform>();
    transform_->owner_ = this;
}

SceneObject::~SceneObject() {
    // Children are owned by their parent; World::DestroyObjectNow has already run their
    // call-backs, so plain deletion is all that is left.
    auto children = transform_->Children();
    // The loop walks a copy of the child list, so it does not depend on the transform's own list.
    for (Transform* c : children) {
        c->parent_ = nullptr;
        delete c->Owner();
    }
    // These raw pointers refer to objects owned by components_, so they are dropped first.
    behaviourList_.clear();
    components_.clear();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("SceneObject: layer " + std::to_string(layer) + " out of range on '" + name_ + "'");
        return;
    }
    layer_ = layer;
}

// Only roots store a scene, so this climbs to the topmost parent.
Scene* SceneObject::GetScene() const {
    const SceneObject* root = this;
    while (root->transform_->Parent()) root = root->transform_->Parent()->Owner();
    return root->scene_;
}

void SceneObject::OnParentChanged() { RefreshActiveInHierarchy(); }

// Takes ownership. A null or refused component gives nullptr, and a refused one is destroyed on
// return.
Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("SceneObject: a second transform cannot be added to '" + name_ + "'");
        return nullptr;
    }
    // The owner and both lists are set before the world is told, so it sees a fully attached
    // component.
    component->owner_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    if (Behaviour* b = raw->AsBehaviour()) behaviourList_.push_back(b);
    if (world_) world_->OnComponentAttached(raw);
    return raw;
}

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> next) {
    next->owner_ = this;
    // The pose and hierarchy must be taken over while the old transform exists; the next
    // assignment destroys it.
    next->AdoptFrom(*transform_);
    transform_ = std::move(next);
}
