// BulletScene queries: rays (exact tests per shape), shape casts and overlap tests, each
// walking Bullet's broadphase and then testing every collider of the objects it finds.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_scene.h"

namespace {
// A cast whose first contact is at (or before) its start overlapped the collider already.
constexpr float kStartOverlapFraction = 1e-6f;

// A collider attached to a body reports the body's transform, even when it sits on a child object;
// one without a body reports its own transform and an empty rigidbody handle.
void FillHit(RaycastHit& hit, const ColliderState& s, const Vector3& point, const Vector3& normal, float distance) {
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = Handle<Collider>(s.collider);
    Rigidbody* body = s.body ? s.body->rigidbody : nullptr;
    hit.rigidbody = Handle<Rigidbody>(body);
    hit.transform = Handle<Transform>(body ? body->GetTransform() : s.collider->GetTransform());
}

// Nearest front-facing triangle along a ray. Back faces are filtered by winding order, so a mesh
// must keep its triangles wound outward; BuildShape swaps two indices of mirrored meshes for this
// reason.
struct TriangleRay : btTriangleRaycastCallback {
    TriangleRay(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}
    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
        hit = true;
        hitNormal = normal;
        // Bullet stores the returned value as the new m_hitFraction and from then on reports only
        // nearer triangles, so the last normal kept belongs to the nearest hit.
        return fraction;
    }
    bool hit = false;
    btVector3 hitNormal{0, 1, 0};
};

// Keeps the closest contact of a swept shape against one collider. A fresh one is needed per
// collider, since hit and fraction are not reset.
struct SweepResult : btCollisionWorld::ConvexResultCallback {
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        hit = true;
        fraction = r.m_hitFraction;
        // Lowering this limit makes Bullet skip later contacts that are farther along the sweep,
        // for example other triangles of the same mesh.
        m_closestHitFraction = fraction;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite its name, Bullet fills this member with a world-space point in convex sweeps, so
        // it needs no transform, unlike the normal.
        point = r.m_hitPointLocal;
        return fraction;
    }
    bool hit = false;
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
};

struct TouchResult : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // A contact point may be reported while a small gap is left between the shapes. Just zero
        // distance or penetration counts as an overlap.
        if (cp.getDistance() <= 0) touching = true;
        return 0;
    }
    bool touching = false;
};
}  // namespace

