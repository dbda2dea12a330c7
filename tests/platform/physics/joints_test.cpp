// Joints: bodies hung from the world by each kind of joint, letting go and connecting again,
// and a ragdoll of hinged bones that falls as one.
#include "platform/physics/cone_twist_joint.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/hinge_joint.h"
#include "tests/platform/physics/physics_fixture.h"

#include <vector>

namespace {
using JointTest = PhysicsFixture;

// How far apart a joint's point has drifted on its two bodies, from where it was at the start
// (`onOther`: the point in the connected body's space then; the world when it has none).
float Drift(const Joint& joint, const Vector3& onOther) {
    const Vector3 own = joint.GetTransform()->TransformPoint(joint.anchor);
    const Rigidbody* other = joint.connectedBody.Get();
    const Vector3 there = other ? other->GetTransform()->TransformPoint(onOther) : onOther;
    return (own - there).Magnitude();
}

Vector3 OnOther(const Joint& joint) {
    const Vector3 p = joint.GetTransform()->TransformPoint(joint.anchor);
    const Rigidbody* other = joint.connectedBody.Get();
    return other ? other->GetTransform()->InverseTransformPoint(p) : p;
}

TEST_F(JointTest, BodyHungFromTheWorldKeepsItsJointPointAndTurnsAsItsKindAllows) {
    struct Case {
        const char* joint;
        const char* axis;  // the hinge's axis; the cone's, along the bar, free to swing down
        bool turns;        // gravity on the off-centre bar turns it about the joint
    } cases[] = {
        {"HingeJoint", "[0, 0, 1]", true}, {"ConeTwistJoint", "[1, 0, 0]", true}, {"FixedJoint", "[0, 0, 1]", false}};
    for (const Case& c : cases) {
        // A bar 1 m long along X, held at its left end.
        SceneObject* bar = Spawn(std::string(R"({"name": "Bar", "position": [0, 5, 0], "components": [
            {"type": "BoxCollider", "size": [1, 0.1, 0.1]}, {"type": "Rigidbody"},
            {"type": ")") + c.joint +
                                 R"(", "anchor": [-0.5, 0, 0], "axis": )" + c.axis +
                                 R"(, "twistLimit": 0, "swing1Limit": 90, "swing2Limit": 90}]})");
        auto* joint = bar->GetComponent<Joint>();
        const Vector3 start = OnOther(*joint);
        float drop = 0;  // the most the bar's middle went down (it swings like a pendulum)
        for (int i = 0; i < 60; ++i) {
            Steps(1);
            drop = std::max(drop, 5.0f - bar->GetTransform()->Position().y);
        }
        EXPECT_TRUE(joint->IsConnected()) << c.joint;
        EXPECT_LT(Drift(*joint, start), 0.03f) << c.joint;
        if (c.turns) EXPECT_GT(drop, 0.3f) << c.joint;
        else EXPECT_LT(drop, 0.03f) << c.joint;
        // Let go: the bar falls freely.
        joint->SetEnabled(false);
        const float before = bar->GetTransform()->Position().y;
        Steps(20);
        EXPECT_LT(bar->GetTransform()->Position().y, before - 0.5f) << c.joint;
        Destroy(bar);
        Steps(1);
    }
}

class BreakListener : public Behaviour, public JointBreakReceiver {
public:
    void OnJointBreak(float breakForce) override { heard.push_back(breakForce); }
    std::vector<float> heard;
};

TEST_F(JointTest, AJointBreaksWhenHoldingTakesMoreThanItsBreakForceAndIsDestroyed) {
    struct Case {
        float breakForce;
        float pull;  // newtons downwards on the 1 kg lamp for one step, beside its weight
        bool breaks;
    } cases[] = {{50, 0, false}, {50, 30, false}, {50, 200, true}, {5, 0, true}, {0, 5000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "break force " << c.breakForce << ", pull " << c.pull);
        SceneObject* lamp = Spawn(R"({"name": "Lamp", "position": [0, 4.5, 0], "components": [
            {"type": "SphereCollider", "radius": 0.2}, {"type": "Rigidbody", "mass": 1},
            {"type": "FixedJoint", "anchor": [0, 0.5, 0], "breakForce": )" +
                                  std::to_string(c.breakForce) + "}]}");
        auto* listener = lamp->AddComponent<BreakListener>();
        Steps(10);
        lamp->GetComponent<Rigidbody>()->AddForce({0, -c.pull, 0});
        Steps(30);
        if (c.breaks) {
            EXPECT_EQ(listener->heard, std::vector<float>{c.breakForce});
            EXPECT_EQ(lamp->GetComponent<Joint>(), nullptr);
            EXPECT_LT(lamp->GetTransform()->Position().y, 4.0f);  // it falls
        } else {
            EXPECT_TRUE(listener->heard.empty());
            ASSERT_NE(lamp->GetComponent<Joint>(), nullptr);
            EXPECT_TRUE(lamp->GetComponent<Joint>()->IsConnected());
            EXPECT_NEAR(lamp->GetTransform()->Position().y, 4.5f, 0.05f);
        }
        Destroy(lamp);
        Steps(1);
    }
}

TEST_F(JointTest, JointLetsGoWhileItsConnectedBodyIsOffAndConnectsAgain) {
    SceneObject* post = Spawn(R"({"name": "Post", "position": [0, 5, 0], "components": [
        {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}, {"type": "Rigidbody", "isKinematic": true}]})");
    SceneObject* lamp = Spawn(R"({"name": "Lamp", "position": [0, 4.5, 0], "components": [
        {"type": "SphereCollider", "radius": 0.2}, {"type": "Rigidbody"},
        {"type": "FixedJoint", "anchor": [0, 0.5, 0]}]})");
    auto* joint = lamp->GetComponent<Joint>();
    joint->connectedBody = post->GetComponent<Rigidbody>();
    Steps(30);
    EXPECT_TRUE(joint->IsConnected());
    EXPECT_NEAR(lamp->GetTransform()->Position().y, 4.5f, 0.02f);
    post->SetActive(false);  // its body leaves the simulation: the lamp drops
    Steps(10);
    EXPECT_FALSE(joint->IsConnected());
    EXPECT_LT(lamp->GetTransform()->Position().y, 4.4f);
    lamp->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    lamp->GetTransform()->SetPosition({0, 4.5f, 0});
    post->SetActive(true);
    Steps(30);
    EXPECT_TRUE(joint->IsConnected());
    EXPECT_NEAR(lamp->GetTransform()->Position().y, 4.5f, 0.02f);
    // The post destroyed: the joint holds the lamp to the world where it is.
    Destroy(post);
    Steps(30);
    EXPECT_TRUE(joint->IsConnected());
    EXPECT_NEAR(lamp->GetTransform()->Position().y, 4.5f, 0.05f);

    // A joint on an object without a body says so once and does nothing.
    Spawn(R"({"name": "Loose", "components": [{"type": "HingeJoint"}]})");
    Steps(3);
    EXPECT_EQ(t.Logs().Count("'Loose': its object has no Rigidbody"), 1);
}

