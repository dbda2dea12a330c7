// BulletScene: registration, shapes, bodies, transform sync, the step and contact gathering.
#include "platform/physics/bullet_scene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/bullet_convert.h"

namespace {
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;
// Solid contacts closer than this count as touching for the collision call-backs (metres).
constexpr float kContactOffset = 0.01f;
// Below this relative tangential speed (m/s) a contact uses static friction.
constexpr float kSlidingSpeed = 0.01f;
// A kinematic body that moves farther than this in one step is placed, not swept (metres).
constexpr float kTeleportDistance = 2.0f;
// Bullet keeps a box's corners rounded by its margin; a small one keeps queries exact.
constexpr float kBoxMargin = 0.001f;

class SceneDispatcher : public btCollisionDispatcher {
public:
    SceneDispatcher(btCollisionConfiguration* configuration, BulletScene* scene)
        : btCollisionDispatcher(configuration), scene_(scene) {}
    BulletScene* Scene() const { return scene_; }

private:
    BulletScene* scene_;
};

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    static_cast<SceneDispatcher&>(dispatcher).Scene()->OnNearPair(pair, dispatcher, info);
}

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

bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
bool Finite(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return Finite(t.getOrigin()) && std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
           std::isfinite(q.w());
}
bool IsIdentity(const btTransform& t) {
    return t.getOrigin().length2() == 0 && t.getBasis() == btMatrix3x3::getIdentity();
}
bool SameScale(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) <= 1e-6f && std::fabs(a.y - b.y) <= 1e-6f && std::fabs(a.z - b.z) <= 1e-6f;
}
std::string NameOf(const Component* c) { return c->Owner() ? c->Owner()->Name() : std::string("?"); }

// States live in vectors of owners; each knows its slot so that removal is a swap with the last.
template <class T>
T& EmplaceSlot(std::vector<std::unique_ptr<T>>& list) {
    list.push_back(std::make_unique<T>());
    list.back()->slot = list.size() - 1;
    return *list.back();
}

template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& list, T* item) {
    const size_t slot = item->slot;
    if (slot + 1 != list.size()) {
        std::swap(list[slot], list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}
}  // namespace

BulletScene::BulletScene() {
    dispatcher_ = std::make_unique<SceneDispatcher>(&configuration_, this);
    dispatcher_->setNearCallback(NearCallback);
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), &broadphase_, &solver_, &configuration_);
    world_->setGravity(ToBt(gravity_));
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>(this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    joints_ = std::make_unique<JointSet>(*world_);
}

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

// --- filtering ---------------------------------------------------------------------------------

std::span<ColliderState* const> BulletScene::CollidersOf(const btCollisionObject* object) const {
    if (object->getUserIndex() == kColliderTag) {
        auto* s = static_cast<ColliderState*>(object->getUserPointer());
        return {&s->self, 1};
    }
    if (object->getUserIndex() == kBodyTag) {
        auto* b = static_cast<BodyState*>(object->getUserPointer());
        return {b->colliders.data(), b->colliders.size()};
    }
    return {};
}

ColliderState* BulletScene::Resolve(const btCollisionObject* object, int index) const {
    if (object->getUserIndex() == kColliderTag) return static_cast<ColliderState*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyTag) return nullptr;
    auto* b = static_cast<BodyState*>(object->getUserPointer());
    if (b->direct) return b->colliders[0];
    if (index >= 0 && static_cast<size_t>(index) < b->colliders.size()) return b->colliders[static_cast<size_t>(index)];
    return nullptr;
}

bool BulletScene::CollidersMayInteract(const ColliderState& a, const ColliderState& b) const {
    if (!a.body && !b.body) return false;
    if (a.body == b.body) return false;
    if (!a.collider->isTrigger && !b.collider->isTrigger) {
        const bool aDynamic = a.body && !a.body->rigidbody->IsKinematic();
        const bool bDynamic = b.body && !b.body->rigidbody->IsKinematic();
        if (!aDynamic && !bDynamic) return false;
    }
    if (!rules_.LayersCollide(a.collider->Owner()->Layer(), b.collider->Owner()->Layer())) return false;
    return !rules_.PairIgnored(a.collider->InstanceId(), b.collider->InstanceId());
}

