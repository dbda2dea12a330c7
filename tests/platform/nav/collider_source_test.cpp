// Static colliders as navigation geometry: static boxes and meshes count; bodies, triggers and
// agents do not.
#include <gtest/gtest.h>

#include "platform/nav/nav_mesh.h"
#include "platform/nav/navigation_service.h"
#include "platform/nav/register_nav.h"
#include "platform/physics/register_physics.h"
#include "tests/support/test_world.h"

namespace {
TEST(ColliderGeometrySourceTest, StaticBoxesAndMeshesBlockAndCarryBodiesAndTriggersDoNot) {
    TestWorld t;
    RegisterNavComponents();
    RegisterPhysicsComponents();
    auto* nav = static_cast<NavigationService*>(t.GetWorld().AddService(std::make_unique<NavigationService>()));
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
    EXPECT_FALSE(NavMesh::SamplePosition({10, 0, -2}, 0.5f, hit)) << "no floor inside the wall";
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 0}, 0.5f, hit)) << "a body is not level geometry";
    EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
    EXPECT_TRUE(NavMesh::SamplePosition({15, 0, 0}, 0.5f, hit)) << "a trigger is not level geometry";
    EXPECT_TRUE(NavMesh::SamplePosition({18, 0, 3}, 0.1f, hit)) << "an agent's own collider is not level geometry";
}
}  // namespace
