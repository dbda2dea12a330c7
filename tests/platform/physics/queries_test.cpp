// Scene queries against a small fixed scene of known shapes, with hand-computed answers.
#include <cmath>

#include "platform/physics/static_collider_triangles.h"

#include "tests/platform/physics/physics_fixture.h"

namespace {
// Box 2 m at z 5 (faces at z 4 and 6); ball r 1 at x 5; capsule r 0.5, 3 m tall at x -5; the
// same box turned 45 degrees at x 10; a ball r 0.5 scaled by 2 at x 15; a 10 x 10 plane mesh
// at y -2 facing up; a trigger box at z -5; a box on layer 8 above the first; one on layer 2
// (ignore raycast) below it.
const char* kQueryScene = R"({"objects": [
  {"name": "Box", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]},
  {"name": "Ball", "position": [5, 0, 5], "components": [{"type": "SphereCollider", "radius": 1}]},
  {"name": "Pill", "position": [-5, 0, 5], "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 3}]},
  {"name": "Diamond", "position": [10, 0, 5], "rotation": [0, 45, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]},
  {"name": "BigBall", "position": [15, 0, 5], "scale": [2, 2, 2], "components": [{"type": "SphereCollider", "radius": 0.5}]},
  {"name": "Ground", "position": [0, -2, 0], "components": [{"type": "MeshCollider", "primitive": "Plane"}]},
  {"name": "Zone", "position": [0, 0, -5], "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}]},
  {"name": "High", "layer": 8, "position": [0, 5, 5], "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]},
  {"name": "Shy", "layer": 2, "position": [0, -5, 5], "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]}
]})";

// Sine and cosine of 45 degrees: each part of the unit normal on a face of Diamond, and also half
// the diagonal of a 1 m square, which the turned box cast uses.
constexpr float kS = 0.70710678f;
constexpr int kAll = Physics::AllLayers;
// Unlike kAll this leaves out layer 2, so Shy is found only when a query asks for all layers.
constexpr int kDefault = Physics::DefaultRaycastLayers;
using Q = QueryTriggerInteraction;

// The scene is loaded in the constructor, and GoogleTest makes a new fixture for each test, so a
// test may move or switch off objects without upsetting the others.
class QueryTest : public PhysicsFixture {
protected:
    QueryTest() {
        t.UseScenes({{"Queries", kQueryScene}});
        t.LoadScene(0);
    }
    // An empty name stands for no collider, which lets hits and misses be compared with hitName in
    // the same way.
    static std::string NameOf(const RaycastHit& hit) { return hit.collider ? hit.collider->Owner()->Name() : ""; }
};

// For a miss, only the name is compared; distance and normal are then placeholders.
struct RayCase {
    const char* label;
    Vector3 origin, direction;
    float maxDistance;
    int mask;
    Q triggers;
    const char* hitName;  // "" for no hit
    float distance;
    Vector3 normal;
};

// Distances follow from the scene. Off centre by 0.6 on a ball of radius 1, the surface is sqrt(1
// - 0.36) = 0.8 before the centre, so z is 5 - 0.8 = 4.2. The capsule's height includes its caps:
// its top is at y 1.5, 8.5 below the start. Diamond's nearest edge is sqrt(2) before z 5 at x 10,
// and its face recedes as fast as x grows, so x 10.5 adds 0.5 and gives about 4.086. BigBall's
// radius is 0.5 * 2 = 1. A ray that starts inside a shape does not hit it, and the mesh is met
// from its front only.
const RayCase kRays[] = {
    {"box face", {0, 0, 0}, {0, 0, 1}, 100, kDefault, Q::UseGlobal, "Box", 4, {0, 0, -1}},
    {"direction need not be unit", {0, 0, 0}, {0, 0, 7}, 100, kDefault, Q::UseGlobal, "Box", 4, {0, 0, -1}},
    {"grazing just inside the edge", {0, 0.999f, 0}, {0, 0, 1}, 100, kDefault, Q::UseGlobal, "Box", 4, {0, 0, -1}},
    {"grazing just outside the edge", {0, 1.001f, 0}, {0, 0, 1}, 100, kDefault, Q::UseGlobal, "", 0, {}},
    {"origin inside the box", {0, 0, 5}, {0, 0, 1}, 100, kDefault, Q::UseGlobal, "", 0, {}},
    {"origin on the face, going in", {0, 0, 4}, {0, 0, 1}, 100, kDefault, Q::UseGlobal, "Box", 0, {0, 0, -1}},
    {"too short", {0, 0, 0}, {0, 0, 1}, 3.9f, kDefault, Q::UseGlobal, "", 0, {}},
    {"sphere head on", {5, 0, 0}, {0, 0, 1}, 100, kDefault, Q::UseGlobal, "Ball", 4, {0, 0, -1}},
    {"sphere off centre", {5, 0.6f, 0}, {0, 0, 1}, 100, kDefault, Q::UseGlobal, "Ball", 4.2f, {0, 0.6f, -0.8f}},
    {"capsule side", {-5, 0, 0}, {0, 0, 1}, 100, kDefault, Q::UseGlobal, "Pill", 4.5f, {0, 0, -1}},
    {"capsule cap from above", {-5, 10, 5}, {0, -1, 0}, 100, kDefault, Q::UseGlobal, "Pill", 8.5f, {0, 1, 0}},
    {"turned box face",
     {10.5f, 0, 0},
     {0, 0, 1},
     100,
     kDefault,
     Q::UseGlobal,
     "Diamond",
     5 - 1.41421356f + 0.5f,
     {kS, 0, -kS}},
    {"scaled sphere", {15, 0, 0}, {0, 0, 1}, 100, kDefault, Q::UseGlobal, "BigBall", 4, {0, 0, -1}},
    {"mesh front face", {1, -1, 2}, {0, -1, 0}, 100, kDefault, Q::UseGlobal, "Ground", 1, {0, 1, 0}},
    {"mesh back face", {1, -3, 2}, {0, 1, 0}, 100, kDefault, Q::UseGlobal, "", 0, {}},
    {"trigger included by default", {0, 0, 0}, {0, 0, -1}, 100, kDefault, Q::UseGlobal, "Zone", 4, {0, 0, 1}},
    {"trigger skipped", {0, 0, 0}, {0, 0, -1}, 100, kDefault, Q::Ignore, "", 0, {}},
    {"layer 8 masked out", {0, 5, 0}, {0, 0, 1}, 100, ~(1 << 8), Q::UseGlobal, "", 0, {}},
    {"layer 8 masked in", {0, 5, 0}, {0, 0, 1}, 100, 1 << 8, Q::UseGlobal, "High", 4, {0, 0, -1}},
    {"ignore-raycast layer skipped by default", {0, -5, 0}, {0, 0, 1}, 100, kDefault, Q::UseGlobal, "", 0, {}},
    {"ignore-raycast layer with all layers", {0, -5, 0}, {0, 0, 1}, 100, kAll, Q::UseGlobal, "Shy", 4, {0, 0, -1}},
};

TEST_F(QueryTest, RaysMeetTheKnownShapesWhereExpected) {
    for (const RayCase& c : kRays) {
        // A fresh hit for each case, so that a miss cannot show the collider of the case before.
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(found, std::string(c.hitName) != "") << c.label;
        EXPECT_EQ(NameOf(hit), c.hitName) << c.label;
        // The name has already been checked, and a miss has no distance, normal or transform to
        // compare.
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.label;
        ExpectNear(hit.normal, c.normal, 1e-4f, c.label);
        // Distance is in metres whatever the length of the direction: with {0, 0, 7} the point is
        // still at z 4, not 28.
        ExpectNear(hit.point, c.origin + c.direction.Normalized() * c.distance, 1e-4f, c.label);
        // No object in this scene has a body, so the hit reports the collider's own transform and
        // no rigidbody.
        EXPECT_EQ(hit.transform.Get(), hit.collider->GetTransform()) << c.label;
        EXPECT_FALSE(hit.rigidbody) << c.label;
    }
}

// The ray towards negative z can meet nothing but the trigger Zone, so the answer depends on the
// trigger setting alone. A call that names no setting follows the global switch, while Collide
// overrides it.
TEST_F(QueryTest, TriggersFollowTheGlobalSwitchUnlessAskedToCollide) {
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100, kDefault, Q::Collide));
}