bool BulletScene::ObjectsMayInteract(const btCollisionObject* a, const btCollisionObject* b) const {
    for (ColliderState* ca : CollidersOf(a))
        for (ColliderState* cb : CollidersOf(b))
            if (CollidersMayInteract(*ca, *cb)) return true;
    return false;
}

void BulletScene::OnNearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    PairRecord& record = pairRecords_[KeyOf(o0, o1)];
    record.step = step_;
    if (!dispatcher.needsCollision(o0, o1)) {
        // Both sides sleep: their overlaps stand as they were.
        stepTriggers_.insert(stepTriggers_.end(), record.triggers.begin(), record.triggers.end());
        return;
    }
    record.triggers.clear();
    const bool interact = ObjectsMayInteract(o0, o1);
    if (interact) btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    if (!pair.m_algorithm) return;
    manifolds_.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds_);
    for (int i = 0; i < manifolds_.size(); ++i) {
        btPersistentManifold* m = manifolds_[i];
        if (!interact) {
            m->clearManifold();
            continue;
        }
        const btCollisionObject* b0 = m->getBody0();
        const btCollisionObject* b1 = m->getBody1();
        for (int j = m->getNumContacts() - 1; j >= 0; --j) {
            btManifoldPoint& pt = m->getContactPoint(j);
            ColliderState* a = Resolve(b0, pt.m_index0);
            ColliderState* b = Resolve(b1, pt.m_index1);
            if (!a || !b || !CollidersMayInteract(*a, *b)) {
                m->removeContactPoint(j);
                continue;
            }
            if (a->collider->isTrigger || b->collider->isTrigger) {
                const auto entry = std::make_pair(a, b);
                if (pt.getDistance() <= 0 &&
                    std::find(record.triggers.begin(), record.triggers.end(), entry) == record.triggers.end())
                    record.triggers.push_back(entry);
                m->removeContactPoint(j);
                continue;
            }
            btVector3 relative(0, 0, 0);
            if (const btRigidBody* r0 = btRigidBody::upcast(b0))
                relative += r0->getVelocityInLocalPoint(pt.m_positionWorldOnA - r0->getCenterOfMassPosition());
            if (const btRigidBody* r1 = btRigidBody::upcast(b1))
                relative -= r1->getVelocityInLocalPoint(pt.m_positionWorldOnB - r1->getCenterOfMassPosition());
            const btVector3 tangential = relative - pt.m_normalWorldOnB * relative.dot(pt.m_normalWorldOnB);
            const bool sliding = tangential.length2() > kSlidingSpeed * kSlidingSpeed;
            pt.m_combinedFriction =
                PhysicMaterial::CombineFriction(a->collider->material, b->collider->material, sliding);
            pt.m_combinedRestitution = PhysicMaterial::CombineBounciness(a->collider->material, b->collider->material);
        }
    }
    stepTriggers_.insert(stepTriggers_.end(), record.triggers.begin(), record.triggers.end());
}

// --- colliders -----------------------------------------------------------------------------------

