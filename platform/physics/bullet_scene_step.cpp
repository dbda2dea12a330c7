// BulletScene step: pulling moved transforms in, the fixed step, writing poses back (parents
// first, drag, non-finite poses put back) and gathering the step's contacts.
#include "platform/physics/bullet_scene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_scene_detail.h"
#include "platform/physics/joint.h"

using namespace bullet_scene;

namespace {
// Solid contacts closer than this count as touching for the collision call-backs (metres).
constexpr float kContactOffset = 0.01f;

bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
bool Finite(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return Finite(t.getOrigin()) && std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
           std::isfinite(q.w());
}
// The small tolerance keeps rounding noise in the computed world scale from causing a costly shape
// rebuild.
bool SameScale(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) <= 1e-6f && std::fabs(a.y - b.y) <= 1e-6f && std::fabs(a.z - b.z) <= 1e-6f;
}
}  // namespace

// Pulls changed transforms into Bullet by comparing change stamps, colliders first and then
// bodies. When nothing changed anywhere it ends after one comparison, so queries can call it every
// time.
void BulletScene::SyncTransforms() {
    // After a batch of new static colliders (a level loading) the broadphase trees are rebuilt
    // once, which keeps rays through the level cheap.
    if (addedSinceOptimize_ > 16 && addedSinceOptimize_ * 4 > colliders_.size()) {
        // With 20 new colliders out of 70 the trees are rebuilt, since 80 exceeds 70; with 20 out
        // of 100 they are left alone.
        broadphase_.optimize();
        addedSinceOptimize_ = 0;
    }
    const uint64_t latest = Transform::LatestChangeStamp();
    if (latest == syncedStamp_) return;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderState& s = *colliders_[i];
        const Transform* t = s.collider->GetTransform();
        const uint64_t stamp = t->ChangeStamp();
        if (stamp == s.stamp) continue;
        s.stamp = stamp;
        // Scale is baked into the shape, so a new scale needs a new shape, while a move needs only
        // a new pose.
        if (!SameScale(t->LossyScale(), s.scale)) {
            RebuildCollider(s.collider);
            continue;
        }
        if (s.body) {
            // Such a collider moves with its body, whose own stamp is handled in the second loop.
            if (s.onBodyObject) continue;
            ComputeLocal(s);
            // Without a compound there is no child pose to update, so the body is built again
            // around the new local pose.
            if (s.body->direct || !s.body->compound) {
                RebuildBody(*s.body);
            } else {
                const auto index =
                    std::find(s.body->colliders.begin(), s.body->colliders.end(), &s) - s.body->colliders.begin();
                // This works only while the colliders list and the compound's children keep the
                // same order. The broadphase box is then refreshed, or queries could miss the
                // moved child.
                s.body->compound->updateChildTransform(static_cast<int>(index), s.local, true);
                world_->updateSingleAabb(s.body->body.get());
            }
        } else if (s.object) {
            UpdateStandalonePose(s);
        }
    }
    for (auto& owned : bodies_) {
        BodyState& b = *owned;
        const uint64_t stamp = b.rigidbody->GetTransform()->ChangeStamp();
        if (stamp == b.stamp) continue;
        b.stamp = stamp;
        PlaceBodyAtTransform(b);
    }
    syncedStamp_ = Transform::LatestChangeStamp();
}

// Orders bodies by the number of ancestors, so parents are written before children: moving a
// parent later would carry an already placed child away with it. The order is reused until
// writeOrderDirty_ is set, so a change of hierarchy must set it.
void BulletScene::SortWriteOrder() {
    writeOrder_.clear();
    for (auto& b : bodies_) {
        b->depth = 0;
        for (const Transform* t = b->rigidbody->GetTransform()->Parent(); t; t = t->Parent()) ++b->depth;
        writeOrder_.push_back(b.get());
    }
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const BodyState* a, const BodyState* b) { return a->depth < b->depth; });
    writeOrderDirty_ = false;
}

// Advances the simulation by exactly one step. The order matters: transforms and targets go in
// first, poses are written back after the simulation, contacts are gathered next, and broken
// joints are handled last.
void BulletScene::Step(float seconds) {
    stepSeconds_ = seconds;
    SyncTransforms();
    RefreshChangedLayers();
    for (auto& owned : bodies_) {
        BodyState& b = *owned;
        btRigidBody* body = b.body.get();
        // Saved before the solver changes it, so contacts can report the speed at which the bodies
        // met.
        b.preStepVelocity = body->getLinearVelocity();
        if (!b.hasTargetPosition && !b.hasTargetRotation) continue;
        btTransform pose = body->getWorldTransform();
        if (b.hasTargetPosition) pose.setOrigin(b.targetPosition);
        if (b.hasTargetRotation) pose.setRotation(b.targetRotation);
        // Targets last for one step and must be set again to keep a body moving.
        b.hasTargetPosition = b.hasTargetRotation = false;
        body->setWorldTransform(pose);
        if (b.rigidbody->IsKinematic()) {
            b.writeBack = true;
        } else {
            body->setInterpolationWorldTransform(pose);
            // A sleeping body would not be simulated from its new place, so it is woken.
            body->activate(true);
        }
        world_->updateSingleAabb(body);
    }
    ++step_;
    stepTriggers_.clear();
    joints_->Connect(seconds);
    // Zero substeps makes Bullet run a single step of the given length, with no time accumulation
    // or interpolation of its own.
    world_->stepSimulation(seconds, 0, seconds);
    const std::vector<Handle<Joint>> broken = joints_->TakeBroken();
    // Drops records of pairs not marked with this step's number, which is why the number is raised
    // before simulating.
    std::erase_if(pairRecords_, [this](const auto& entry) { return entry.second.step != step_; });
    WriteBack(seconds);
    GatherContacts();
    tracker_.EndStep();
    // Joints are held by handle, so one destroyed in the meantime is skipped.
    for (const Handle<Joint>& h : broken)
        if (Joint* joint = h.Get()) joint->Break();
}