TEST_F(QueryTest, AllHitsComeNearestFirstAndLinecastsStopAtTheirEnd) {
    // From z -10 the ray enters Zone at z -6 after 4 m and Box at z 4 after 14 m. Each collider is
    // listed once, though the ray also leaves Zone through its far face.
    const auto hits = Physics::RaycastAll({0, 0, -10}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(NameOf(hits[0]), "Zone");
    EXPECT_NEAR(hits[0].distance, 4, 1e-4f);
    EXPECT_EQ(NameOf(hits[1]), "Box");
    EXPECT_NEAR(hits[1].distance, 14, 1e-4f);

    RaycastHit buffer[1];
    // Two colliders lie on the ray but the buffer holds one: the count returned is what was
    // written, and the nearest hit is the one kept.
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, -10}, {0, 0, 1}, buffer), 1);
    EXPECT_EQ(NameOf(buffer[0]), "Zone");

    // The face of Box is at z 4, so a segment ending at 3.9 stops 0.1 short and one ending at 4.5
    // reaches it. The hit distance is measured from the start of the segment.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 3.9f}));
    RaycastHit hit;
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 4.5f}, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
}

// The sizes are fixed in the test below (radius 0.5, half extents 0.5), so a case varies only the
// kind of shape, its start, turn and direction. The distance is how far the shape's centre travels
// before it touches.
struct CastCase {
    const char* label;
    enum Kind { Sphere, Capsule, Box } kind;
    Vector3 origin;
    Quaternion orientation;  // box
    Vector3 direction;
    Q triggers;
    const char* hitName;
    float distance;
    Vector3 normal;
};