void BulletScene::BuildShape(ColliderState& s) {
    ColliderShapeDesc desc;
    s.collider->DescribeShape(desc);
    std::string problem;
    s.geometry = ShapeGeometry::FromDesc(desc, s.scale, problem);
    if (!problem.empty())
        WarnOnce("shape:" + std::to_string(s.collider->InstanceId()) + problem,
                 "Collider on '" + NameOf(s.collider) + "': " + problem + "; a safe value is used");
    const ShapeGeometry& g = s.geometry;
    s.shape.reset();
    switch (g.kind) {
        case ColliderShapeDesc::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(g.halfExtents));
            const float smallest = std::min({g.halfExtents.x, g.halfExtents.y, g.halfExtents.z});
            box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
            s.shape = std::move(box);
            break;
        }
        case ColliderShapeDesc::Kind::Sphere:
            s.shape = std::make_unique<btSphereShape>(g.radius);
            break;
        case ColliderShapeDesc::Kind::Capsule:
            if (g.axis == 0) s.shape = std::make_unique<btCapsuleShapeX>(g.radius, 2.0f * g.halfSegment);
            else if (g.axis == 2) s.shape = std::make_unique<btCapsuleShapeZ>(g.radius, 2.0f * g.halfSegment);
            else s.shape = std::make_unique<btCapsuleShape>(g.radius, 2.0f * g.halfSegment);
            break;
        case ColliderShapeDesc::Kind::Mesh: {
            s.meshVertices.clear();
            s.meshIndices.clear();
            static const std::vector<Vector3> kNoVertices;
            static const std::vector<int> kNoTriangles;
            const auto& vertices = desc.vertices ? *desc.vertices : kNoVertices;
            const auto& triangles = desc.triangles ? *desc.triangles : kNoTriangles;
            const int negativeAxes = (g.meshScale.x < 0) + (g.meshScale.y < 0) + (g.meshScale.z < 0);
            const bool mirrored = negativeAxes % 2 == 1;
            s.meshVertices.reserve(vertices.size() * 3);
            for (const Vector3& v : vertices) {
                const Vector3 p = Vector3::Scale(v, g.meshScale);
                s.meshVertices.insert(s.meshVertices.end(), {p.x, p.y, p.z});
            }
            size_t dropped = triangles.size() % 3;
            const int count = static_cast<int>(vertices.size());
            auto usable = [&](int i) {
                return i >= 0 && i < count && std::isfinite(vertices[static_cast<size_t>(i)].x) &&
                       std::isfinite(vertices[static_cast<size_t>(i)].y) &&
                       std::isfinite(vertices[static_cast<size_t>(i)].z);
            };
            for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
                const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
                if (!usable(i0) || !usable(i1) || !usable(i2)) {
                    dropped += 3;
                    continue;
                }
                s.meshIndices.insert(s.meshIndices.end(), {i0, mirrored ? i2 : i1, mirrored ? i1 : i2});
            }
            if (dropped > 0)
                WarnOnce("mesh:" + std::to_string(s.collider->InstanceId()),
                         "MeshCollider on '" + NameOf(s.collider) + "': " + std::to_string(dropped) +
                             " triangle indices name no usable vertex or do not make a whole triangle; dropped");
            if (s.meshIndices.empty()) {
                WarnOnce("emptymesh:" + std::to_string(s.collider->InstanceId()),
                         "MeshCollider on '" + NameOf(s.collider) + "' has no triangles; it takes no part in physics");
                s.meshArrays.reset();
                return;
            }
            s.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(s.meshIndices.size() / 3), s.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(vertices.size()), s.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
            s.shape = std::make_unique<btBvhTriangleMeshShape>(s.meshArrays.get(), true, true);
            break;
        }
    }
    s.shape->setUserPointer(&s);
}

btTransform BulletScene::ShapeWorldTransform(const ColliderState& s) const {
    if (s.body) return s.body->body->getWorldTransform() * s.local;
    if (s.object) return s.object->getWorldTransform();  // kept in step with the transform
    return PoseFromTransform(s);
}

btTransform BulletScene::PoseFromTransform(const ColliderState& s) const {
    const Transform* t = s.collider->GetTransform();
    const Quaternion rotation = t->Rotation();
    return ToBt(t->Position() + rotation * s.geometry.center, rotation);
}

void BulletScene::ComputeLocal(ColliderState& s) const {
    if (s.onBodyObject) {
        s.local = btTransform(btQuaternion::getIdentity(), ToBt(s.geometry.center));
        return;
    }
    const Transform* bodyT = s.body->rigidbody->GetTransform();
    const Transform* t = s.collider->GetTransform();
    const btTransform bodyPose = ToBt(bodyT->Position(), bodyT->Rotation());
    const btTransform shapePose = ToBt(t->Position() + t->Rotation() * s.geometry.center, t->Rotation());
    s.local = bodyPose.inverse() * shapePose;
}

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
    object->setWorldTransform(PoseFromTransform(s));
    // Static objects never need their bounds refreshed by the step; sync does it when they move.
    object->setActivationState(ISLAND_SLEEPING);
    world_->addCollisionObject(object.get());
    s.object = std::move(object);
    ++addedSinceOptimize_;
}