// Copies simulated poses to Transforms, after applying drag and the spin limit that take effect in
// the next step. Kinematic bodies are written only when a target moved them.
void BulletScene::WriteBack(float seconds) {
    if (writeOrderDirty_) SortWriteOrder();
    for (BodyState* b : writeOrder_) {
        Rigidbody* r = b->rigidbody;
        btRigidBody* body = b->body.get();
        Transform* t = r->GetTransform();
        if (r->IsKinematic()) {
            if (!b->writeBack) continue;
            b->writeBack = false;
        } else {
            // A sleeping body is skipped only if its Transform is also untouched; a changed stamp
            // means the Transform may no longer match the body.
            if (!body->isActive() && t->ChangeStamp() == b->stamp) continue;
            if (body->isActive()) {
                // Drag 2 over 0.02 seconds keeps 0.96 of the velocity. Drag 60 would give -0.2,
                // and the clamp makes that 0, so strong drag stops a body and never reverses it.
                btVector3 linear = body->getLinearVelocity() * std::clamp(1.0f - r->drag * seconds, 0.0f, 1.0f);
                btVector3 angular =
                    body->getAngularVelocity() * std::clamp(1.0f - r->angularDrag * seconds, 0.0f, 1.0f);
                const float cap = std::max(0.0f, r->maxAngularVelocity);
                // A speed of 14 with a cap of 7 is halved. The division cannot be by zero, because
                // the length is above a cap that is at least 0.
                if (angular.length2() > cap * cap) angular *= cap / angular.length();
                body->setLinearVelocity(linear);
                body->setAngularVelocity(angular);
            }
            if (!Finite(body->getWorldTransform()) || !Finite(body->getLinearVelocity()) ||
                !Finite(body->getAngularVelocity())) {
                if (!b->reportedBadPose)
                    Log::Warning("Rigidbody on '" + NameOf(r) +
                                 "': the simulation produced a non-finite pose; it is put back where it was, at rest");
                b->reportedBadPose = true;
                body->setWorldTransform(b->lastGood);
                body->setInterpolationWorldTransform(b->lastGood);
                body->setLinearVelocity(btVector3(0, 0, 0));
                body->setAngularVelocity(btVector3(0, 0, 0));
            }
            // Stored only after the finite check, so it can serve as the fallback for a later bad
            // step.
            b->lastGood = body->getWorldTransform();
        }
        const btTransform& pose = body->getWorldTransform();
        if (r->interpolation == RigidbodyInterpolation::Interpolate && !r->IsKinematic()) {
            // The first interpolated step has no earlier pose, so it starts and ends at the same
            // place instead of sliding in from the identity pose.
            b->stepFrom = b->stepPosesKnown ? b->stepTo : pose;
            b->stepTo = pose;
            b->stepPosesKnown = true;
        }
        t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()).Normalized());
        // Taking over the stamps of the scene's own write keeps the next SyncTransforms from
        // treating it as an outside move. Colliders on child objects need the same, since the body
        // carries them along.
        b->stamp = t->ChangeStamp();
        for (ColliderState* c : b->colliders) c->stamp = c->collider->GetTransform()->ChangeStamp();
    }
}

// Turns this step's Bullet contacts and collected trigger pairs into tracker entries. Step closes
// the tracker's step afterwards.
void BulletScene::GatherContacts() {
    tracker_.BeginStep();
    auto velocityOf = [](const ColliderState* s) {
        return s->body ? FromBt(s->body->preStepVelocity) : Vector3::Zero();
    };
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Bullet keeps points for shapes that are near but apart: a gap of 0.005 counts as
            // touching here, one of 0.015 does not.
            if (pt.getDistance() > kContactOffset) continue;
            // The index stored in the point selects the collider within a compound body; the
            // result can be null and is checked below.
            ColliderState* a = Resolve(m->getBody0(), pt.m_index0);
            ColliderState* b = Resolve(m->getBody1(), pt.m_index1);
            if (!a || !b || a->collider->isTrigger || b->collider->isTrigger || !CollidersMayInteract(*a, *b)) continue;
            const ContactSample sample{FromBt(pt.m_positionWorldOnA), FromBt(pt.m_positionWorldOnB),
                                       FromBt(pt.m_normalWorldOnB), pt.getDistance(), pt.getAppliedImpulse()};
            tracker_.AddSolidContact(a->collider, b->collider, sample, velocityOf(a), velocityOf(b));
        }
    }
    for (const auto& [a, b] : stepTriggers_) tracker_.AddTriggerOverlap(a->collider, b->collider);
}
