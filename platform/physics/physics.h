// Physics: the game's entry to the physics service of the current world: gravity, the layer
// collision matrix, pair ignoring and the scene queries. Without a current world or physics
// service every query finds nothing and every setter does nothing (logged once).
//
// Queries see every collider whose object is active and that is enabled, at its transform's
// current pose (objects moved or created this frame included). Each takes a layer mask (bit n
// = layer n) and a trigger rule. A collider whose shape already contains the query's origin
// (or overlaps the cast shape at its start) is not hit. Distances are metres, directions need
// not be unit length. Zero-length directions, non-finite values, negative sizes or distances
// and empty masks give an empty result with one log line; an infinite maxDistance is limited
// to kMaxQueryDistance. Collider pointers returned are valid for the current call only (keep a
// Handle<Collider>). Main thread only.
#pragma once

#include <span>
#include <vector>

#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/raycast_hit.h"

class Collider;

enum class QueryTriggerInteraction {
    UseGlobal,  // follow Physics::QueriesHitTriggers() (true unless changed)
    Ignore,     // skip trigger colliders
    Collide,    // include trigger colliders
};

class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    // What rays, casts and checks test unless told otherwise: every layer but "ignore raycast" (2).
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float kMaxQueryDistance = 100000.0f;

    // m/s^2, (0, -9.81, 0) by default.
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Layers 0..31; the matrix is symmetric and applies from the next query or step. Pairs that
    // stop colliding end their contacts (exit calls) at the next step.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Two particular colliders never touch while ignored (until either is destroyed); disabling
    // and enabling them keeps the setting.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);

    // Pushes moved transforms into the simulation now (queries and steps do it themselves).
    static void SyncTransforms();

    // Rays ------------------------------------------------------------------------------------
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // One hit per collider met, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // RaycastAll into the caller's buffer; returns how many were written (the nearest ones).
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                               float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A ray from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Shape casts: the shape moves from its start along direction; the hit is the first
    // contact (point on the collider, its normal, distance travelled).
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A capsule whose cap centres are point1 and point2.
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                            RaycastHit& hit, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                        const Quaternion& orientation = Quaternion::Identity(), float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Overlap tests ----------------------------------------------------------------------------
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The capsule whose cap centres are start and end.
    static bool CheckCapsule(const Vector3& start, const Vector3& end, float radius,
                             int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere, in the order the broadphase finds them.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};
