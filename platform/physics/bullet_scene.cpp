// BulletScene: the Bullet world and its call-backs into the scene, construction and settings.
// The other parts live beside it: filtering (pair rules and the near call-back), shapes,
// colliders, bodies, the step, and queries.
#include "platform/physics/bullet_scene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_scene_detail.h"

using namespace bullet_scene;

namespace {
// Bullet's near call-back is a plain function pointer with no user data, so the scene travels
// inside the dispatcher that Bullet hands to it.
class SceneDispatcher : public btCollisionDispatcher {
public:
    SceneDispatcher(btCollisionConfiguration* configuration, BulletScene* scene)
        : btCollisionDispatcher(configuration), scene_(scene) {}
    BulletScene* Scene() const { return scene_; }

private:
    BulletScene* scene_;
};

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    // The downcast holds because the BulletScene constructor installs this function on a
    // SceneDispatcher and on nothing else.
    static_cast<SceneDispatcher&>(dispatcher).Scene()->OnNearPair(pair, dispatcher, info);
}

// Bullet asks this filter when two bounding boxes begin to overlap; on false the pair stays out of
// the cache and gets no near call-back. Pairs already cached are not asked again, which is why a
// rule change has to drop or refresh them itself.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const BulletScene* scene) : scene_(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return scene_->ObjectsMayInteract(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                          static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

private:
    const BulletScene* scene_;
};
}  // namespace

BulletScene::BulletScene() {
    dispatcher_ = std::make_unique<SceneDispatcher>(&configuration_, this);
    dispatcher_->setNearCallback(NearCallback);
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), &broadphase_, &solver_, &configuration_);
    world_->setGravity(ToBt(gravity_));
    // With this off, Bullet refreshes only the bounds of active objects in a step, so code that
    // moves a sleeping or static object must call updateSingleAabb.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>(this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    joints_ = std::make_unique<JointSet>(*world_);
}

// Joints go before the bodies their constraints point at, and objects leave the world before their
// states free them. Clearing state_ and service_ lets a component outlive the scene as an
// unregistered one.
BulletScene::~BulletScene() {
    tracker_.Clear();
    joints_->Clear();
    for (auto& b : bodies_) {
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        b->rigidbody->state_ = nullptr;
        b->rigidbody->service_ = nullptr;
    }
    for (auto& c : colliders_) {
        if (c->object) world_->removeCollisionObject(c->object.get());
        c->collider->state_ = nullptr;
        c->collider->service_ = nullptr;
    }
    bodies_.clear();
    colliders_.clear();
}

bool BulletScene::WarnOnce(const std::string& key, const std::string& message) {
    if (!warned_.insert(key).second) return false;
    Log::Warning(message);
    return true;
}

void BulletScene::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    for (auto& b : bodies_)
        if (b->rigidbody->UseGravity() && !b->rigidbody->IsKinematic()) {
            b->body->setGravity(ToBt(gravity));
            b->body->activate(true);
        }
}