// Against a flat face the centre stops 0.5 before it: 4 - 0.5 = 3.5, and 2 - 0.5 = 1.5 down to the
// mesh. On the edge, the centre is 0.4 above and sqrt(0.25 - 0.16) = 0.3 before it, so the normal
// is (0, 0.4, -0.3) / 0.5. At y 1.6 the sphere is 0.6 above the box, more than its radius, and
// passes. Starting at z 3.8 it already reaches z 4.3, and a shape overlapped at the start is not
// reported.
const CastCase kCasts[] = {
    {"sphere onto a face", CastCase::Sphere, {0, 0, 0}, {}, {0, 0, 1}, Q::UseGlobal, "Box", 3.5f, {0, 0, -1}},
    // Centre at y 1.4 meets the top edge (y 1, z 4) when 0.3 m short of it in z.
    {"sphere onto an edge", CastCase::Sphere, {0, 1.4f, 0}, {}, {0, 0, 1}, Q::UseGlobal, "Box", 3.7f, {0, 0.8f, -0.6f}},
    {"sphere passing over", CastCase::Sphere, {0, 1.6f, 0}, {}, {0, 0, 1}, Q::UseGlobal, "", 0, {}},
    {"sphere starting inside", CastCase::Sphere, {0, 0, 3.8f}, {}, {0, 0, 1}, Q::UseGlobal, "", 0, {}},
    {"sphere onto the mesh", CastCase::Sphere, {1, 0, 2}, {}, {0, -1, 0}, Q::UseGlobal, "Ground", 1.5f, {0, 1, 0}},
    {"sphere into the trigger", CastCase::Sphere, {0, 0, 0}, {}, {0, 0, -1}, Q::UseGlobal, "Zone", 3.5f, {0, 0, 1}},
    {"sphere past the trigger", CastCase::Sphere, {0, 0, 0}, {}, {0, 0, -1}, Q::Ignore, "", 0, {}},
    {"upright capsule", CastCase::Capsule, {0, 0, 0}, {}, {0, 0, 1}, Q::UseGlobal, "Box", 3.5f, {0, 0, -1}},
    {"box", CastCase::Box, {0, 0, 0}, Quaternion::Identity(), {0, 0, 1}, Q::UseGlobal, "Box", 3.5f, {0, 0, -1}},
    // Turned 45 degrees, its leading edge is 0.7071 m ahead of its centre.
    {"turned box",
     CastCase::Box,
     {0, 0, 0},
     Quaternion::Euler(0, 45, 0),
     {0, 0, 1},
     Q::UseGlobal,
     "Box",
     4 - kS,
     {0, 0, -1}},
};

