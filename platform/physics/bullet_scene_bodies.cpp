// BulletScene bodies: registration, the body's shape (its one collider or a compound), mass,
// inertia and settings, and placing a body where its transform was moved.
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
// A kinematic body that moves farther than this in one step is placed, not swept (metres).
constexpr float kTeleportDistance = 2.0f;

// The comparison is exact, with no tolerance: a collider turned or shifted by a tiny amount counts
// as offset and gets a compound.
bool IsIdentity(const btTransform& t) {
    return t.getOrigin().length2() == 0 && t.getBasis() == btMatrix3x3::getIdentity();
}
}  // namespace

// A direct shape computes its own inertia. Otherwise the body counts as one solid box around its
// colliders' bounds in body space: mass 12 and size (1, 2, 3) give (4+9, 1+9, 1+4) * 1 = (13, 10,
// 5).
btVector3 BulletScene::BodyInertia(const BodyState& b, float mass) const {
    btVector3 inertia(0, 0, 0);
    if (b.direct) {
        b.colliders[0]->shape->calculateLocalInertia(mass, inertia);
        return inertia;
    }
    bool anySolid = false;
    for (const ColliderState* c : b.colliders) anySolid = anySolid || !c->collider->isTrigger;
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (const ColliderState* c : b.colliders) {
        // Triggers do not widen the box while the body has a solid collider. A body made of
        // triggers alone uses them all, so the box is not left empty.
        if (anySolid && c->collider->isTrigger) continue;
        btVector3 cmin, cmax;
        c->shape->getAabb(c->local, cmin, cmax);
        lo.setMin(cmin);
        hi.setMax(cmax);
    }
    // Without colliders lo and hi still hold their huge start values, so this return has to come
    // before the size is taken.
    if (b.colliders.empty()) return btVector3(1, 1, 1) * (0.1f * mass);  // a 0.5 m ball
    const btVector3 size = hi - lo;
    const float x2 = size.x() * size.x(), y2 = size.y() * size.y(), z2 = size.z() * size.z();
    return btVector3(y2 + z2, x2 + z2, x2 + y2) * (mass / 12.0f);
}

// Takes the body out of the world, picks its shape from the current collider list and adds it
// again, which gives it a fresh broadphase proxy. Call it after any change to the list, to a
// collider's shape or to its local pose.
void BulletScene::RebuildBody(BodyState& b) {
    btRigidBody* body = b.body.get();
    if (b.inWorld) {
        RemoveFromWorld(body);
        b.inWorld = false;
    }
    btCollisionShape* shape = nullptr;
    // A rigid body has no offset for its shape, so a lone collider can be used directly only when
    // it sits exactly at the body's pose.
    if (b.colliders.size() == 1 && IsIdentity(b.colliders[0]->local)) {
        b.direct = true;
        shape = b.colliders[0]->shape.get();
    } else if (b.colliders.empty()) {
        b.direct = false;
        shape = &emptyShape_;
    } else {
        b.direct = false;
        if (!b.compound) b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.colliders.size()));
        while (b.compound->getNumChildShapes() > 0)
            b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
        // Children are added in list order, so child index i is colliders[i]; Resolve relies on
        // this to turn a contact's index into a collider.
        for (ColliderState* c : b.colliders) b.compound->addChildShape(c->local, c->shape.get());
        shape = b.compound.get();
    }
    body->setCollisionShape(shape);
    // The unused compound is freed only now, after the body has been pointed at another shape.
    if (b.direct || b.colliders.empty()) b.compound.reset();
    // inWorld is still false here, so this call cannot recurse into another rebuild. The kinematic
    // flag and mass must be set before adding, because Bullet sorts the body by them.
    ApplyBodySettings(b);
    world_->addRigidBody(body);
    b.inWorld = true;
    // Adding resets gravity and sleep state for kinematic and gravity-free bodies; set them again.
    ApplyBodySettings(b);
}

// Copies the component's settings to the Bullet body and can be repeated freely. A kinematic
// change on a body in the world goes through RebuildBody, which calls back here once the body is
// out.
void BulletScene::ApplyBodySettings(BodyState& b) {
    const Rigidbody* r = b.rigidbody;
    btRigidBody* body = b.body.get();
    const bool kinematic = r->IsKinematic();
    const bool wasKinematic = body->isKinematicObject();
    if (b.inWorld && kinematic != wasKinematic) {
        RebuildBody(b);  // Bullet sorts bodies into static and moving ones when they are added
        return;
    }
    int flags = body->getCollisionFlags();
    if (kinematic) {
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(0, btVector3(0, 0, 0));
        // Bullet derives a kinematic body's velocity from its change of pose, and skips sleeping
        // bodies when it does, so this one must stay awake.
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(r->Mass(), BodyInertia(b, r->Mass()));
        // activate cannot leave DISABLE_DEACTIVATION by itself, so a body that stops being
        // kinematic needs the forced change first.
        if (body->getActivationState() == DISABLE_DEACTIVATION || body->getActivationState() == ISLAND_SLEEPING)
            body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    body->updateInertiaTensor();
    if (r->UseGravity() && !kinematic) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Bullet stores gravity as a force, acceleration times mass, so this must follow
        // setMassProps.
        body->setGravity(ToBt(gravity_));
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    const RigidbodyConstraints c = r->Constraints();
    // A frozen axis gets factor 0 and a free one 1: FreezePositionY alone gives a linear factor of
    // (1, 0, 1).
    auto free = [c](RigidbodyConstraints flag) { return HasConstraint(c, flag) ? 0.0f : 1.0f; };
    body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                    free(RigidbodyConstraints::FreezePositionY),
                                    free(RigidbodyConstraints::FreezePositionZ)));
    body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                     free(RigidbodyConstraints::FreezeRotationY),
                                     free(RigidbodyConstraints::FreezeRotationZ)));
    body->setDamping(0, 0);
    body->setSleepingThresholds(0.1f, 0.1f);
}

