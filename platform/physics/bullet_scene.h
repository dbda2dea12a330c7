// BulletScene: the Bullet side of PhysicsWorld (internal to platform/physics; game code never
// includes it). It owns every Bullet object, through the states of bullet_states.h:
//  - a static or unattached collider is one btCollisionObject;
//  - a rigid body is one btRigidBody whose shape is its only collider's shape, or a compound of
//    all colliders attached to it (its own and those of children without a closer body);
//  - filtering (layer matrix, ignored pairs, static-static pairs, colliders of one body) runs in
//    the broadphase's overlap filter and again per contact point in the near call-back, which
//    also turns trigger contacts into overlaps and sets the combined friction and bounciness.
// Components register in OnEnable and leave in OnDisable; states point back at their component
// only while registered. Transforms are pulled in lazily: a query or step first compares
// change stamps (nothing to do when no transform changed since the last look).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/physics/bullet_states.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/joint_set.h"
#include "platform/physics/layer_rules.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_geometry.h"

class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // --- registration (called by the components) ------------------------------------------------
    void AddCollider(Collider* collider);
    // `announce` sends the exit call-backs of its contacts (not from a destructor).
    void RemoveCollider(Collider* collider, bool announce = true);
    void RebuildCollider(Collider* collider);
    void AddBody(Rigidbody* rigidbody);
    void RemoveBody(Rigidbody* rigidbody);
    // Mass, gravity, kinematic flag, constraints or velocities changed on the component.
    void ApplyBodySettings(BodyState& state);
    void ForgetCollider(uint64_t instanceId) { rules_.ForgetCollider(instanceId); }
    JointSet& Joints() { return *joints_; }

    // --- frame --------------------------------------------------------------------------------
    void SyncTransforms();
    void Step(float seconds);
    // Shows every interpolated body `progress` (0..1) of the way from its last step's start pose
    // to its end pose, unless game code moved its transform since that step.
    void ShowInterpolatedPoses(float progress);

    // --- settings -------------------------------------------------------------------------------
    Vector3 Gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    bool queriesHitTriggers = true;
    bool LayersCollide(int a, int b) const { return rules_.LayersCollide(a, b); }
    void SetLayersCollide(int a, int b, bool collide);
    bool PairIgnored(const Collider* a, const Collider* b) const;
    void SetPairIgnored(Collider* a, Collider* b, bool ignored);

    // --- queries (inputs checked by the facade: unit direction, finite values, clamped distance)
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* nearest, std::vector<RaycastHit>* all);
    bool ConvexCast(const btConvexShape& shape, const btTransform& start, const Vector3& direction, float maxDistance,
                    int layerMask, QueryTriggerInteraction triggers, RaycastHit& hit);
    // Calls `found` for each collider overlapping the shape until it returns false.
    void Overlap(const btConvexShape& shape, const btTransform& pose, int layerMask, QueryTriggerInteraction triggers,
                 const std::function<bool(Collider*)>& found);

    // --- collider and body details --------------------------------------------------------------
    btTransform ShapeWorldTransform(const ColliderState& state) const;
    Bounds ShapeBounds(const ColliderState& state) const;
    Vector3 ShapeClosestPoint(const ColliderState& state, const Vector3& point) const;
    // The body's point nearest to `point` over its colliders (its origin when it has none).
    Vector3 BodyClosestPoint(const BodyState& state, const Vector3& point) const;

    // Logs `message` the first time this key is seen by this scene; true when it was logged.
    bool WarnOnce(const std::string& key, const std::string& message);

    // Called from Bullet's broadphase and near call-back.
    bool ObjectsMayInteract(const btCollisionObject* a, const btCollisionObject* b) const;
    void OnNearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