TEST_F(QueryTest, ShapeCastsStopAtTheFirstContact) {
    for (const CastCase& c : kCasts) {
        RaycastHit hit;
        bool found = false;
        switch (c.kind) {
            case CastCase::Sphere:
                found = Physics::SphereCast(c.origin, 0.5f, c.direction, hit, 100, kDefault, c.triggers);
                break;
            case CastCase::Capsule:
                // The two points are the centres of the end spheres, not the tips: 1 m between
                // them plus 0.5 at each end makes a capsule 2 m tall.
                found = Physics::CapsuleCast(c.origin + Vector3{0, -0.5f, 0}, c.origin + Vector3{0, 0.5f, 0}, 0.5f,
                                             c.direction, hit, 100, kDefault, c.triggers);
                break;
            case CastCase::Box:
                // The extents are halves, so this is a cube with 1 m sides.
                found = Physics::BoxCast(c.origin, {0.5f, 0.5f, 0.5f}, c.direction, hit, c.orientation, 100, kDefault,
                                         c.triggers);
                break;
        }
        // This also checks whether anything was hit at all, as a miss leaves the name empty.
        EXPECT_EQ(NameOf(hit), c.hitName) << c.label;
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.distance, 3e-3f) << c.label;
        // For a turned box only the distance is compared, since it meets the face with an edge.
        // The other shapes pass on the first test and their orientation is not looked at.
        if (c.kind != CastCase::Box || c.orientation == Quaternion::Identity())
            ExpectNear(hit.normal, c.normal, 5e-3f, c.label);
    }
}

// Overlap tests treat shapes as solid, so a sphere wholly inside a box counts as touching it,
// where a ray or a cast starting inside would report nothing.
TEST_F(QueryTest, OverlapChecksFindTouchingShapesOnly) {
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 2.6f}, 1.5f));  // 1.4 m from the box face
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 2.6f}, 1.3f));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 5}, 0.1f));  // deep inside the box
    // A capsule through the 3 m gap between Box (top y 1) and High (bottom y 4).
    EXPECT_FALSE(Physics::CheckCapsule({0, 2.5f, 2}, {0, 2.5f, 8}, 1.4f, kAll));
    // The axis at y 2.5 is 1.5 m from both boxes, so 1.4 clears them and 1.6 reaches both.
    EXPECT_TRUE(Physics::CheckCapsule({0, 2.5f, 2}, {0, 2.5f, 8}, 1.6f, kAll));
    // Clearing bits 0 and 8 removes Box and High, the only two shapes within reach.
    EXPECT_FALSE(Physics::CheckCapsule({0, 2.5f, 2}, {0, 2.5f, 8}, 1.6f, ~(1 | (1 << 8))));

    // Sorted by name, so the checks do not depend on the order in which the query returns
    // colliders.
    auto names = [](const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (Collider* c : colliders) out.push_back(c->Owner()->Name());
        std::sort(out.begin(), out.end());
        return out;
    };
    // Within 5.5 m of the origin: the box face (4 m), the trigger (4 m) and the ground (2 m).
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 5.5f)), (std::vector<std::string>{"Box", "Ground", "Zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 5.5f, kAll, Q::Ignore)),
              (std::vector<std::string>{"Box", "Ground"}));
    // The nearest point of High is (0, 4, 4), about 5.66 m away: outside the 5.5 m used above but
    // inside 6. The mask drops Shy, which is just as near.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 6, 1 << 8)), (std::vector<std::string>{"High"}));
    Collider* one[1];
    // Three colliders are in range, but no more are written or counted than the array holds.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 5.5f, one), 1);
}