// Checks the layer first, then the trigger rule. Layer 3 with mask 8 passes because 8 >> 3 is 1;
// mask -1 becomes all ones and admits layers 0 to 31. The cast to unsigned keeps the shift free of
// sign bits, and the layer must lie in 0 to 31 for the shift to be defined.
bool BulletScene::PassesQuery(const ColliderState& s, int layerMask, QueryTriggerInteraction triggers) const {
    const int layer = s.collider->Owner()->Layer();
    if (!((static_cast<uint32_t>(layerMask) >> layer) & 1u)) return false;
    if (!s.collider->isTrigger) return true;
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

// Moves the ray into the shape's local space, tests it there and turns the normal back to world
// space. The pose holds only rotation and translation, so a local distance is also a world
// distance. The direction should have unit length, and distance and normal are meaningful only
// after a true result.
bool BulletScene::RayHitsCollider(const ColliderState& s, const Vector3& origin, const Vector3& direction,
                                  float maxDistance, float& distance, Vector3& normal) const {
    const btTransform pose = ShapeWorldTransform(s);
    const btVector3 localOrigin = pose.invXform(ToBt(origin));
    // A vector times a matrix multiplies by the transpose, which for a rotation is its inverse.
    // The direction is thus rotated but not translated.
    const btVector3 localDirection = ToBt(direction) * pose.getBasis();
    if (s.geometry.kind == ColliderShapeDesc::Kind::Mesh) {
        const btVector3 localEnd = localOrigin + localDirection * maxDistance;
        TriangleRay ray(localOrigin, localEnd);
        // The cast relies on BuildShape making a btBvhTriangleMeshShape for the Mesh kind and for
        // no other.
        static_cast<btBvhTriangleMeshShape*>(s.shape.get())->performRaycast(&ray, localOrigin, localEnd);
        if (!ray.hit) return false;
        // The fraction is relative to the segment given to Bullet: 0.25 of a 40 unit ray is a
        // distance of 10.
        distance = ray.m_hitFraction * maxDistance;
        normal = FromBt(pose.getBasis() * ray.hitNormal).Normalized();
        return true;
    }
    Vector3 localNormal;
    if (!s.geometry.Raycast(FromBt(localOrigin), FromBt(localDirection), maxDistance, distance, localNormal))
        return false;
    normal = FromBt(pose.getBasis() * ToBt(localNormal));
    return true;
}

// Walks the broadphase trees with an explicit stack, nearest boxes first, and calls visit for each
// leaf the ray reaches. reach is a reference on purpose: visit may shorten it, which prunes the
// rest of the walk. The stack is a member shared by all walks, so visit must not start another
// query that uses WalkRay.
template <class Visit>
void BulletScene::WalkRay(const btVector3& from, const btVector3& direction, float& reach, Visit&& visit,
                          const btVector3& boxMin, const btVector3& boxMax) {
    btVector3 inverse;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
        // A zero component gets a huge finite inverse instead of infinity, which could turn into
        // NaN when multiplied by zero. On that axis the ray then passes only if its start lies
        // between the two planes.
        inverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
        signs[i] = inverse[i] < 0;
    }
    auto entry = [&](const btDbvtNode* node, btScalar& t) {
        // Growing each node by the cast shape's box lets the shape be treated as a single moving
        // point. A node from 10 to 12 and a cast box from -1 to 1 give 9 to 13, so a cast from 0
        // enters at 9, when its front face touches.
        const btVector3 bounds[2] = {node->volume.Mins() - boxMax, node->volume.Maxs() - boxMin};
        return btRayAabb2(from, inverse, signs, bounds, t, 0, reach);
    };
    walkStack_.clear();
    for (const btDbvt& set : broadphase_.m_sets) {
        btScalar t;
        if (set.m_root && entry(set.m_root, t)) walkStack_.push_back({set.m_root, t});
    }
    while (!walkStack_.empty()) {
        const WalkEntry top = walkStack_.back();
        walkStack_.pop_back();
        // reach may have shrunk since this node was pushed, so it is compared again: a node
        // entered at 8 is dropped once a hit at 5 is known.
        if (top.entry > reach) continue;
        const btDbvtNode* node = top.node;
        if (node->isleaf()) {
            visit(static_cast<btBroadphaseProxy*>(node->data));
            continue;
        }
        btScalar t0, t1;
        const bool hit0 = entry(node->childs[0], t0);
        const bool hit1 = entry(node->childs[1], t1);
        // The nearer child goes on top, so it is opened first.
        if (hit0 && hit1) {
            const bool firstNearer = t0 <= t1;
            walkStack_.push_back(firstNearer ? WalkEntry{node->childs[1], t1} : WalkEntry{node->childs[0], t0});
            walkStack_.push_back(firstNearer ? WalkEntry{node->childs[0], t0} : WalkEntry{node->childs[1], t1});
        } else if (hit0) {
            walkStack_.push_back({node->childs[0], t0});
        } else if (hit1) {
            walkStack_.push_back({node->childs[1], t1});
        }
    }
}

