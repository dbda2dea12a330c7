// World: the object lifecycle: creation, lookup, activation and enabling, and destruction at
// once or deferred to the end of the frame.
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/safe_call.h"

namespace {
bool IsTransform(const Object* target) {
    if (!dynamic_cast<const Transform*>(target)) return false;
    Log::Error("Destroy: a transform cannot be destroyed; destroy its object instead");
    return true;
}

void CollectSubtree(SceneObject* root, std::vector<SceneObject*>& out) {
    out.push_back(root);
    for (Transform* c : root->GetTransform()->Children()) CollectSubtree(c->Owner(), out);
}
}  // namespace

SceneObject* World::CreateObject(std::string name, Transform* parent) {
    auto* obj = new SceneObject(this, std::move(name));
    if (parent) {
        if (parent->Owner()->dying_) {
            // It ends with its parent; until then nothing of it runs.
            Log::Warning("'" + obj->Name() + "' was created under '" + parent->Name() + "', which is being destroyed");
            obj->dying_ = true;
            obj->destroyRequested_ = true;
        }
        obj->transform_->parent_ = parent;
        parent->children_.push_back(obj->transform_.get());
        obj->activeInHierarchy_ = parent->Owner()->activeInHierarchy_;
        obj->transform_->Invalidate();
    } else {
        AttachRoot(obj, nullptr);
    }
    return obj;
}

void World::AttachRoot(SceneObject* object, Scene* scene) {
    Scene* target = scene ? scene : activeScene_.get();
    object->scene_ = target;
    target->roots_.push_back(object);
}

void World::DetachRoot(SceneObject* object) {
    if (!object->scene_) return;
    std::erase(object->scene_->roots_, object);
    object->scene_ = nullptr;
}

int World::RootIndexOf(const SceneObject* object) const {
    if (!object->scene_) return 0;
    const auto& roots = object->scene_->roots_;
    auto it = std::find(roots.begin(), roots.end(), object);
    return static_cast<int>(it - roots.begin());
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    SceneObject* root = object->GetTransform()->Root()->Owner();
    if (root != object) Log::Warning("DontDestroyOnLoad: '" + object->Name() + "' is not a root; keeping its root");
    if (root->scene_ == persistentScene_.get()) return;
    DetachRoot(root);
    AttachRoot(root, persistentScene_.get());
}

void World::VisitObjects(const std::function<void(SceneObject*)>& visit) const {
    std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
        visit(o);
        for (Transform* c : o->GetTransform()->Children()) walk(c->Owner());
    };
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()})
        for (SceneObject* r : scene->roots_) walk(r);
}

SceneObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, slash);
        for (Scene* scene : {activeScene_.get(), persistentScene_.get()})
            for (SceneObject* r : scene->roots_)
                if (r->Name() == first && r->ActiveInHierarchy())
                    if (Transform* t = r->GetTransform()->Find(nameOrPath.substr(slash + 1)))
                        if (t->Owner()->ActiveInHierarchy()) return t->Owner();
        return nullptr;
    }
    SceneObject* found = nullptr;
    VisitObjects([&](SceneObject* o) {
        if (!found && o->ActiveInHierarchy() && o->Name() == nameOrPath) found = o;
    });
    return found;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    VisitObjects([&](SceneObject* o) {
        if (!found && o->ActiveInHierarchy() && o->CompareTag(tag)) found = o;
    });
    return found;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    VisitObjects([&](SceneObject* o) {
        if (o->ActiveInHierarchy() && o->CompareTag(tag)) out.push_back(o);
    });
    return out;
}

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    auto pending = std::move(batchedActivations_);
    batchedActivations_.clear();
    ++walkDepth_;
    for (auto& h : pending)
        if (Behaviour* b = h.Get())
            if (b->Owner()->ActiveInHierarchy() && !b->IsDestroyRequested()) ActivateBehaviour(b);
    --walkDepth_;
}

void World::OnComponentAttached(Component* component) {
    Behaviour* b = component->AsBehaviour();
    if (!b) return;
    SceneObject* owner = component->Owner();
    if (owner->dying_) {
        // Never registered, so nothing calls it; it is deleted with its object.
        Log::Warning("a component was added to '" + owner->Name() + "' while it is being destroyed; it never runs");
        component->SetState(Component::kDestroyRequested, true);
        return;
    }
    b->slot_ = behaviours_.size();
    behaviours_.push_back(b);
    ++behaviourCount_;
    if (!owner->ActiveInHierarchy()) return;
    if (batchDepth_ > 0) {
        batchedActivations_.push_back(Handle<Behaviour>(b));
        return;
    }
    // Awake may destroy the object; the pointer AddComponent returns stays good for its caller.
    ++walkDepth_;
    ActivateBehaviour(b);
    --walkDepth_;
}

