// BulletScene filtering: which colliders may interact (layers, ignored pairs, static pairs,
// colliders of one body), the near call-back that applies it per contact and turns trigger
// contacts into overlaps, and the rule changes that refresh the pairs they touch.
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
// Below this relative tangential speed (m/s) a contact uses static friction.
constexpr float kSlidingSpeed = 0.01f;
}  // namespace

// Gives one view over both kinds of object: a span of one for a standalone collider, the body's
// list otherwise, and an empty span for an untagged object. Nothing is copied, so the span is only
// good until the list changes.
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

// Finds the collider behind a contact. For a compound, `index` is the child index, which matches
// the body's collider list. A direct body ignores it, since it has just one collider. Null means
// that no collider could be matched.
ColliderState* BulletScene::Resolve(const btCollisionObject* object, int index) const {
    if (object->getUserIndex() == kColliderTag) return static_cast<ColliderState*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyTag) return nullptr;
    auto* b = static_cast<BodyState*>(object->getUserPointer());
    if (b->direct) return b->colliders[0];
    if (index >= 0 && static_cast<size_t>(index) < b->colliders.size()) return b->colliders[static_cast<size_t>(index)];
    return nullptr;
}

// The one place where all pair rules meet, used for whole objects and for single contacts. Two
// standalone colliders do not interact, even if one is a trigger.
bool BulletScene::CollidersMayInteract(const ColliderState& a, const ColliderState& b) const {
    if (!a.body && !b.body) return false;
    // At least one side has a body here, so equal pointers mean the same body and not two nulls.
    if (a.body == b.body) return false;
    // Two solid colliders need a dynamic body on at least one side: kinematic against static is
    // refused. If either is a trigger this test is skipped, so a kinematic body can still set off
    // a static trigger.
    if (!a.collider->isTrigger && !b.collider->isTrigger) {
        const bool aDynamic = a.body && !a.body->rigidbody->IsKinematic();
        const bool bDynamic = b.body && !b.body->rigidbody->IsKinematic();
        if (!aDynamic && !bDynamic) return false;
    }
    if (!rules_.LayersCollide(a.collider->Owner()->Layer(), b.collider->Owner()->Layer())) return false;
    return !rules_.PairIgnored(a.collider->InstanceId(), b.collider->InstanceId());
}

// One allowed collider pair is enough to let the objects through, so contacts of the other pairs
// still have to be filtered in OnNearPair. An object without colliders interacts with nothing.
bool BulletScene::ObjectsMayInteract(const btCollisionObject* a, const btCollisionObject* b) const {
    for (ColliderState* ca : CollidersOf(a))
        for (ColliderState* cb : CollidersOf(b))
            if (CollidersMayInteract(*ca, *cb)) return true;
    return false;
}

