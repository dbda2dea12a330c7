// Physics: input checks and forwarding to the current world's physics service.
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_values.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_geometry.h"

namespace {
// The flag is shared by all callers, so the warning appears once per run: after a Raycast without
// a service has logged it, a SphereCast without one fails silently. Callers must test the result
// for null.
BulletScene* SceneFor(const char* what) {
    if (PhysicsWorld* service = PhysicsWorld::Current()) return &service->Scene();
    static bool noted = false;
    if (!noted)
        Log::Warning(std::string("Physics.") + what + ": the current world has no physics service; nothing is found");
    noted = true;
    return nullptr;
}

// The result is always false so that a check can report and fail in one return statement. The key
// joins the query name and the problem, so an empty mask in Raycast is still reported after a bad
// origin in Raycast.
bool Refuse(BulletScene& scene, const char* what, const char* problem) {
    scene.WarnOnce(std::string(what) + problem, std::string("Physics.") + what + ": " + problem + "; nothing is found");
    return false;
}

// Checks what every ray and cast takes; gives the unit direction and the usable distance.
bool CheckCast(BulletScene& scene, const char* what, const Vector3& origin, const Vector3& direction,
               float& maxDistance, int layerMask, Vector3& unit) {
    if (!IsFiniteVector(origin)) return Refuse(scene, what, "the origin is not finite");
    if (!IsFiniteVector(direction)) return Refuse(scene, what, "the direction is not finite");
    unit = direction.Normalized();
    // This relies on Normalized giving the zero vector when there is no usable length. Without a
    // unit direction the distance would not be measured in world units.
    if (unit == Vector3::Zero()) return Refuse(scene, what, "the direction has no length");
    // NaN needs its own test because the comparison with zero below is false for it. Infinity is
    // accepted and cut to kMaxQueryDistance at the end.
    if (std::isnan(maxDistance)) return Refuse(scene, what, "the distance is not a number");
    if (maxDistance < 0.0f) return Refuse(scene, what, "the distance is negative");
    if (layerMask == 0) return Refuse(scene, what, "the layer mask is empty");
    maxDistance = std::min(maxDistance, Physics::kMaxQueryDistance);
    return true;
}

// A radius must be finite and not negative; zero is the thinnest shape the back end builds.
bool CheckRadius(BulletScene& scene, const char* what, float& radius) {
    if (!std::isfinite(radius)) return Refuse(scene, what, "the radius is not finite");
    if (radius < 0.0f) return Refuse(scene, what, "the radius is negative");
    // The radius is a reference, so the caller builds its shape from the raised value. Callers
    // therefore run this check before they construct the shape.
    radius = std::max(radius, kMinShapeExtent);
    return true;
}

// A capsule between two cap centres: its shape (along Y) and pose.
btCapsuleShape CapsuleBetween(const Vector3& a, const Vector3& b, float radius, btTransform& pose) {
    const Vector3 axis = b - a;
    // Coinciding centres give no axis to turn towards, so the capsule stays upright; with a height
    // of 0 it is then a plain sphere.
    const Quaternion rotation =
        axis.Normalized() == Vector3::Zero() ? Quaternion::Identity() : Quaternion::FromToRotation(Vector3::Up(), axis);
    // Bullet centres a capsule on its own origin, so the pose sits halfway between the two cap
    // centres.
    pose = ToBt((a + b) * 0.5f, rotation);
    // Bullet's capsule height is the distance between the cap centres, without the caps. Points
    // (0, 0, 0) and (0, 2, 0) with radius 0.5 give height 2 and a total length of 3.
    return btCapsuleShape(radius, axis.Magnitude());
}

bool CheckOverlap(BulletScene& scene, const char* what, const Vector3& position, float& radius, int layerMask) {
    if (!IsFiniteVector(position)) return Refuse(scene, what, "the position is not finite");
    if (layerMask == 0) return Refuse(scene, what, "the layer mask is empty");
    return CheckRadius(scene, what, radius);
}

bool AnyOverlap(BulletScene& scene, const btConvexShape& shape, const btTransform& pose, int layerMask,
                QueryTriggerInteraction triggers) {
    bool any = false;
    scene.Overlap(shape, pose, layerMask, triggers, [&any](Collider*) {
        any = true;
        // One collider settles the answer, so false tells Overlap to stop looking.
        return false;
    });
    return any;
}

bool LayerInRange(const char* what, int layer) {
    // LayerRules wraps layer numbers with & 31, so an unchecked 32 would quietly act on layer 0.
    if (layer >= 0 && layer < 32) return true;
    Log::Warning(std::string("Physics.") + what + ": layer " + std::to_string(layer) + " is outside 0..31; ignored");
    return false;
}
}  // namespace

Vector3 Physics::Gravity() {
    PhysicsWorld* service = PhysicsWorld::Current();
    // Reading without a physics service returns this default and logs nothing, unlike the setter.
    return service ? service->Scene().Gravity() : Vector3{0.0f, -9.81f, 0.0f};
}

