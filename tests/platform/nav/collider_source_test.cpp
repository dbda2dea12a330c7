// Static colliders as navigation geometry: static boxes, meshes, capsules and spheres count; bodies, triggers and
// agents do not.
#include <gtest/gtest.h>

#include "platform/nav/nav_mesh.h"
#include "platform/nav/navigation_service.h"
#include "platform/nav/register_nav.h"
#include "platform/physics/register_physics.h"
#include "tests/support/test_world.h"

namespace {
// Loads small scenes of colliders and then asks the navigation mesh whether there is floor at
// chosen points. AddNavigation comes first in each test: it registers the component types that the
// scene JSON names and adds the service, so that loading the scene leaves a mesh to query. A found
// point means the collider there was ignored or is floor; a miss means it blocks.
NavigationService* AddNavigation(TestWorld& t) {
    RegisterNavComponents();
    RegisterPhysicsComponents();
    return static_cast<NavigationService*>(t.GetWorld().AddService(std::make_unique<NavigationService>()));
}

TEST(ColliderGeometrySourceTest, StaticBoxesAndMeshesBlockAndCarryBodiesAndTriggersDoNot) {
    TestWorld t;
    NavigationService* nav = AddNavigation(t);
    t.UseScenes({{"Yard", R"({
      "objects": [
        { "name": "Ground", "position": [10, 0, 0], "scale": [2, 1, 1],
          "components": [ { "type": "MeshCollider", "primitive": "Plane" } ] },
        { "name": "Wall", "position": [10, 1, -2], "components": [ { "type": "BoxCollider", "size": [2, 2, 6] } ] },
        { "name": "Crate", "position": [5, 0.5, 0],
          "components": [ { "type": "BoxCollider" }, { "type": "Rigidbody", "isKinematic": true } ] },
        { "name": "Zone", "position": [15, 1, 0], "components": [ { "type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true } ] },
        { "name": "Hostage", "position": [18, 0, 3],
          "components": [ { "type": "NavMeshAgent" } ],
          "children": [ { "name": "Body", "position": [0, 1, 0], "components": [ { "type": "BoxCollider", "size": [1, 2, 1] } ] } ] }
      ] })"}});
    t.LoadScene(0);
    ASSERT_TRUE(nav->HasMesh());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({2, 0, 0}, 0.5f, hit)) << "the plane is floor";
    // The wall covers x 9 to 11 and z -5 to 1. The probe is at its centre, 1 m from the nearest
    // side, so a 0.5 m search cannot reach open floor.
    EXPECT_FALSE(NavMesh::SamplePosition({10, 0, -2}, 0.5f, hit)) << "no floor inside the wall";
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 0}, 0.5f, hit)) << "a body is not level geometry";
    // `hit` still holds the point found at the crate; height 0 shows that it is the floor and not
    // the crate's top.
    EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
    EXPECT_TRUE(NavMesh::SamplePosition({15, 0, 0}, 0.5f, hit)) << "a trigger is not level geometry";
    // The collider reaches 0.5 m from this point, so with a search of only 0.1 m a hole cut by it
    // would show.
    EXPECT_TRUE(NavMesh::SamplePosition({18, 0, 3}, 0.1f, hit)) << "an agent's own collider is not level geometry";
}
TEST(ColliderGeometrySourceTest, StaticCapsulesAndSpheresBlockAtTheirScaledSize) {
    TestWorld t;
    NavigationService* nav = AddNavigation(t);
    // A pillar (capsule, radius 1 x scale 2 = 2 m), a boulder (sphere of 1.5 m) and a log lying
    // along X (a capsule 8 m long, 1 m thick).
    t.UseScenes({{"Yard", R"({
      "objects": [
        { "name": "Ground", "scale": [4, 1, 4], "components": [ { "type": "MeshCollider", "primitive": "Plane" } ] },
        { "name": "Pillar", "position": [-10, 1, -10], "scale": [2, 1, 2],
          "components": [ { "type": "CapsuleCollider", "radius": 1, "height": 6 } ] },
        { "name": "Boulder", "position": [10, 0.5, 10],
          "components": [ { "type": "SphereCollider", "radius": 1.5 } ] },
        { "name": "Log", "position": [10, 0.4, -10],
          "components": [ { "type": "CapsuleCollider", "radius": 0.5, "height": 8, "direction": 0 } ] }
      ] })"}});
    t.LoadScene(0);
    ASSERT_TRUE(nav->HasMesh());
    NavMeshHit hit;
    // Each point is chosen to tell shapes apart. The second lies 1.7 m from the pillar's axis:
    // outside the unscaled radius of 1, inside the scaled 2. The one along the log is 3 m from its
    // centre, which only a capsule lying on x covers.
    struct Case {
        Vector3 at;
        bool floor;
        const char* what;
    } cases[] = {
        {{-10, 0, -10}, false, "inside the pillar"},   {{-10, 0, -11.7f}, false, "within its scaled radius"},
        {{-10, 0, -14.5f}, true, "beside the pillar"}, {{10, 0, 10}, false, "under the boulder"},
        {{10, 0, 14}, true, "beside the boulder"},     {{13, 0, -10}, false, "along the log"},
        {{10, 0, -13}, true, "beside the log"},
    };
    for (const Case& c : cases) EXPECT_EQ(NavMesh::SamplePosition(c.at, 0.2f, hit), c.floor) << c.what;
}
}  // namespace