void BulletScene::DropStandalone(ColliderState& s) {
    if (!s.object) return;
    RemoveFromWorld(s.object.get());
    s.object.reset();
}

void BulletScene::UpdateStandalonePose(ColliderState& s) {
    s.object->setWorldTransform(PoseFromTransform(s));
    world_->updateSingleAabb(s.object.get());
}

void BulletScene::RemoveFromWorld(btCollisionObject* object) {
    PurgeRecords(object);
    world_->removeCollisionObject(object);
}

void BulletScene::PurgeRecords(const btCollisionObject* object) {
    std::erase_if(pairRecords_,
                  [object](const auto& entry) { return entry.first.a == object || entry.first.b == object; });
}

Rigidbody* BulletScene::NearestBody(const Collider* collider, const Rigidbody* except) const {
    for (const Transform* t = collider->GetTransform(); t; t = t->Parent()) {
        for (Rigidbody* r : t->Owner()->GetComponents<Rigidbody>())
            if (r != except && r->state_) return r;
    }
    return nullptr;
}

void BulletScene::Detach(ColliderState& s) {
    BodyState* body = s.body;
    if (!body) return;
    std::erase(body->colliders, &s);
    s.body = nullptr;
    RebuildBody(*body);
}

void BulletScene::AttachTo(ColliderState& s, BodyState* body) {
    if (s.body == body && body) return;
    if (!s.shape) {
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
    s.stamp = t->ChangeStamp();
    s.scale = t->LossyScale();
    s.layer = collider->Owner()->Layer();
    BuildShape(s);
    Rigidbody* body = NearestBody(collider, nullptr);
    AttachTo(s, body ? body->state_ : nullptr);
}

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
        world_->getPairCache()->cleanProxyFromPairs(s->object->getBroadphaseHandle(), dispatcher_.get());
        UpdateStandalonePose(*s);
    } else {
        Rigidbody* body = NearestBody(collider, nullptr);
        AttachTo(*s, body ? body->state_ : nullptr);
    }
}

void BulletScene::RemoveCollider(Collider* collider, bool announce) {
    ColliderState* s = collider->state_;
    if (!s) return;
    Detach(*s);
    DropStandalone(*s);
    for (auto& [key, record] : pairRecords_)
        std::erase_if(record.triggers, [s](const auto& t) { return t.first == s || t.second == s; });
    collider->state_ = nullptr;
    SwapRemove(colliders_, s);
    // Last, once everything is consistent: the call-backs may change anything.
    if (announce) tracker_.ColliderLeft(collider);
    else tracker_.Forget(collider);
}

// --- bodies --------------------------------------------------------------------------------------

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
        if (anySolid && c->collider->isTrigger) continue;
        btVector3 cmin, cmax;
        c->shape->getAabb(c->local, cmin, cmax);
        lo.setMin(cmin);
        hi.setMax(cmax);
    }
    if (b.colliders.empty()) return btVector3(1, 1, 1) * (0.1f * mass);  // a 0.5 m ball
    const btVector3 size = hi - lo;
    const float x2 = size.x() * size.x(), y2 = size.y() * size.y(), z2 = size.z() * size.z();
    return btVector3(y2 + z2, x2 + z2, x2 + y2) * (mass / 12.0f);
}