void Physics::SetGravity(const Vector3& gravity) {
    // A NaN or infinite gravity would spread through the arithmetic of the bodies it acts on, so
    // the old value is kept.
    if (!IsFiniteVector(gravity)) {
        Log::Warning("Physics.SetGravity: ignored a non-finite gravity");
        return;
    }
    if (BulletScene* scene = SceneFor("SetGravity")) scene->SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
    PhysicsWorld* service = PhysicsWorld::Current();
    return service ? service->Scene().queriesHitTriggers : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (BulletScene* scene = SceneFor("SetQueriesHitTriggers")) scene->queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!LayerInRange("IgnoreLayerCollision", layerA) || !LayerInRange("IgnoreLayerCollision", layerB)) return;
    // The scene stores whether layers collide while the caller says whether to ignore them, hence
    // the negation.
    if (BulletScene* scene = SceneFor("IgnoreLayerCollision")) scene->SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!LayerInRange("GetIgnoreLayerCollision", layerA) || !LayerInRange("GetIgnoreLayerCollision", layerB))
        return false;
    PhysicsWorld* service = PhysicsWorld::Current();
    // No service and an out-of-range layer both read as "not ignored".
    return service && !service->Scene().LayersCollide(layerA, layerB);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b) {
        Log::Warning("Physics.IgnoreCollision: a collider is missing; ignored");
        return;
    }
    // A collider has no contact with itself to ignore, so this is a silent no-op.
    if (a == b) return;
    if (BulletScene* scene = SceneFor("IgnoreCollision")) scene->SetPairIgnored(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    PhysicsWorld* service = PhysicsWorld::Current();
    return service && a && b && service->Scene().PairIgnored(a, b);
}

