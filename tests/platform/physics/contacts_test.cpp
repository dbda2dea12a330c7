// Trigger and collision call-backs: order, both sides, contact data, and objects destroyed or
// deactivated while the call-backs run.
#include <algorithm>

#include "platform/core/world.h"
#include "tests/platform/physics/physics_fixture.h"

namespace {
using ContactTest = PhysicsFixture;
using Calls = std::vector<std::string>;

int Count(const Calls& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

TEST_F(ContactTest, CollisionsEnterOnceStayWhileTouchingAndExitOnSeparation) {
    SceneObject* floor = Spawn(Box("Floor", {0, 0, 0}, {10, 1, 10}));
    SceneObject* ball = Spawn(Ball("Ball", {0, 1.2f, 0}, 0.5f));
    Probe* ballProbe = AddProbe(ball);
    Probe* floorProbe = AddProbe(floor);
    Steps(30);
    Calls seen = TakeCalls();
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(Count(seen, "Ball:CollisionEnter:Floor"), 1);
    EXPECT_EQ(Count(seen, "Floor:CollisionEnter:Ball"), 1);
    EXPECT_EQ(Count(seen, "Ball:CollisionExit:Floor"), 0);
    // Every step after the enter reports a stay on both sides.
    const auto enter = std::find(seen.begin(), seen.end(), "Ball:CollisionEnter:Floor");
    EXPECT_EQ(Count(Calls(enter, seen.end()), "Ball:CollisionStay:Floor"),
              Count(Calls(enter, seen.end()), "Floor:CollisionStay:Ball"));
    EXPECT_EQ(seen.back().find("CollisionStay"), seen.back().find(":") + 1);

    // Seen from the ball the floor pushes up; seen from the floor, down.
    const Collision& fromBall = ballProbe->lastEnter;
    ASSERT_FALSE(fromBall.contacts.empty());
    ExpectNear(fromBall.contacts[0].normal, {0, 1, 0}, 1e-3f);
    EXPECT_NEAR(fromBall.contacts[0].point.y, 0.5f, 0.02f);
    EXPECT_GT(fromBall.relativeVelocity.y, 0);
    EXPECT_GT(fromBall.impulse.y, 0);
    EXPECT_EQ(fromBall.gameObject.Get(), floor);
    EXPECT_FALSE(fromBall.rigidbody);
    ExpectNear(floorProbe->lastEnter.contacts[0].normal, {0, -1, 0}, 1e-3f);
    EXPECT_EQ(floorProbe->lastEnter.rigidbody.Get(), ball->GetComponent<Rigidbody>());

    ball->GetTransform()->SetPosition({0, 5, 0});
    Steps(1);
    seen = TakeCalls();
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (Calls{"Ball:CollisionExit:Floor", "Floor:CollisionExit:Ball"}));
    Steps(60);
    EXPECT_EQ(Count(TakeCalls(), "Ball:CollisionEnter:Floor"), 1);
}

TEST_F(ContactTest, TriggersReportToBothSidesInOrder) {
    SceneObject* zone = Spawn(Box("Zone", {0, 0, 0}, {2, 2, 2}, R"(, "isTrigger": true)"));
    SceneObject* mover = Spawn(R"({"name": "Mover", "position": [-3, 0, 0], "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.5}]})");
    AddProbe(zone);
    AddProbe(mover);
    const float path[] = {-3, 0, 0.5f, 3, 3};
    Calls perStep[5];
    for (int i = 0; i < 5; ++i) {
        mover->GetTransform()->SetPosition({path[i], 0, 0});
        Steps(1);
        perStep[i] = TakeCalls();
    }
    EXPECT_TRUE(perStep[0].empty());
    // Both sides of a pair are called one after the other (which goes first is not fixed).
    for (Calls& calls : perStep) std::sort(calls.begin(), calls.end());
    EXPECT_EQ(perStep[1], (Calls{"Mover:TriggerEnter:Zone", "Zone:TriggerEnter:Mover"}));
    EXPECT_EQ(perStep[2], (Calls{"Mover:TriggerStay:Zone", "Zone:TriggerStay:Mover"}));
    EXPECT_EQ(perStep[3], (Calls{"Mover:TriggerExit:Zone", "Zone:TriggerExit:Mover"}));
    EXPECT_TRUE(perStep[4].empty());
}