// Runs for each cached pair in a step: Bullet finds the contacts, then each contact is checked
// against the collider rules, turned into a trigger overlap, or given its friction and bounciness.
// The record keeps the pair's overlaps for steps in which both sides sleep.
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
    // An awake pair finds its overlaps afresh, so those that ended drop out.
    record.triggers.clear();
    const bool interact = ObjectsMayInteract(o0, o1);
    if (interact) btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    // Without an algorithm there are no manifolds to read, and the record stays empty.
    if (!pair.m_algorithm) return;
    manifolds_.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds_);
    for (int i = 0; i < manifolds_.size(); ++i) {
        btPersistentManifold* m = manifolds_[i];
        // A pair made under earlier rules may still hold contacts; they are cleared so that the
        // solver does not act on them.
        if (!interact) {
            m->clearManifold();
            continue;
        }
        // The manifold may hold the two objects in the opposite order to the pair, so contact
        // indices must be resolved against its own bodies.
        const btCollisionObject* b0 = m->getBody0();
        const btCollisionObject* b1 = m->getBody1();
        // Runs backwards because removeContactPoint moves the last point into the gap. With four
        // points, removing 1 brings in 3, which has already been handled.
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
                // Bullet also keeps points that are slightly apart, and a positive distance is not
                // yet an overlap. Several points of one collider pair add a single entry.
                if (pt.getDistance() <= 0 &&
                    std::find(record.triggers.begin(), record.triggers.end(), entry) == record.triggers.end())
                    record.triggers.push_back(entry);
                // Removed whether it overlaps or not, so a trigger contact does not reach the
                // solver and nothing is pushed.
                m->removeContactPoint(j);
                continue;
            }
            // Collects the relative velocity at the contact. A standalone collider is not a rigid
            // body, so upcast gives null and its side adds nothing.
            btVector3 relative(0, 0, 0);
            if (const btRigidBody* r0 = btRigidBody::upcast(b0))
                relative += r0->getVelocityInLocalPoint(pt.m_positionWorldOnA - r0->getCenterOfMassPosition());
            if (const btRigidBody* r1 = btRigidBody::upcast(b1))
                relative -= r1->getVelocityInLocalPoint(pt.m_positionWorldOnB - r1->getCenterOfMassPosition());
            // Takes out the part along the normal: (3, -1, 0) against normal (0, 1, 0) leaves (3,
            // 0, 0). Its squared length 9 is above 0.0001, so the contact slides.
            const btVector3 tangential = relative - pt.m_normalWorldOnB * relative.dot(pt.m_normalWorldOnB);
            const bool sliding = tangential.length2() > kSlidingSpeed * kSlidingSpeed;
            // Replaces the value Bullet combined from its own objects, and does so again in each
            // awake step because sliding can start or stop while the contact lasts.
            pt.m_combinedFriction =
                PhysicMaterial::CombineFriction(a->collider->material, b->collider->material, sliding);
            pt.m_combinedRestitution = PhysicMaterial::CombineBounciness(a->collider->material, b->collider->material);
        }
    }
    stepTriggers_.insert(stepTriggers_.end(), record.triggers.begin(), record.triggers.end());
}

void BulletScene::SetLayersCollide(int a, int b, bool collide) {
    if (rules_.LayersCollide(a, b) == collide) return;
    rules_.SetLayersCollide(a, b, collide);
    // Switching a rule off removes cached pairs that no longer have any allowed colliders.
    // Switching it on needs a new search, because the filter kept those pairs out of the cache.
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
    // The rule is already stored, so colliders that register later are filtered by it; only the
    // pair cache has nothing to update yet.
    if (!a->state_ || !b->state_) return;
    btCollisionObject* oa = ObjectOf(*a->state_);
    btCollisionObject* ob = ObjectOf(*b->state_);
    if (!oa || !ob || oa == ob) return;
    if (ignored) {
        // Other colliders of the two bodies may still be allowed to meet. The pair then stays, and
        // OnNearPair drops just the contacts of the ignored colliders.
        if (!ObjectsMayInteract(oa, ob)) {
            PurgeRecords(oa);
            world_->getPairCache()->removeOverlappingPair(oa->getBroadphaseHandle(), ob->getBroadphaseHandle(),
                                                          dispatcher_.get());
        }
    } else {
        RefreshPairs(oa);
    }
}

// Bullet makes a new proxy for the object, so each overlapping partner is put to the filter again.
// A body is also woken, since sleeping pairs are not tested for contacts.
void BulletScene::RefreshPairs(btCollisionObject* object) {
    PurgeRecords(object);
    world_->refreshBroadphaseProxy(object);
    if (btRigidBody* body = btRigidBody::upcast(object)) body->activate(true);
}

void BulletScene::RefreshChangedLayers() {
    for (auto& s : colliders_) {
        const int layer = s->collider->Owner()->Layer();
        if (layer == s->layer) continue;
        // The new layer is stored first, so the change is handled once and not again at the next
        // look.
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
            // Returning false keeps the pair, and true makes Bullet remove it during its own walk
            // over the cache. The record is erased with it, so old overlaps do not come back if
            // the pair forms again.
            if (scene->ObjectsMayInteract(a, b)) return false;
            scene->pairRecords_.erase(KeyOf(a, b));
            return true;
        }
    } dropper;
    dropper.scene = this;
    world_->getPairCache()->processAllOverlappingPairs(&dropper, dispatcher_.get());
}