// No step runs anywhere in this test, so each query must pick up changes to position, size, scale,
// layer and active state by itself.
TEST_F(QueryTest, ObjectsMovedOrMadeThisFrameAreQueryableAtOnce) {
    SceneObject* box = t.GetWorld().Find("Box");
    // The near face moves from z 4 to z 7.
    box->GetTransform()->SetPosition({0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7, 1e-4f);

    SceneObject* wall = t.GetWorld().CreateObject("Wall");
    wall->GetTransform()->SetPosition({0, 0, 3});
    // Half of the 0.5 m depth lies before z 3, which puts the near face at 2.75.
    wall->AddComponent<BoxCollider>()->SetSize({4, 4, 0.5f});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(NameOf(hit), "Wall");
    EXPECT_NEAR(hit.distance, 2.75f, 1e-4f);

    // Scale multiplies the collider's size: 0.5 * 2 = 1 m deep, so the face comes forward to z
    // 2.5.
    wall->GetTransform()->SetLocalScale({1, 1, 2});  // the box grows to 1 m deep
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);

    wall->SetLayer(8);  // layers are read at query time
    // With the wall's new layer masked out, the ray goes through it and meets Box behind.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~(1 << 8)));
    EXPECT_EQ(NameOf(hit), "Box");

    wall->SetActive(false);
    // The sphere sits at the centre of the wall, so it would touch if the inactive wall still
    // counted.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 3}, 0.3f));
}

// A collider belongs to the body on its parent. A hit then names the child as collider but the
// parent's transform as the thing hit, and this goes back to the child once the body is disabled.
TEST_F(QueryTest, HitsOnABodysChildReportTheBodyAndItsTransform) {
    SceneObject* crate = Spawn(R"({"name": "Crate", "position": [0, 10, 0],
        "components": [{"type": "Rigidbody", "isKinematic": true}],
        "children": [{"name": "Lid", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [2, 0.2, 2]}]}]})");
    auto* lid = crate->GetTransform()->Find("Lid")->Owner()->GetComponent<BoxCollider>();
    auto* body = crate->GetComponent<Rigidbody>();
    EXPECT_EQ(lid->AttachedRigidbody(), body);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.Get(), lid);
    EXPECT_EQ(hit.rigidbody.Get(), body);
    EXPECT_EQ(hit.transform.Get(), crate->GetTransform());
    // The lid's centre is at y 10 + 1 = 11 and its top 0.1 higher, so the ray from y 20 travels
    // 8.9 m.
    EXPECT_NEAR(hit.distance, 8.9f, 1e-4f);

    body->SetEnabled(false);  // the lid becomes a static collider of its own
    EXPECT_EQ(lid->AttachedRigidbody(), nullptr);
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.transform.Get(), lid->GetTransform());
    EXPECT_FALSE(hit.rigidbody);

    ExpectNear(lid->GetBounds().Min(), {-1, 10.9f, -1}, 1e-4f);
    // A point outside is brought to the nearest point on the surface, here straight down onto the
    // top; a point inside comes back unchanged.
    ExpectNear(lid->ClosestPoint({0, 20, 0}), {0, 11.1f, 0}, 1e-4f);
    ExpectNear(lid->ClosestPoint({0.5f, 11, 0}), {0.5f, 11, 0}, 1e-6f);  // inside
}
TEST_F(QueryTest, StaticGeometryComesOutAsOutwardFacingTriangles) {
    Spawn(R"({"name": "Crate", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})");  // moving: left out
    std::vector<Vector3> triangles;
    // The call appends, so the vector must start empty for the count and for the indices used
    // below.
    AppendStaticColliderTriangles(t.GetWorld().ActiveScene(), triangles);
    // Box, Diamond, High and Shy are 12 triangles each; Ball, BigBall and Pill their boxes;
    // the ground mesh 2; the trigger is left out.
    ASSERT_EQ(triangles.size(), (7u * 12u + 2u) * 3u);
    // Each triangle of the first box faces away from its centre (0, 0, 5).
    for (size_t i = 0; i < 36; i += 3) {
        // The cross product takes its direction from the winding of the corners, so this checks
        // their order and not just their positions.
        const Vector3 normal = Vector3::Cross(triangles[i + 1] - triangles[i], triangles[i + 2] - triangles[i]);
        const Vector3 middle = (triangles[i] + triangles[i + 1] + triangles[i + 2]) / 3.0f;
        // Above zero means the normal points away from the box's centre. A triangle without area
        // would give zero and fail too. The first 36 corners are those of Box because it comes
        // first in the scene.
        EXPECT_GT(Vector3::Dot(normal, middle - Vector3{0, 0, 5}), 0) << i;
    }
}
}  // namespace