// A soldier's bones: hips, a spine hinged to them, a head on a cone-twist joint and an arm
// hinged at the shoulder. Kinematic while animated; at death every body turns dynamic and is
// thrown, and the whole falls and lands in one piece.
TEST_F(JointTest, RagdollOfJointedBonesFallsAsOneBody) {
    Spawn(Box("Floor", {0, 0, 0}, {20, 1, 20}));
    SceneObject* soldier = Spawn(R"({"name": "Soldier", "position": [0, 3, 0], "children": [
      {"name": "Hips", "components": [{"type": "CapsuleCollider", "radius": 0.15, "height": 0.4},
                                      {"type": "Rigidbody", "isKinematic": true, "mass": 10}],
       "children": [
        {"name": "Spine", "position": [0, 0.45, 0],
         "components": [{"type": "CapsuleCollider", "radius": 0.15, "height": 0.5},
                        {"type": "Rigidbody", "isKinematic": true, "mass": 8},
                        {"type": "HingeJoint", "connectedBody": "Soldier/Hips", "anchor": [0, -0.25, 0],
                         "axis": [1, 0, 0], "useLimits": true, "limits": {"min": -30, "max": 60}}],
         "children": [
          {"name": "Head", "position": [0, 0.45, 0],
           "components": [{"type": "SphereCollider", "radius": 0.12},
                          {"type": "Rigidbody", "isKinematic": true, "mass": 3},
                          {"type": "ConeTwistJoint", "connectedBody": "Soldier/Hips/Spine", "anchor": [0, -0.2, 0],
                           "axis": [0, 1, 0], "swingAxis": [1, 0, 0]}]},
          {"name": "Arm", "position": [0.35, 0.1, 0],
           "components": [{"type": "CapsuleCollider", "radius": 0.07, "height": 0.4, "direction": 0},
                          {"type": "Rigidbody", "isKinematic": true, "mass": 2},
                          {"type": "HingeJoint", "connectedBody": "Soldier/Hips/Spine", "anchor": [-0.2, 0, 0],
                           "axis": [0, 0, 1], "useLimits": true, "limits": {"min": 0, "max": 120}}]}
         ]}
       ]}
    ]})");
    auto joints = soldier->GetComponentsInChildren<Joint>();
    ASSERT_EQ(joints.size(), 3u);
    std::vector<Vector3> starts;
    for (Joint* j : joints) {
        ASSERT_NE(j->connectedBody.Get(), nullptr) << j->Name();
        starts.push_back(OnOther(*j));
    }
    Steps(10);  // animated bones stand still
    EXPECT_NEAR(soldier->GetTransform()->Find("Hips")->Position().y, 3.0f, 1e-4f);
    for (Rigidbody* body : soldier->GetComponentsInChildren<Rigidbody>()) {
        body->SetIsKinematic(false);
        body->AddForce({2, 0, 0}, ForceMode::VelocityChange);
    }
    Steps(150);
    const Vector3 hips = soldier->GetTransform()->Find("Hips")->Position();
    EXPECT_LT(hips.y, 1.0f) << "landed";
    EXPECT_GT(hips.x, 0.5f) << "thrown";
    for (size_t i = 0; i < joints.size(); ++i)
        EXPECT_LT(Drift(*joints[i], starts[i]), 0.05f) << joints[i]->Owner()->Name() << " came off";
}
}  // namespace