TEST_F(ContactTest, CallsReachTheBodysObjectForAChildCollider) {
    Spawn(Box("Zone", {0, 0, 0}, {2, 2, 2}, R"(, "isTrigger": true)"));
    SceneObject* cart =
        Spawn(R"({"name": "Cart", "position": [0, 0, 0], "components": [{"type": "Rigidbody", "isKinematic": true}],
        "children": [{"name": "Bumper", "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]}]})");
    AddProbe(cart);
    AddProbe(cart->GetTransform()->Find("Bumper")->Owner());
    Steps(1);
    const Calls seen = TakeCalls();
    EXPECT_EQ(Count(seen, "Bumper:TriggerEnter:Zone"), 1);
    EXPECT_EQ(Count(seen, "Cart:TriggerEnter:Zone"), 1);
}

TEST_F(ContactTest, LeavingObjectsEndTheirContactsAtOnce) {
    SceneObject* floor = Spawn(Box("Floor", {0, 0, 0}, {10, 1, 10}));
    SceneObject* ball = Spawn(Ball("Ball", {0, 1, 0}, 0.5f));
    SceneObject* zone = Spawn(Box("Zone", {5, 1, 0}, {2, 2, 2}, R"(, "isTrigger": true)"));
    SceneObject* visitor = Spawn(Ball("Visitor", {5, 1, 0}, 0.3f, R"({"isKinematic": true})"));
    AddProbe(floor);
    AddProbe(zone);
    AddProbe(ball);
    Steps(5);
    TakeCalls();

    visitor->SetActive(false);  // the trigger hears the exit straight away
    EXPECT_EQ(TakeCalls(), (Calls{"Zone:TriggerExit:Visitor"}));
    Steps(2);
    EXPECT_EQ(Count(TakeCalls(), "Zone:TriggerStay:Visitor"), 0);
    visitor->SetActive(true);
    Steps(1);
    EXPECT_EQ(Count(TakeCalls(), "Zone:TriggerEnter:Visitor"), 1);

    Destroy(ball);  // at the end of the frame; the floor is told, the dying ball is not
    Steps(1);
    const Calls seen = TakeCalls();
    EXPECT_EQ(Count(seen, "Floor:CollisionExit:Ball"), 1);
    EXPECT_EQ(Count(seen, "Ball:CollisionExit:Floor"), 0);
    Steps(2);
    EXPECT_EQ(Count(TakeCalls(), "Floor:CollisionStay:Ball"), 0);
}

TEST_F(ContactTest, DestroyingAndDeactivatingInsideCallBacksIsSafe) {
    // Three visitors enter a trigger in the same step; it destroys each one at once.
    SceneObject* zone = Spawn(Box("Zone", {0, 0, 0}, {4, 4, 4}, R"(, "isTrigger": true)"));
    std::vector<Handle<SceneObject>> visitors;
    for (int i = 0; i < 3; ++i) {
        SceneObject* v = Spawn(
            Ball("Visitor" + std::to_string(i), {static_cast<float>(i) - 1, 0, 0}, 0.3f, R"({"isKinematic": true})"));
        AddProbe(v);
        visitors.emplace_back(v);
    }
    AddProbe(zone)->then = [](Probe&, const std::string& call, Collider* other) {
        if (call == "TriggerEnter") DestroyImmediate(other->Owner());
    };
    Steps(3);
    Calls seen = TakeCalls();
    for (auto& v : visitors) EXPECT_FALSE(v);
    EXPECT_EQ(Count(seen, "Zone:TriggerEnter:Visitor0") + Count(seen, "Zone:TriggerEnter:Visitor1") +
                  Count(seen, "Zone:TriggerEnter:Visitor2"),
              3);
    Destroy(zone);
    Steps(1);

    // A trigger that switches itself off on its first enter: it hears one enter, and a visitor
    // hears an exit exactly when it heard an enter.
    SceneObject* gate = Spawn(Box("Gate", {10, 0, 0}, {4, 4, 4}, R"(, "isTrigger": true)"));
    for (int i = 0; i < 3; ++i)
        AddProbe(Spawn(
            Ball("Guest" + std::to_string(i), {9.0f + static_cast<float>(i), 0, 0}, 0.3f, R"({"isKinematic": true})")));
    AddProbe(gate)->then = [gate](Probe&, const std::string& call, Collider*) {
        if (call == "TriggerEnter") gate->SetActive(false);
    };
    Steps(3);
    seen = TakeCalls();
    int gateEnters = 0;
    for (int i = 0; i < 3; ++i) {
        const std::string guest = "Guest" + std::to_string(i);
        gateEnters += Count(seen, "Gate:TriggerEnter:" + guest);
        EXPECT_EQ(Count(seen, guest + ":TriggerEnter:Gate"), Count(seen, guest + ":TriggerExit:Gate")) << guest;
        EXPECT_EQ(Count(seen, guest + ":TriggerStay:Gate"), 0) << guest;
    }
    EXPECT_EQ(gateEnters, 1);

    // A body deactivating its partner mid-dispatch: the partner hears nothing more.
    SceneObject* floor = Spawn(Box("Floor", {20, 0, 0}, {10, 1, 10}));
    SceneObject* ball = Spawn(Ball("Ball", {20, 1.2f, 0}, 0.5f));
    AddProbe(floor);
    AddProbe(ball)->then = [floor](Probe&, const std::string& call, Collider*) {
        if (call == "CollisionEnter") floor->SetActive(false);
    };
    Steps(40);
    const Calls later = TakeCalls();
    EXPECT_EQ(Count(later, "Ball:CollisionEnter:Floor"), 1);
    EXPECT_EQ(Count(later, "Ball:CollisionExit:Floor"), 1);
    EXPECT_EQ(Count(later, "Floor:CollisionStay:Ball"), 0);
    EXPECT_LT(ball->GetTransform()->Position().y, 0.0f);  // the floor is gone, the ball falls
}
}  // namespace