void Physics::SyncTransforms() {
    if (BulletScene* scene = SceneFor("SyncTransforms")) scene->SyncTransforms();
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    BulletScene* scene = SceneFor("Raycast");
    Vector3 unit;
    // The scene is tested before it is dereferenced. CheckCast fills in the unit direction and
    // caps this function's own copy of maxDistance, so both are ready for the call below.
    if (!scene || !CheckCast(*scene, "Raycast", origin, direction, maxDistance, layerMask, unit)) return false;
    // The last two arguments choose the kind of answer: a hit pointer asks for a single hit, while
    // RaycastAll passes null there and a list to collect every hit.
    return scene->Raycast(origin, unit, maxDistance, layerMask, triggers, &hit, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    BulletScene* scene = SceneFor("RaycastAll");
    Vector3 unit;
    if (scene && CheckCast(*scene, "RaycastAll", origin, direction, maxDistance, layerMask, unit))
        scene->Raycast(origin, unit, maxDistance, layerMask, triggers, nullptr, &hits);
    return hits;
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    static std::vector<RaycastHit> scratch;  // main thread only; keeps its capacity
    // The buffer still holds the hits of the previous call, which must not be returned with the
    // new ones.
    scratch.clear();
    BulletScene* scene = SceneFor("RaycastNonAlloc");
    Vector3 unit;
    if (!scene || !CheckCast(*scene, "RaycastNonAlloc", origin, direction, maxDistance, layerMask, unit)) return 0;
    scene->Raycast(origin, unit, maxDistance, layerMask, triggers, nullptr, &scratch);
    // The ray gathers its hits first and only then are they cut to the span: 5 hits with room for
    // 3 return 3. The result is the number written, not the number found, and entries beyond it
    // keep their old contents.
    const size_t count = std::min(scratch.size(), results.size());
    std::copy_n(scratch.begin(), count, results.begin());
    return static_cast<int>(count);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    BulletScene* scene = SceneFor("Linecast");
    if (!scene) return false;
    // CheckCast sees only the start and the difference, so a bad end would otherwise be reported
    // as a bad direction.
    if (!IsFiniteVector(end)) return Refuse(*scene, "Linecast", "the end is not finite");
    const Vector3 delta = end - start;
    // The length serves as the cast's maximum distance and is not const because CheckCast may cap
    // it. Equal end points give a zero direction, which is refused, so such a line hits nothing.
    float length = delta.Magnitude();
    Vector3 unit;
    if (!CheckCast(*scene, "Linecast", start, delta, length, layerMask, unit)) return false;
    return scene->Raycast(start, unit, length, layerMask, triggers, &hit, nullptr);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    BulletScene* scene = SceneFor("SphereCast");
    Vector3 unit;
    // The radius check must run before the sphere is built, because it raises a zero radius to the
    // thinnest usable one.
    if (!scene || !CheckCast(*scene, "SphereCast", origin, direction, maxDistance, layerMask, unit) ||
        !CheckRadius(*scene, "SphereCast", radius))
        return false;
    const btSphereShape sphere(radius);
    return scene->ConvexCast(sphere, ToBt(origin, Quaternion::Identity()), unit, maxDistance, layerMask, triggers, hit);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    BulletScene* scene = SceneFor("CapsuleCast");
    if (!scene) return false;
    // CheckCast covers point1 as the origin, so point2 has to be checked here before it shapes the
    // capsule.
    if (!IsFiniteVector(point2)) return Refuse(*scene, "CapsuleCast", "an end point is not finite");
    Vector3 unit;
    if (!CheckCast(*scene, "CapsuleCast", point1, direction, maxDistance, layerMask, unit) ||
        !CheckRadius(*scene, "CapsuleCast", radius))
        return false;
    btTransform pose;
    const btCapsuleShape capsule = CapsuleBetween(point1, point2, radius, pose);
    return scene->ConvexCast(capsule, pose, unit, maxDistance, layerMask, triggers, hit);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    BulletScene* scene = SceneFor("BoxCast");
    Vector3 unit;
    if (!scene || !CheckCast(*scene, "BoxCast", center, direction, maxDistance, layerMask, unit)) return false;
    // This must come before the sign test, since NaN compares false with zero and would pass as a
    // valid size.
    if (!IsFiniteVector(halfExtents)) return Refuse(*scene, "BoxCast", "the box size is not finite");
    if (halfExtents.x < 0 || halfExtents.y < 0 || halfExtents.z < 0)
        return Refuse(*scene, "BoxCast", "the box size is negative");
    // The quaternion's x, y and z borrow the vector check, which leaves w to be tested separately.
    if (!IsFiniteVector({orientation.x, orientation.y, orientation.z}) || !std::isfinite(orientation.w))
        return Refuse(*scene, "BoxCast", "the orientation is not finite");
    // Each side is raised on its own, so half extents of (0, 1, 1) become a thin sheet instead of
    // being refused.
    const Vector3 half = Vector3::Max(halfExtents, Vector3{kMinShapeExtent, kMinShapeExtent, kMinShapeExtent});
    btBoxShape box(ToBt(half));
    // Bullet keeps a box's margin inside its half extents, so the margin must stay smaller than
    // the thinnest one. A smallest half extent of 0.5 gives 0.001; below 0.002 the margin becomes
    // half of that extent, which leaves a core of positive size.
    box.setMargin(std::min(0.001f, 0.5f * std::min({half.x, half.y, half.z})));
    // Bullet expects a unit quaternion for a rotation, so an orientation of any other length is
    // scaled first.
    return scene->ConvexCast(box, ToBt(center, orientation.Normalized()), unit, maxDistance, layerMask, triggers, hit);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    BulletScene* scene = SceneFor("CheckSphere");
    if (!scene || !CheckOverlap(*scene, "CheckSphere", position, radius, layerMask)) return false;
    const btSphereShape sphere(radius);
    return AnyOverlap(*scene, sphere, ToBt(position, Quaternion::Identity()), layerMask, triggers);
}

bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, int layerMask,
                           QueryTriggerInteraction triggers) {
    BulletScene* scene = SceneFor("CheckCapsule");
    if (!scene) return false;
    // CheckOverlap tests only the start point, so the end needs its own check.
    if (!IsFiniteVector(end)) return Refuse(*scene, "CheckCapsule", "an end point is not finite");
    if (!CheckOverlap(*scene, "CheckCapsule", start, radius, layerMask)) return false;
    btTransform pose;
    const btCapsuleShape capsule = CapsuleBetween(start, end, radius, pose);
    return AnyOverlap(*scene, capsule, pose, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    BulletScene* scene = SceneFor("OverlapSphere");
    // A refused query returns the empty list, which looks the same to the caller as a query that
    // found nothing.
    if (!scene || !CheckOverlap(*scene, "OverlapSphere", position, radius, layerMask)) return found;
    const btSphereShape sphere(radius);
    scene->Overlap(sphere, ToBt(position, Quaternion::Identity()), layerMask, triggers, [&found](Collider* c) {
        found.push_back(c);
        // True keeps the search going, so the list ends up with every collider that Overlap
        // reports.
        return true;
    });
    return found;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    BulletScene* scene = SceneFor("OverlapSphereNonAlloc");
    // The empty span has to be turned away here because the callback writes its collider before it
    // checks for room.
    if (!scene || results.empty() || !CheckOverlap(*scene, "OverlapSphereNonAlloc", position, radius, layerMask))
        return 0;
    const btSphereShape sphere(radius);
    size_t count = 0;
    scene->Overlap(sphere, ToBt(position, Quaternion::Identity()), layerMask, triggers, [&](Collider* c) {
        results[count++] = c;
        // The search stops as soon as the span is full. With two slots the first collider returns
        // true (1 < 2) and the second returns false (2 < 2), so no write goes past the end.
        return count < results.size();
    });
    return static_cast<int>(count);
}