void BulletScene::AddBody(Rigidbody* rigidbody) {
    if (rigidbody->state_) return;
    BodyState& b = EmplaceSlot(bodies_);
    b.rigidbody = rigidbody;
    rigidbody->state_ = &b;
    // The empty shape is a placeholder; RebuildBody below sets the real shape and inertia.
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody->Mass(), nullptr, &emptyShape_, btVector3(1, 1, 1));
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyTag);
    const Transform* t = rigidbody->GetTransform();
    const btTransform pose = ToBt(t->Position(), t->Rotation());
    b.body->setWorldTransform(pose);
    // Both poses start equal, so a kinematic body's first step does not see a jump from the origin
    // as velocity.
    b.body->setInterpolationWorldTransform(pose);
    b.lastGood = pose;
    b.stamp = t->ChangeStamp();
    writeOrderDirty_ = true;
    // Colliders below that now have this body as their nearest one move over.
    std::vector<BodyState*> previousOwners;
    // NearestBody only accepts bodies with a state, so state_ had to be set before this loop.
    // Colliders under a closer registered body stay with that one.
    for (Collider* c : rigidbody->Owner()->GetComponentsInChildren<Collider>()) {
        ColliderState* s = c->state_;
        if (!s || !s->shape || NearestBody(c, nullptr) != rigidbody) continue;
        if (s->body) {
            previousOwners.push_back(s->body);
            std::erase(s->body->colliders, s);
            s->body = nullptr;
        }
        DropStandalone(*s);
        s->body = &b;
        s->onBodyObject = c->Owner() == rigidbody->Owner();
        ComputeLocal(*s);
        b.colliders.push_back(s);
    }
    // Rebuilding waits until all colliders have moved, and the old owners let go of the shapes
    // before the new body takes them up.
    for (BodyState* p : previousOwners) RebuildBody(*p);
    RebuildBody(b);
    // These are the velocities RemoveBody saved or the component was given, so disabling and
    // enabling a body keeps its motion.
    if (!rigidbody->IsKinematic()) {
        b.body->setLinearVelocity(ToBt(rigidbody->velocity_));
        b.body->setAngularVelocity(ToBt(rigidbody->angularVelocity_));
    }
}

void BulletScene::RemoveBody(Rigidbody* rigidbody) {
    BodyState* b = rigidbody->state_;
    if (!b) return;
    // Joints are dropped while the body still exists, since their constraints point at it.
    joints_->DropBody(*b);
    rigidbody->velocity_ = FromBt(b->body->getLinearVelocity());
    rigidbody->angularVelocity_ = FromBt(b->body->getAngularVelocity());
    if (b->inWorld) {
        RemoveFromWorld(b->body.get());
        b->inWorld = false;
    }
    rigidbody->state_ = nullptr;
    std::vector<ColliderState*> orphans = std::move(b->colliders);
    b->colliders.clear();
    for (ColliderState* s : orphans) {
        // With body already null, Detach inside AttachTo does nothing; otherwise it would rebuild
        // the leaving body and add it to the world again. Each collider then goes to the next body
        // up the hierarchy or becomes standalone.
        s->body = nullptr;
        Rigidbody* next = NearestBody(s->collider, rigidbody);
        AttachTo(*s, next ? next->state_ : nullptr);
    }
    // writeOrder_ holds raw pointers, so the entry must go before SwapRemove frees the state.
    std::erase(writeOrder_, b);
    SwapRemove(bodies_, b);
}

void BulletScene::PlaceBodyAtTransform(BodyState& b) {
    const Transform* t = b.rigidbody->GetTransform();
    const btTransform pose = ToBt(t->Position(), t->Rotation());
    btRigidBody* body = b.body.get();
    body->setWorldTransform(pose);
    // A kinematic body keeps its last step's pose as the start of its sweep, so the step gives
    // it the velocity of the move and it pushes what is in the way. A jump too long for one
    // step (a respawn, the world shifting back to the origin) is a teleport instead.
    const bool jump = (pose.getOrigin() - body->getInterpolationWorldTransform().getOrigin()).length2() >
                      kTeleportDistance * kTeleportDistance;
    // Distances are compared squared: a kinematic move of 1.5 m gives 2.25, below 4, and is swept;
    // 3 m gives 9 and is a teleport. A dynamic body is placed in either case.
    if (!b.rigidbody->IsKinematic() || jump) {
        body->setInterpolationWorldTransform(pose);
        body->activate(true);
    }
    b.lastGood = pose;
    b.stepPosesKnown = false;  // placed, not moved: nothing to show between
    // The bounds are refreshed at once, so a query made before the next step finds the body at its
    // new place.
    world_->updateSingleAabb(body);
}