// Always called inside a hierarchy walk (walkDepth_ > 0): nothing is deleted meanwhile, so `b`
// outlives its own call-backs and needs no handle.
void World::ActivateBehaviour(Behaviour* b) {
    if (!b->Has(Component::kAwoken)) {
        b->SetState(Component::kAwoken, true);
        SafeCall(b, "Awake", [&] { b->Awake(); });
        if (!b->Owner()->ActiveInHierarchy()) return;
    }
    if (b->Has(Component::kEnabled) && !b->Has(Component::kEnabledCalled)) {
        b->SetState(Component::kEnabledCalled, true);
        if (b->Has(Component::kHasOnEnable)) SafeCall(b, "OnEnable", [&] { b->OnEnable(); });
    }
    QueueStart(b);
}

void World::QueueStart(Behaviour* b) {
    if (b->Has(Component::kStarted | Component::kStartQueued) || !b->Has(Component::kEnabled)) return;
    b->SetState(Component::kStartQueued, true);
    pendingStarts_.push_back(Handle<Behaviour>(b));
}

void World::DeactivateBehaviour(Behaviour* b) {
    routines_.StopAllOwnedBy(b);
    if (b->Has(Component::kEnabledCalled)) {
        b->SetState(Component::kEnabledCalled, false);
        if (b->Has(Component::kHasOnDisable)) SafeCall(b, "OnDisable", [&] { b->OnDisable(); });
    }
}

// The activation walks go over the object's behaviours by index (its record of them, kept as
// components are added and removed; plain components are not visited): a call-back may add
// components, which then join the walk. A call-back that flips the object back ends the walk:
// the flip has already brought the remaining behaviours to the final state. Only the call-backs a
// behaviour's type overrides are made. A behaviour's state is one word, so the common case of a
// pooled copy (awoken, enabled, its Start run or queued, no routine of its own) takes a test or
// two per behaviour; the rest goes to the general step out of line.
// Inlined into the activation walk, their only caller.
[[gnu::always_inline]] inline void World::OnActivated(SceneObject* object) {
    using C = Component;
    constexpr uint32_t kLook = C::kDestroyRequested | C::kAwoken | C::kEnabled | C::kEnabledCalled | C::kHasOnEnable;
    constexpr uint32_t kSettled = C::kAwoken | C::kEnabled;
    ++walkDepth_;
    const auto& list = object->behaviourList_;
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        const uint32_t state = b->state_;
        // ActivateInWalk's path for a settled behaviour (awoken, enabled, its Start run or
        // queued), spelled out for the pools: keep the two in step.
        if ((state & (C::kStarted | C::kStartQueued)) && batchDepth_ == 0) {
            const uint32_t look = state & kLook;
            if (look == kSettled) {
                b->state_ = state | C::kEnabledCalled;
                continue;
            }
            if (look == (kSettled | C::kHasOnEnable)) {
                b->state_ = state | C::kEnabledCalled;
                SafeCall(b, "OnEnable", [&] { b->OnEnable(); });
                if (!object->activeInHierarchy_) break;
                continue;
            }
        }
        if (!ActivateInWalk(object, b)) break;
    }
    --walkDepth_;
}

bool World::ActivateInWalk(SceneObject* object, Behaviour* b) {
    const uint32_t state = b->state_;
    if (state & Component::kDestroyRequested) return true;
    if (!(state & Component::kAwoken)) {
        if (batchDepth_ > 0) batchedActivations_.push_back(Handle<Behaviour>(b));
        else ActivateBehaviour(b);
        return object->activeInHierarchy_;
    }
    // An awoken behaviour that is disabled has nothing to receive.
    if (!(state & Component::kEnabled)) return true;
    if (batchDepth_ > 0) {
        batchedActivations_.push_back(Handle<Behaviour>(b));
        return true;
    }
    // ActivateBehaviour's path for an awoken one.
    b->state_ = state | Component::kEnabledCalled;
    const bool call = (state & (Component::kEnabledCalled | Component::kHasOnEnable)) == Component::kHasOnEnable;
    if (call) SafeCall(b, "OnEnable", [&] { b->OnEnable(); });
    if (!b->Has(Component::kStarted | Component::kStartQueued)) QueueStart(b);
    return !call || object->activeInHierarchy_;
}