// Serves both the nearest-hit and the all-hits query. With nearest set, reach shrinks at each hit
// and farther colliders are skipped, so a complete list in all needs nearest to be null. Hits are
// appended to all without clearing it, and the final sort covers whatever it held before.
bool BulletScene::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                          QueryTriggerInteraction triggers, RaycastHit* nearest, std::vector<RaycastHit>* all) {
    // Transforms changed since the last sync must reach Bullet first, or the ray would test old
    // poses.
    SyncTransforms();
    float reach = maxDistance;
    bool found = false;
    WalkRay(ToBt(origin), ToBt(direction), reach, [&](const btBroadphaseProxy* proxy) {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        for (const ColliderState* s : CollidersOf(object)) {
            if (!PassesQuery(*s, layerMask, triggers)) continue;
            float distance;
            Vector3 normal;
            // Passing reach rather than maxDistance means a collider must be hit within the
            // nearest distance so far. After a hit at 12, a mesh is tested with a 12 unit ray, and
            // a fraction of 0.5 there gives 6.
            if (!RayHitsCollider(*s, origin, direction, reach, distance, normal)) continue;
            found = true;
            RaycastHit hit;
            FillHit(hit, *s, origin + direction * distance, normal, distance);
            if (all) all->push_back(hit);
            if (nearest) {
                *nearest = hit;
                reach = distance;  // only nearer colliders matter now
            }
        }
    });
    if (all)
        std::sort(all->begin(), all->end(),
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return found;
}

// Sweeps a convex shape and keeps the nearest collider that it did not already overlap at the
// start. hit is written only when the result is true. The direction should have unit length so
// that fraction times maxDistance is a distance.
bool BulletScene::ConvexCast(const btConvexShape& shape, const btTransform& start, const Vector3& direction,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers, RaycastHit& hit) {
    SyncTransforms();
    btTransform end = start;
    end.setOrigin(start.getOrigin() + ToBt(direction) * maxDistance);
    btVector3 boxMin, boxMax;
    // The box is taken with the rotation alone, so it is relative to the shape's origin, as
    // WalkRay expects; including the position would offset the nodes twice.
    shape.getAabb(btTransform(start.getBasis()), boxMin, boxMax);
    float reach = maxDistance;
    bool found = false;
    WalkRay(
        start.getOrigin(), ToBt(direction), reach,
        [&](const btBroadphaseProxy* proxy) {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            for (const ColliderState* s : CollidersOf(object)) {
                if (!PassesQuery(*s, layerMask, triggers)) continue;
                SweepResult result;
                // Each collider is swept with its own shape and pose instead of the body's
                // compound, so layer and trigger rules apply per collider and the hit names the
                // right one.
                btCollisionWorld::objectQuerySingle(&shape, start, end, object, s->shape.get(), ShapeWorldTransform(*s),
                                                    result, 0);
                // Each sweep runs the full length, so nearness is checked here. With maxDistance
                // 20, a fraction of 0.25 means 5 and is kept only while reach is above 5.
                if (!result.hit || result.fraction <= kStartOverlapFraction || result.fraction * maxDistance >= reach)
                    continue;
                found = true;
                reach = result.fraction * maxDistance;
                Vector3 normal = FromBt(result.normal).Normalized();
                // The reported normal is made to face against the cast, whichever side the contact
                // test gave.
                if (Vector3::Dot(normal, direction) > 0) normal = -normal;
                FillHit(hit, *s, FromBt(result.point), normal, reach);
            }
        },
        boxMin, boxMax);
    return found;
}

// Calls found for each collider that truly touches the shape, until found returns false. Both
// scratch objects belong to the scene, so found must not start another Overlap: that would replace
// the query shape in the middle of the walk.
void BulletScene::Overlap(const btConvexShape& shape, const btTransform& pose, int layerMask,
                          QueryTriggerInteraction triggers, const std::function<bool(Collider*)>& found) {
    SyncTransforms();
    queryObject_.setCollisionShape(const_cast<btConvexShape*>(&shape));
    queryObject_.setWorldTransform(pose);
    btVector3 boxMin, boxMax;
    shape.getAabb(pose, boxMin, boxMax);
    struct Collector : btBroadphaseAabbCallback {
        BulletScene* scene;
        int mask;
        QueryTriggerInteraction triggers;
        const std::function<bool(Collider*)>* found;
        bool stopped = false;
        bool process(const btBroadphaseProxy* proxy) override {
            // Bullet's tree walk ignores the returned value and goes on to further proxies, so
            // this flag is what ends the work after found returns false.
            if (stopped) return false;
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            for (ColliderState* s : scene->CollidersOf(object)) {
                if (!scene->PassesQuery(*s, mask, triggers)) continue;
                // The collider's shape is placed on a scratch object at its own world pose, so one
                // child of a compound can be tested alone.
                scene->targetObject_.setCollisionShape(s->shape.get());
                scene->targetObject_.setWorldTransform(scene->ShapeWorldTransform(*s));
                TouchResult touch;
                scene->world_->contactPairTest(&scene->queryObject_, &scene->targetObject_, touch);
                if (touch.touching && !(*found)(s->collider)) {
                    stopped = true;
                    return false;
                }
            }
            return true;
        }
    } collector;
    collector.scene = this;
    collector.mask = layerMask;
    collector.triggers = triggers;
    collector.found = &found;
    broadphase_.aabbTest(boxMin, boxMax, collector);
}

// World-axis box around the shape, which for a rotated shape is looser than the shape itself. It
// does not sync transforms, and the shape must not be null.
Bounds BulletScene::ShapeBounds(const ColliderState& s) const {
    btVector3 lo, hi;
    s.shape->getAabb(ShapeWorldTransform(s), lo, hi);
    return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

// Solved in local space, where the geometry is defined, then carried back. The pose has no scale,
// so the closest local point is also the closest world point.
Vector3 BulletScene::ShapeClosestPoint(const ColliderState& s, const Vector3& point) const {
    const btTransform pose = ShapeWorldTransform(s);
    const Vector3 local = FromBt(pose.invXform(ToBt(point)));
    return FromBt(pose * ToBt(s.geometry.ClosestPoint(local)));
}

// Triggers are considered only when the body has no solid collider at all. A body without
// colliders yields its own origin. Squared distances are enough to compare: gaps of 3 and 2 become
// 9 and 4, and the second wins.
Vector3 BulletScene::BodyClosestPoint(const BodyState& b, const Vector3& point) const {
    bool anySolid = false;
    for (const ColliderState* c : b.colliders) anySolid = anySolid || !c->collider->isTrigger;
    Vector3 best = FromBt(b.body->getWorldTransform().getOrigin());
    float bestDistance = Mathf::Infinity;
    for (const ColliderState* c : b.colliders) {
        if (anySolid && c->collider->isTrigger) continue;
        const Vector3 p = ShapeClosestPoint(*c, point);
        const float d = (p - point).SqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}
