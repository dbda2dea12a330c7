// BulletScene colliders: registration, standalone objects for colliders without a body, and
// moving colliders between bodies as bodies come and go.
#include "platform/physics/bullet_scene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_scene_detail.h"

using namespace bullet_scene;

// Gives the Bullet object that carries this collider: its own, or its body's. The result is null
// for a collider with neither, such as one whose shape could not be built, so callers must check.
btCollisionObject* BulletScene::ObjectOf(const ColliderState& s) const {
    if (s.object) return s.object.get();
    return s.body ? s.body->body.get() : nullptr;
}

void BulletScene::MakeStandalone(ColliderState& s) {
    if (!s.shape || s.object) return;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(s.shape.get());
    object->setUserPointer(&s);
    object->setUserIndex(kColliderTag);
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    // The pose must be set before the object is added, because Bullet computes the first bounds
    // from it.
    object->setWorldTransform(PoseFromTransform(s));
    // Static objects never need their bounds refreshed by the step; sync does it when they move.
    object->setActivationState(ISLAND_SLEEPING);
    world_->addCollisionObject(object.get());
    s.object = std::move(object);
    ++addedSinceOptimize_;
}

// Does nothing when there is no standalone object. The world holds a raw pointer, so removal comes
// before the reset.
void BulletScene::DropStandalone(ColliderState& s) {
    if (!s.object) return;
    RemoveFromWorld(s.object.get());
    s.object.reset();
}

// The caller must make sure that s.object exists.
void BulletScene::UpdateStandalonePose(ColliderState& s) {
    s.object->setWorldTransform(PoseFromTransform(s));
    world_->updateSingleAabb(s.object.get());
}

void BulletScene::RemoveFromWorld(btCollisionObject* object) {
    // Records are keyed by object address. Left behind, they could be picked up by a later object
    // allocated at the same address.
    PurgeRecords(object);
    world_->removeCollisionObject(object);
}

void BulletScene::PurgeRecords(const btCollisionObject* object) {
    std::erase_if(pairRecords_,
                  [object](const auto& entry) { return entry.first.a == object || entry.first.b == object; });
}

// Searches from the collider's own object up to the root and skips bodies that are not registered.
// `except` leaves one body out; null is returned when none is found.
Rigidbody* BulletScene::NearestBody(const Collider* collider, const Rigidbody* except) const {
    for (const Transform* t = collider->GetTransform(); t; t = t->Parent()) {
        for (Rigidbody* r : t->Owner()->GetComponents<Rigidbody>())
            if (r != except && r->state_) return r;
    }
    return nullptr;
}

// The old body is rebuilt at once so that it stops using this collider's shape. Afterwards the
// collider belongs to no body, and the caller decides where it goes.
void BulletScene::Detach(ColliderState& s) {
    BodyState* body = s.body;
    if (!body) return;
    std::erase(body->colliders, &s);
    s.body = nullptr;
    RebuildBody(*body);
}

void BulletScene::AttachTo(ColliderState& s, BodyState* body) {
    // Only a real body allows the early return. When both are null the collider may still need its
    // standalone object, as a new one does in AddCollider.
    if (s.body == body && body) return;
    if (!s.shape) {
        // A collider without a shape stays registered but has no Bullet object; RebuildCollider
        // can place it later.
        Detach(s);
        DropStandalone(s);
        return;
    }
    Detach(s);
    if (!body) {
        MakeStandalone(s);
        return;
    }
    DropStandalone(s);
    s.body = body;
    s.onBodyObject = s.collider->Owner() == body->rigidbody->Owner();
    // The local pose has to be known before RebuildBody, which uses it to choose between a direct
    // shape and a compound.
    ComputeLocal(s);
    body->colliders.push_back(&s);
    RebuildBody(*body);
    if (s.geometry.kind == ColliderShapeDesc::Kind::Mesh && !body->rigidbody->IsKinematic())
        WarnOnce("dynamicmesh:" + std::to_string(s.collider->InstanceId()),
                 "MeshCollider on '" + NameOf(s.collider) +
                     "' belongs to a moving body; triangle meshes are meant for static geometry");
}

void BulletScene::AddCollider(Collider* collider) {
    if (collider->state_) return;
    ColliderState& s = EmplaceSlot(colliders_);
    s.collider = collider;
    collider->state_ = &s;
    const Transform* t = collider->GetTransform();
    // Stamp, scale and layer are the baseline for later change checks; RefreshChangedLayers, for
    // one, compares the layer with the object's current one.
    s.stamp = t->ChangeStamp();
    s.scale = t->LossyScale();
    s.layer = collider->Owner()->Layer();
    BuildShape(s);
    Rigidbody* body = NearestBody(collider, nullptr);
    AttachTo(s, body ? body->state_ : nullptr);
}

// Builds the shape again while the old one and its mesh data are held in locals, because the body
// or object still points at them until the new shape is in place.
void BulletScene::RebuildCollider(Collider* collider) {
    ColliderState* s = collider->state_;
    if (!s) return;
    // The old shape stays alive until nothing refers to it any more.
    auto oldShape = std::move(s->shape);
    auto oldArrays = std::move(s->meshArrays);
    auto oldVertices = std::move(s->meshVertices);
    auto oldIndices = std::move(s->meshIndices);
    const Transform* t = collider->GetTransform();
    s->stamp = t->ChangeStamp();
    s->scale = t->LossyScale();
    BuildShape(*s);
    if (!s->shape) {
        AttachTo(*s, nullptr);
        return;
    }
    if (s->body) {
        ComputeLocal(*s);
        RebuildBody(*s->body);
    } else if (s->object) {
        s->object->setCollisionShape(s->shape.get());
        // Cached collision algorithms were chosen for the old shape, so they are thrown away. The
        // pairs themselves stay and get new algorithms when next processed.
        world_->getPairCache()->cleanProxyFromPairs(s->object->getBroadphaseHandle(), dispatcher_.get());
        UpdateStandalonePose(*s);
    } else {
        // Neither body nor object means the earlier shape was missing, so the collider is placed
        // as if newly added.
        Rigidbody* body = NearestBody(collider, nullptr);
        AttachTo(*s, body ? body->state_ : nullptr);
    }
}

void BulletScene::RemoveCollider(Collider* collider, bool announce) {
    ColliderState* s = collider->state_;
    if (!s) return;
    Detach(*s);
    DropStandalone(*s);
    // Trigger records hold raw state pointers, and none may outlive the state freed below.
    for (auto& [key, record] : pairRecords_)
        std::erase_if(record.triggers, [s](const auto& t) { return t.first == s || t.second == s; });
    collider->state_ = nullptr;
    SwapRemove(colliders_, s);
    // Last, once everything is consistent: the call-backs may change anything.
    if (announce) tracker_.ColliderLeft(collider);
    else tracker_.Forget(collider);
}