private:
    struct PtrPair {
        const void* a;
        const void* b;
        bool operator==(const PtrPair&) const = default;
    };
    struct PtrPairHash {
        size_t operator()(const PtrPair& p) const noexcept {
            return std::hash<const void*>()(p.a) * 31u ^ std::hash<const void*>()(p.b);
        }
    };
    // Trigger overlaps of one broadphase pair, kept while the pair sleeps.
    struct PairRecord {
        uint64_t step = 0;
        std::vector<std::pair<ColliderState*, ColliderState*>> triggers;
    };

    static PtrPair KeyOf(const btCollisionObject* a, const btCollisionObject* b) {
        return a < b ? PtrPair{a, b} : PtrPair{b, a};
    }
    std::span<ColliderState* const> CollidersOf(const btCollisionObject* object) const;
    ColliderState* Resolve(const btCollisionObject* object, int index) const;
    bool CollidersMayInteract(const ColliderState& a, const ColliderState& b) const;
    bool PassesQuery(const ColliderState& state, int layerMask, QueryTriggerInteraction triggers) const;

    void BuildShape(ColliderState& state);
    void MakeStandalone(ColliderState& state);
    void DropStandalone(ColliderState& state);
    void UpdateStandalonePose(ColliderState& state);
    Rigidbody* NearestBody(const Collider* collider, const Rigidbody* except) const;
    void AttachTo(ColliderState& state, BodyState* body);
    void RebuildBody(BodyState& state);
    btVector3 BodyInertia(const BodyState& state, float mass) const;
    void PlaceBodyAtTransform(BodyState& state);
    void RemoveFromWorld(btCollisionObject* object);
    void PurgeRecords(const btCollisionObject* object);
    void ComputeLocal(ColliderState& state) const;
    // A standalone shape's pose from its transform (the collision object keeps the last one).
    btTransform PoseFromTransform(const ColliderState& state) const;
    btCollisionObject* ObjectOf(const ColliderState& state) const;
    void Detach(ColliderState& state);
    // Calls visit(proxy) for each broadphase leaf the ray (unit direction) passes through,
    // nearest box first; boxes beginning beyond `reach` are skipped, and visit may shorten it.
    // A swept shape widens every box by its own bounds (relative to its origin).
    template <class Visit>
    void WalkRay(const btVector3& from, const btVector3& direction, float& reach, Visit&& visit,
                 const btVector3& boxMin = btVector3(0, 0, 0), const btVector3& boxMax = btVector3(0, 0, 0));
    bool RayHitsCollider(const ColliderState& state, const Vector3& origin, const Vector3& direction, float maxDistance,
                         float& distance, Vector3& normal) const;
    void RefreshPairs(btCollisionObject* object);
    void DropFilteredPairs();
    // Objects whose layer changed since the last step look for new partners.
    void RefreshChangedLayers();
    void SortWriteOrder();
    void WriteBack(float seconds);
    void GatherContacts();

    btDefaultCollisionConfiguration configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    btEmptyShape emptyShape_;

    std::vector<std::unique_ptr<ColliderState>> colliders_;
    std::vector<std::unique_ptr<BodyState>> bodies_;
    std::vector<BodyState*> writeOrder_;
    bool writeOrderDirty_ = false;
    uint64_t syncedStamp_ = 0;

    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    LayerRules rules_;
    ContactTracker tracker_;
    uint64_t step_ = 0;
    float stepSeconds_ = 0.02f;
    std::unordered_map<PtrPair, PairRecord, PtrPairHash> pairRecords_;
    btManifoldArray manifolds_;
    std::vector<std::pair<ColliderState*, ColliderState*>> stepTriggers_;  // this step's, in pair order
    std::unordered_set<std::string> warned_;
    std::unique_ptr<JointSet> joints_;  // before the bodies go: constraints point at them

    // Scratch objects for queries.
    struct WalkEntry {
        const btDbvtNode* node;
        btScalar entry;
    };
    std::vector<WalkEntry> walkStack_;
    size_t addedSinceOptimize_ = 0;
    btCollisionObject queryObject_;
    btCollisionObject targetObject_;
};