void BulletScene::RebuildBody(BodyState& b) {
    btRigidBody* body = b.body.get();
    if (b.inWorld) {
        RemoveFromWorld(body);
        b.inWorld = false;
    }
    btCollisionShape* shape = nullptr;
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
        for (ColliderState* c : b.colliders) b.compound->addChildShape(c->local, c->shape.get());
        shape = b.compound.get();
    }
    body->setCollisionShape(shape);
    if (b.direct || b.colliders.empty()) b.compound.reset();
    ApplyBodySettings(b);
    world_->addRigidBody(body);
    b.inWorld = true;
    // Adding resets gravity and sleep state for kinematic and gravity-free bodies; set them again.
    ApplyBodySettings(b);
}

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
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(r->Mass(), BodyInertia(b, r->Mass()));
        if (body->getActivationState() == DISABLE_DEACTIVATION || body->getActivationState() == ISLAND_SLEEPING)
            body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    body->updateInertiaTensor();
    if (r->UseGravity() && !kinematic) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(ToBt(gravity_));
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    const RigidbodyConstraints c = r->Constraints();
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
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody->Mass(), nullptr, &emptyShape_, btVector3(1, 1, 1));
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyTag);
    const Transform* t = rigidbody->GetTransform();
    const btTransform pose = ToBt(t->Position(), t->Rotation());
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.lastGood = pose;
    b.stamp = t->ChangeStamp();
    writeOrderDirty_ = true;
    // Colliders below that now have this body as their nearest one move over.
    std::vector<BodyState*> previousOwners;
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
    for (BodyState* p : previousOwners) RebuildBody(*p);
    RebuildBody(b);
    if (!rigidbody->IsKinematic()) {
        b.body->setLinearVelocity(ToBt(rigidbody->velocity_));
        b.body->setAngularVelocity(ToBt(rigidbody->angularVelocity_));
    }
}

void BulletScene::RemoveBody(Rigidbody* rigidbody) {
    BodyState* b = rigidbody->state_;
    if (!b) return;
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
        s->body = nullptr;
        Rigidbody* next = NearestBody(s->collider, rigidbody);
        AttachTo(*s, next ? next->state_ : nullptr);
    }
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
    if (!b.rigidbody->IsKinematic() || jump) {
        body->setInterpolationWorldTransform(pose);
        body->activate(true);
    }
    b.lastGood = pose;
    b.stepPosesKnown = false;  // placed, not moved: nothing to show between
    world_->updateSingleAabb(body);
}

// --- frame ---------------------------------------------------------------------------------------

void BulletScene::SyncTransforms() {
    // After a batch of new static colliders (a level loading) the broadphase trees are rebuilt
    // once, which keeps rays through the level cheap.
    if (addedSinceOptimize_ > 16 && addedSinceOptimize_ * 4 > colliders_.size()) {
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
        if (!SameScale(t->LossyScale(), s.scale)) {
            RebuildCollider(s.collider);
            continue;
        }
        if (s.body) {
            if (s.onBodyObject) continue;
            ComputeLocal(s);
            if (s.body->direct || !s.body->compound) {
                RebuildBody(*s.body);
            } else {
                const auto index =
                    std::find(s.body->colliders.begin(), s.body->colliders.end(), &s) - s.body->colliders.begin();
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

void BulletScene::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    for (auto& b : bodies_)
        if (b->rigidbody->UseGravity() && !b->rigidbody->IsKinematic()) {
            b->body->setGravity(ToBt(gravity));
            b->body->activate(true);
        }
}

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

void BulletScene::Step(float seconds) {
    stepSeconds_ = seconds;
    SyncTransforms();
    RefreshChangedLayers();
    for (auto& owned : bodies_) {
        BodyState& b = *owned;
        btRigidBody* body = b.body.get();
        b.preStepVelocity = body->getLinearVelocity();
        if (!b.hasTargetPosition && !b.hasTargetRotation) continue;
        btTransform pose = body->getWorldTransform();
        if (b.hasTargetPosition) pose.setOrigin(b.targetPosition);
        if (b.hasTargetRotation) pose.setRotation(b.targetRotation);
        b.hasTargetPosition = b.hasTargetRotation = false;
        body->setWorldTransform(pose);
        if (b.rigidbody->IsKinematic()) {
            b.writeBack = true;
        } else {
            body->setInterpolationWorldTransform(pose);
            body->activate(true);
        }
        world_->updateSingleAabb(body);
    }
    ++step_;
    stepTriggers_.clear();
    joints_->Connect();
    world_->stepSimulation(seconds, 0, seconds);
    std::erase_if(pairRecords_, [this](const auto& entry) { return entry.second.step != step_; });
    WriteBack(seconds);
    GatherContacts();
    tracker_.EndStep();
}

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
            if (!body->isActive() && t->ChangeStamp() == b->stamp) continue;
            if (body->isActive()) {
                btVector3 linear = body->getLinearVelocity() * std::clamp(1.0f - r->drag * seconds, 0.0f, 1.0f);
                btVector3 angular =
                    body->getAngularVelocity() * std::clamp(1.0f - r->angularDrag * seconds, 0.0f, 1.0f);
                const float cap = std::max(0.0f, r->maxAngularVelocity);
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
            b->lastGood = body->getWorldTransform();
        }
        const btTransform& pose = body->getWorldTransform();
        if (r->interpolation == RigidbodyInterpolation::Interpolate && !r->IsKinematic()) {
            b->stepFrom = b->stepPosesKnown ? b->stepTo : pose;
            b->stepTo = pose;
            b->stepPosesKnown = true;
        }
        t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()).Normalized());
        b->stamp = t->ChangeStamp();
        for (ColliderState* c : b->colliders) c->stamp = c->collider->GetTransform()->ChangeStamp();
    }
}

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
            if (pt.getDistance() > kContactOffset) continue;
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