[[gnu::always_inline]] inline void World::OnDeactivated(SceneObject* object) {
    using C = Component;
    constexpr uint32_t kLook = C::kDestroyRequested | C::kOwnsRoutines | C::kEnabledCalled | C::kHasOnDisable;
    ++walkDepth_;
    const auto& list = object->behaviourList_;
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        const uint32_t state = b->state_;
        const uint32_t look = state & kLook;
        // DeactivateInWalk's path for a behaviour without routines, spelled out for the pools.
        if (look == C::kEnabledCalled) {
            b->state_ = state & ~C::kEnabledCalled;
            continue;
        }
        if (look == (C::kEnabledCalled | C::kHasOnDisable)) {
            b->state_ = state & ~C::kEnabledCalled;
            SafeCall(b, "OnDisable", [&] { b->OnDisable(); });
            if (object->activeInHierarchy_) break;
            continue;
        }
        if (!DeactivateInWalk(object, b)) break;
    }
    --walkDepth_;
}

bool World::DeactivateInWalk(SceneObject* object, Behaviour* b) {
    uint32_t state = b->state_;
    if (state & Component::kDestroyRequested) return true;
    if (state & Component::kOwnsRoutines) {
        routines_.StopAllOwnedBy(b);
        if (object->activeInHierarchy_) return false;
        state = b->state_;
    }
    if (!(state & Component::kEnabledCalled)) return true;
    b->state_ = state & ~Component::kEnabledCalled;
    if (!(state & Component::kHasOnDisable)) return true;
    SafeCall(b, "OnDisable", [&] { b->OnDisable(); });
    return !object->activeInHierarchy_;
}

// Here rather than in scene_object.cpp, so that the world's walks above can be inlined into it.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    Transform* parent = transform_->Parent();
    const bool now = activeSelf_ && (!parent || parent->Owner()->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (world_) {
        if (now) world_->OnActivated(this);
        else world_->OnDeactivated(this);
    }
    if (!transform_->Children().empty()) RefreshChildren();
}

void SceneObject::RefreshChildren() {
    // A call-back may re-parent children meanwhile: the walk goes over the list as it was.
    auto children = transform_->Children();
    for (Transform* c : children) c->Owner()->RefreshActiveInHierarchy();
}

void World::OnBehaviourEnabledChanged(Behaviour* b) {
    if (!b->Owner()->ActiveInHierarchy() || !b->Has(Component::kAwoken) || b->Owner()->dying_) return;
    ++walkDepth_;
    if (b->Has(Component::kEnabled)) {
        if (!b->Has(Component::kEnabledCalled)) {
            b->SetState(Component::kEnabledCalled, true);
            if (b->Has(Component::kHasOnEnable)) SafeCall(b, "OnEnable", [&] { b->OnEnable(); });
        }
        QueueStart(b);
    } else if (b->Has(Component::kEnabledCalled)) {
        b->SetState(Component::kEnabledCalled, false);
        if (b->Has(Component::kHasOnDisable)) SafeCall(b, "OnDisable", [&] { b->OnDisable(); });
    }
    --walkDepth_;
}

void World::Destroy(Object* target, float delaySeconds) {
    if (!target) return;
    if (auto* obj = dynamic_cast<SceneObject*>(target)) {
        if (obj->destroyRequested_ && delaySeconds <= 0) return;
        if (delaySeconds <= 0) obj->destroyRequested_ = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (IsTransform(c)) return;
        if (delaySeconds <= 0) c->SetState(Component::kDestroyRequested, true);
    }
    pendingDestroys_.push_back({target->Id(), time_.time + std::max(0.0f, delaySeconds)});
}

void World::DestroyImmediate(Object* target) {
    if (!target || IsTransform(target)) return;
    if (walkDepth_ > 0) {
        Log::Warning("DestroyImmediate inside a hierarchy walk; use Destroy (deferred) there");
        Destroy(target);
        return;
    }
    if (auto* obj = dynamic_cast<SceneObject*>(target)) DestroyObjectNow(obj);
    else if (auto* c = dynamic_cast<Component*>(target)) DestroyComponentNow(c);
}

