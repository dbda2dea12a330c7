// The layer collision matrix and per-pair ignoring, at set-up and changed at run time.
#include "tests/platform/physics/physics_fixture.h"

namespace {
using RuleTest = PhysicsFixture;

// Drops balls onto a floor and judges by height alone whether the two may collide, first under the
// layer matrix and then under ignoring by collider pair. The floor's top is at y 0.5 and the balls
// have radius 0.5, so a resting ball has its centre at y 1 and one that passed through is soon far
// below 0.9. The tests change a rule, step the world and look again, resetting position and
// velocity before a ball is dropped a second time.
bool Landed(SceneObject* ball) { return ball->GetTransform()->Position().y > 0.9f; }

// With -1 the matrix is left as it is for that case.
struct LayerCase {
    const char* label;
    int ballLayer, floorLayer;
    int ignoreA, ignoreB;  // a layer pair to ignore, or -1
    bool lands;
};

TEST_F(RuleTest, TheLayerMatrixDecidesWhichBodiesMeet) {
    const LayerCase cases[] = {
        {"defaults collide", 10, 11, -1, -1, true},
        {"ignored pair", 10, 11, 10, 11, false},
        {"ignored pair named the other way", 10, 11, 11, 10, false},
        {"other pair ignored", 10, 11, 10, 12, true},
        {"same layer ignored with itself", 12, 12, 12, 12, false},
    };
    for (const LayerCase& c : cases) {
        if (c.ignoreA >= 0) Physics::IgnoreLayerCollision(c.ignoreA, c.ignoreB);
        SceneObject* floor = Spawn(Box("Floor", {0, 0, 0}, {10, 1, 10}, "", c.floorLayer));
        // The ball starts 0.5 m above its resting height, and 60 steps of 0.02 s give it 1.2 s to
        // land or fall through.
        SceneObject* ball = Spawn(Ball("Ball", {0, 1.5f, 0}, 0.5f, "{}", c.ballLayer));
        Steps(60);
        EXPECT_EQ(Landed(ball), c.lands) << c.label;
        if (c.ignoreA >= 0) {
            // Asked with the layers swapped, as the rule has no direction.
            EXPECT_TRUE(Physics::GetIgnoreLayerCollision(c.ignoreB, c.ignoreA)) << c.label;
            // The cases share one world, so an ignored pair left behind would change the cases
            // after it.
            Physics::IgnoreLayerCollision(c.ignoreA, c.ignoreB, false);
        }
        Destroy(ball);
        Destroy(floor);
        Steps(1);
    }
}

TEST_F(RuleTest, ChangingTheMatrixAtRunTimeEndsAndRestoresContacts) {
    Spawn(Box("Floor", {0, 0, 0}, {10, 1, 10}, "", 11));
    SceneObject* ball = Spawn(Ball("Ball", {0, 1, 0}, 0.5f, "{}", 10));
    AddProbe(ball);
    Steps(20);
    ASSERT_TRUE(Landed(ball));
    // Drops the enter and stay calls of the landing, so that the next look shows only what the
    // rule change caused.
    TakeCalls();
    Physics::IgnoreLayerCollision(10, 11);
    Steps(1);
    // The contact ends with exactly one exit and no further stay, although the ball has hardly
    // moved.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Ball:CollisionExit:Floor"}));
    Steps(30);
    EXPECT_FALSE(Landed(ball));

    // Allowed again, a body already overlapping the floor meets it without moving first.
    Physics::IgnoreLayerCollision(10, 11, false);
    // At y 0.9 the ball reaches 0.1 m into the floor and does not yet count as landed; it has to
    // be pushed up to pass.
    ball->GetTransform()->SetPosition({0, 0.9f, 0});
    // Clears the speed gained while it fell through the floor.
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    Steps(30);
    EXPECT_TRUE(Landed(ball));
    Destroy(ball);
    Steps(1);
    TakeCalls();

    // Triggers obey the matrix too.
    SceneObject* zone = Spawn(Box("Zone", {20, 0, 0}, {2, 2, 2}, R"(, "isTrigger": true)", 12));
    Physics::IgnoreLayerCollision(12, 13);
    SceneObject* visitor = Spawn(Ball("Visitor", {20, 0, 0}, 0.3f, R"({"isKinematic": true})", 13));
    AddProbe(zone);
    Steps(2);
    EXPECT_TRUE(TakeCalls().empty());
    // Layer 14 is not ignored by the zone's layer 12, so the enter call comes on the next step
    // although the visitor has not moved.
    visitor->SetLayer(14);  // read at every step
    Steps(1);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Zone:TriggerEnter:Visitor"}));
}

TEST_F(RuleTest, IgnoredPairsPassThroughEachOtherOnly) {
    SceneObject* floor = Spawn(Box("Floor", {0, 0, 0}, {10, 1, 10}));
    SceneObject* ghost = Spawn(Ball("Ghost", {-2, 1.5f, 0}, 0.5f));
    SceneObject* solid = Spawn(Ball("Solid", {2, 1.5f, 0}, 0.5f));
    auto* floorCollider = floor->GetComponent<Collider>();
    auto* ghostCollider = ghost->GetComponent<Collider>();
    Physics::IgnoreCollision(ghostCollider, floorCollider);
    // Set as ghost and floor but asked as floor and ghost: the order of the pair does not matter.
    EXPECT_TRUE(Physics::GetIgnoreCollision(floorCollider, ghostCollider));
    EXPECT_FALSE(Physics::GetIgnoreCollision(floorCollider, solid->GetComponent<Collider>()));
    Steps(60);
    EXPECT_FALSE(Landed(ghost));
    // The second ball lands on the same floor, which shows that the rule covers one pair and not
    // everything the floor touches.
    EXPECT_TRUE(Landed(solid));

    // The setting survives the collider being switched off and on.
    ghost->GetTransform()->SetPosition({-2, 1.5f, 0});
    ghost->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    ghostCollider->SetEnabled(false);
    ghostCollider->SetEnabled(true);
    Steps(60);
    EXPECT_FALSE(Landed(ghost));

    // Un-ignored, the pair meets again.
    Physics::IgnoreCollision(ghostCollider, floorCollider, false);
    ghost->GetTransform()->SetPosition({-2, 1.2f, 0});
    ghost->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    Steps(60);
    EXPECT_TRUE(Landed(ghost));
}
}  // namespace