// --- rules ---------------------------------------------------------------------------------------

void BulletScene::SetLayersCollide(int a, int b, bool collide) {
    if (rules_.LayersCollide(a, b) == collide) return;
    rules_.SetLayersCollide(a, b, collide);
    if (!collide) {
        DropFilteredPairs();
        return;
    }
    for (auto& s : colliders_) {
        const int layer = s->collider->Owner()->Layer();
        if (layer != a && layer != b) continue;
        if (btCollisionObject* o = ObjectOf(*s)) RefreshPairs(o);
    }
}

bool BulletScene::PairIgnored(const Collider* a, const Collider* b) const {
    return rules_.PairIgnored(a->InstanceId(), b->InstanceId());
}

void BulletScene::SetPairIgnored(Collider* a, Collider* b, bool ignored) {
    if (rules_.PairIgnored(a->InstanceId(), b->InstanceId()) == ignored) return;
    rules_.SetPairIgnored(a->InstanceId(), b->InstanceId(), ignored);
    if (!a->state_ || !b->state_) return;
    btCollisionObject* oa = ObjectOf(*a->state_);
    btCollisionObject* ob = ObjectOf(*b->state_);
    if (!oa || !ob || oa == ob) return;
    if (ignored) {
        if (!ObjectsMayInteract(oa, ob)) {
            PurgeRecords(oa);
            world_->getPairCache()->removeOverlappingPair(oa->getBroadphaseHandle(), ob->getBroadphaseHandle(),
                                                          dispatcher_.get());
        }
    } else {
        RefreshPairs(oa);
    }
}

void BulletScene::RefreshPairs(btCollisionObject* object) {
    PurgeRecords(object);
    world_->refreshBroadphaseProxy(object);
    if (btRigidBody* body = btRigidBody::upcast(object)) body->activate(true);
}

void BulletScene::RefreshChangedLayers() {
    for (auto& s : colliders_) {
        const int layer = s->collider->Owner()->Layer();
        if (layer == s->layer) continue;
        s->layer = layer;
        if (btCollisionObject* o = ObjectOf(*s)) RefreshPairs(o);
    }
}

void BulletScene::DropFilteredPairs() {
    struct Dropper : btOverlapCallback {
        BulletScene* scene;
        bool processOverlap(btBroadphasePair& pair) override {
            const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            if (scene->ObjectsMayInteract(a, b)) return false;
            scene->pairRecords_.erase(KeyOf(a, b));
            return true;
        }
    } dropper;
    dropper.scene = this;
    world_->getPairCache()->processAllOverlappingPairs(&dropper, dispatcher_.get());
}