void World::DestroyObjectNow(SceneObject* object) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    object->destroyRequested_ = true;
    // Nothing is deleted while call-backs run (DestroyImmediate defers), so the raw pointers of
    // the subtree stay good until the end of this function.
    ++walkDepth_;
    // Owners take back pooled or borrowed children before anything ends; what they take out of
    // the subtree lives on untouched.
    for (SceneObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            SafeCall(c, "ReleaseBorrowedChildren", [&] { c->ReleaseBorrowedChildren(); });
        }
    subtree.clear();
    CollectSubtree(object, subtree);
    // From here on the subtree is fixed: it cannot be re-parented, and what is added to it never runs.
    for (SceneObject* o : subtree) {
        o->destroyRequested_ = true;
        o->dying_ = true;
        for (auto& c : o->components_) c->SetState(Component::kDestroyRequested, true);
    }
    for (SceneObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (auto* b = o->components_[i]->AsBehaviour()) DeactivateBehaviour(b);
    // Children end before their parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        auto& comps = (*it)->components_;
        for (size_t i = 0; i < comps.size(); ++i)
            if (auto* b = comps[i]->AsBehaviour(); b && b->slot_ != SIZE_MAX) {
                routines_.StopAllOwnedBy(b);
                if (b->Has(Component::kAwoken)) SafeCall(b, "OnDestroy", [&] { b->OnDestroy(); });
                routines_.StopAllOwnedBy(b);
                UnregisterBehaviour(b);
            }
    }
    --walkDepth_;
    DeleteObject(object);
}

void World::DeleteObject(SceneObject* object) {
    Transform* t = object->GetTransform();
    if (Transform* parent = t->Parent()) {
        std::erase(parent->children_, t);
        t->parent_ = nullptr;
    } else {
        DetachRoot(object);
    }
    delete object;
}

void World::DestroyRootsOnce(Scene& scene) {
    std::vector<Handle<SceneObject>> roots(scene.roots_.begin(), scene.roots_.end());
    for (auto& h : roots) {
        SceneObject* r = h.Get();
        // Call-backs may have moved it under another object or into another scene meanwhile.
        if (r && r->scene_ == &scene && !r->GetTransform()->Parent()) DestroyObjectNow(r);
    }
}

void World::DiscardRoots(Scene& scene) {
    if (scene.roots_.empty()) return;
    Log::Error("scene '" + scene.Name() + "': OnDestroy call-backs kept creating objects; the rest are discarded");
    while (!scene.roots_.empty()) {
        SceneObject* root = scene.roots_.back();
        std::vector<SceneObject*> subtree;
        CollectSubtree(root, subtree);
        for (SceneObject* o : subtree) {
            o->dying_ = true;
            for (auto& c : o->components_)
                if (auto* b = c->AsBehaviour()) {
                    routines_.StopAllOwnedBy(b);
                    UnregisterBehaviour(b);
                }
        }
        DeleteObject(root);
    }
}

void World::DestroyComponentNow(Component* component) {
    SceneObject* owner = component->Owner();
    if (!owner) return;
    component->SetState(Component::kDestroyRequested, true);
    if (Behaviour* b = component->AsBehaviour()) {
        // The owner cannot be deleted while these run (DestroyImmediate defers).
        ++walkDepth_;
        DeactivateBehaviour(b);
        if (b->Has(Component::kAwoken)) SafeCall(b, "OnDestroy", [&] { b->OnDestroy(); });
        routines_.StopAllOwnedBy(b);
        UnregisterBehaviour(b);
        --walkDepth_;
    }
    if (Behaviour* b = component->AsBehaviour()) std::erase(owner->behaviourList_, b);
    std::erase_if(owner->components_,
                  [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
}

void World::UnregisterBehaviour(Behaviour* b) {
    if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) {
        behaviours_[b->slot_] = nullptr;
        behavioursHaveHoles_ = true;
        --behaviourCount_;
    }
    b->slot_ = SIZE_MAX;
}

void World::CompactBehaviours() {
    if (!behavioursHaveHoles_) return;
    behavioursHaveHoles_ = false;
    size_t out = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        if (Behaviour* b = behaviours_[i]) {
            b->slot_ = out;
            behaviours_[out++] = b;
        }
    }
    behaviours_.resize(out);
}

void World::FlushDestroys() {
    // Destroys requested by OnDestroy call-backs run in the same pass.
    for (size_t guard = 0; guard < 64 && !pendingDestroys_.empty(); ++guard) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroys_) (p.atTime <= time_.time ? due : later).push_back(p);
        pendingDestroys_ = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            Object* target = ObjectRegistry::Resolve(p.target);
            if (!target) continue;
            if (auto* obj = dynamic_cast<SceneObject*>(target)) DestroyObjectNow(obj);
            else if (auto* c = dynamic_cast<Component*>(target)) DestroyComponentNow(c);
        }
    }
}
