// Transform hierarchy: world pose through parents, re-parenting and sibling order.
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/engine_service.h"
#include "tests/support/test_world.h"

namespace {
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldPoseComposesThroughParents) {
    TestWorld t;
    SceneObject* p = t.GetWorld().CreateObject("P");
    SceneObject* c = t.GetWorld().CreateObject("C", p->GetTransform());
    p->GetTransform()->SetPosition({10, 0, 0});
    p->GetTransform()->SetEulerAngles({0, 90, 0});
    p->GetTransform()->SetLocalScale({2, 2, 2});
    c->GetTransform()->SetLocalPosition({0, 0, 1});
    // Parent yawed 90 degrees right: its forward is +X; scale doubles the offset.
    ExpectNear(c->GetTransform()->Position(), {12, 0, 0});
    ExpectNear(c->GetTransform()->Forward(), {1, 0, 0});
    ExpectNear(p->GetTransform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // Moving the parent moves the child and changes its stamp.
    uint64_t stamp = c->GetTransform()->ChangeStamp();
    p->GetTransform()->SetPosition({0, 0, 0});
    EXPECT_NE(stamp, c->GetTransform()->ChangeStamp());
    ExpectNear(c->GetTransform()->Position(), {2, 0, 0});
}

TEST(TransformTest, RepeatedMovesOfARootKeepEveryStampThatWasReadAndEveryPoseRight) {
    TestWorld t;
    SceneObject* root = t.GetWorld().CreateObject("Root");
    SceneObject* bone = t.GetWorld().CreateObject("Bone", root->GetTransform());
    SceneObject* tip = t.GetWorld().CreateObject("Tip", bone->GetTransform());
    bone->GetTransform()->SetLocalPosition({0, 1, 0});
    tip->GetTransform()->SetLocalPosition({0, 0, 1});
    ExpectNear(tip->GetTransform()->Position(), {0, 1, 1});

    // A stamp read while the pose still waits to be recomputed must still change at the next
    // move, at every depth.
    root->GetTransform()->SetPosition({5, 0, 0});
    const uint64_t boneSeen = bone->GetTransform()->ChangeStamp();
    const uint64_t tipSeen = tip->GetTransform()->ChangeStamp();
    root->GetTransform()->SetPosition({7, 0, 0});
    EXPECT_NE(boneSeen, bone->GetTransform()->ChangeStamp());
    EXPECT_NE(tipSeen, tip->GetTransform()->ChangeStamp());

    // Moves nobody looked at in between still leave the poses following the last one.
    root->GetTransform()->SetPosition({1, 0, 0});
    root->GetTransform()->SetPosition({2, 0, 0});
    root->GetTransform()->SetEulerAngles({0, 90, 0});
    ExpectNear(tip->GetTransform()->Position(), {3, 1, 0});
    ExpectNear(bone->GetTransform()->Position(), {2, 1, 0});
    EXPECT_GT(tip->GetTransform()->ChangeStamp(), tipSeen);

    // Only the tip is looked at (a body at the end of a limb) between moves of the root: the
    // bone between them was never read, and the tip's stamp still changes at every move.
    for (int i = 0; i < 3; ++i) {
        const uint64_t seen = tip->GetTransform()->ChangeStamp();
        root->GetTransform()->SetPosition({static_cast<float>(i), 0, 0});
        EXPECT_NE(seen, tip->GetTransform()->ChangeStamp()) << i;
    }
    // So does the stamp of a child made under a bone that is waiting to recompute.
    root->GetTransform()->SetPosition({4, 0, 0});
    SceneObject* late = t.GetWorld().CreateObject("Late", bone->GetTransform());
    const uint64_t lateSeen = late->GetTransform()->ChangeStamp();
    root->GetTransform()->SetPosition({6, 0, 0});
    EXPECT_NE(lateSeen, late->GetTransform()->ChangeStamp());
    ExpectNear(late->GetTransform()->Position(), {6, 1, 0});
}

TEST(TransformTest, UpAndRightSettersTurnThatAxisAlongTheDirection) {
    TestWorld t;
    Transform* tr = t.GetWorld().CreateObject("T")->GetTransform();
    // Tilting up towards +X rolls the object: its right axis then points down.
    tr->SetUp({2, 0, 0});
    ExpectNear(tr->Up(), {1, 0, 0});
    ExpectNear(tr->Right(), {0, -1, 0});
    ExpectNear(tr->Forward(), {0, 0, 1});
    // Right towards +Z yaws the object left: it then faces -X.
    tr->SetRight({0, 0, 1});
    ExpectNear(tr->Right(), {0, 0, 1});
    ExpectNear(tr->Forward(), {-1, 0, 0});
    ExpectNear(tr->Up(), {0, 1, 0});
    // A zero direction changes nothing.
    tr->SetUp({0, 0, 0});
    ExpectNear(tr->Right(), {0, 0, 1});
}

TEST(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    TestWorld t;
    SceneObject* p = t.GetWorld().CreateObject("P");
    p->GetTransform()->SetPosition({5, 0, 0});
    SceneObject* a = t.GetWorld().CreateObject("A");
    a->GetTransform()->SetPosition({1, 2, 3});
    a->GetTransform()->SetParent(p->GetTransform(), true);
    ExpectNear(a->GetTransform()->Position(), {1, 2, 3});
    ExpectNear(a->GetTransform()->LocalPosition(), {-4, 2, 3});
    SceneObject* b = t.GetWorld().CreateObject("B");
    b->GetTransform()->SetPosition({1, 0, 0});
    b->GetTransform()->SetParent(p->GetTransform(), false);
    ExpectNear(b->GetTransform()->Position(), {6, 0, 0});
    // A cycle is refused.
    p->GetTransform()->SetParent(a->GetTransform());
    EXPECT_EQ(p->GetTransform()->Parent(), nullptr);
    EXPECT_TRUE(t.Logs().Contains("cannot parent"));
}

TEST(TransformTest, ChildIndexOutOfRangeIsLoggedNotFatal) {
    TestWorld t;
    SceneObject* p = t.GetWorld().CreateObject("P");
    t.GetWorld().CreateObject("A", p->GetTransform());
    t.GetWorld().CreateObject("B", p->GetTransform());
    EXPECT_EQ(p->GetTransform()->GetChild(1)->Name(), "B");
    p->GetTransform()->GetChild(1)->SetAsFirstSibling();
    EXPECT_EQ(p->GetTransform()->GetChild(0)->Name(), "B");
    EXPECT_EQ(p->GetTransform()->GetChild(2), nullptr);
    EXPECT_EQ(p->GetTransform()->GetChild(-1), nullptr);
}

TEST(TransformTest, NonFinitePoseIsRefused) {
    TestWorld t;
    SceneObject* a = t.GetWorld().CreateObject("A");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    a->GetTransform()->SetPosition({1, 1, 1});
    a->GetTransform()->SetPosition({nan, 0, 0});
    a->GetTransform()->SetLocalScale({1, std::numeric_limits<float>::infinity(), 1});
    a->GetTransform()->SetRotation({nan, 0, 0, 1});
    ExpectNear(a->GetTransform()->Position(), {1, 1, 1});
    ExpectNear(a->GetTransform()->LocalScale(), {1, 1, 1});
    ExpectNear(a->GetTransform()->Forward(), {0, 0, 1});
    EXPECT_EQ(t.Logs().Count("ignored a non-finite"), 3);
}
TEST(TransformTest, WorldPosesUnderAParentFollowItsLatestMove) {
    TestWorld t;
    SceneObject* p = t.GetWorld().CreateObject("P");
    SceneObject* c = t.GetWorld().CreateObject("C", p->GetTransform());
    // At the identity, then moved and turned: the conversions follow each change.
    c->GetTransform()->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 30, 0));
    ExpectNear(c->GetTransform()->LocalPosition(), {1, 2, 3});
    ExpectNear(p->GetTransform()->InverseTransformPoint({1, 0, 0}), {1, 0, 0});
    p->GetTransform()->SetPosition({10, 0, 0});
    ExpectNear(p->GetTransform()->InverseTransformPoint({11, 0, 0}), {1, 0, 0});
    p->GetTransform()->SetEulerAngles({0, 90, 0});
    ExpectNear(p->GetTransform()->InverseTransformPoint({11, 0, 0}), {0, 0, 1});
    c->GetTransform()->SetPositionAndRotation({10, 5, 2}, Quaternion::Euler(0, 120, 0));
    ExpectNear(c->GetTransform()->Position(), {10, 5, 2});
    ExpectNear(c->GetTransform()->LocalPosition(), {-2, 5, 0});
    EXPECT_NEAR(c->GetTransform()->LocalEulerAngles().y, 30.0f, 1e-3f);
    // A non-finite part is refused alone.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    c->GetTransform()->SetPositionAndRotation({nan, 0, 0}, Quaternion::Euler(0, 180, 0));
    ExpectNear(c->GetTransform()->Position(), {10, 5, 2});
    EXPECT_NEAR(c->GetTransform()->EulerAngles().y, 180.0f, 1e-3f);
}

// Placing an object without children: a rotation off unit length is normalised, and a
// non-finite part is refused alone with a log line while the other part is taken.
TEST(TransformTest, SetPositionAndRotationNormalisesOrRefusesEachPart) {
    const float inf = std::numeric_limits<float>::infinity();
    const float h = 0.70710678f;  // a quarter turn about y
    struct Case {
        Vector3 p;
        Quaternion q;
        Vector3 position;
        float yaw;
        int refused;
    } cases[] = {
        {{1, 2, 3}, {0, h, 0, h}, {1, 2, 3}, 90, 0},
        {{1, 2, 3}, {0, 0, 0, 2}, {1, 2, 3}, 0, 0},
        {{1, 2, 3}, {0, 3, 0, 3}, {1, 2, 3}, 90, 0},
        {{1, 2, 3}, {0, inf, 0, 1}, {1, 2, 3}, 180, 1},
        {{inf, 2, 3}, {0, h, 0, h}, {7, 7, 7}, 90, 1},
    };
    for (const Case& c : cases) {
        TestWorld t;
        Transform* a = t.GetWorld().CreateObject("A")->GetTransform();
        a->SetPositionAndRotation({7, 7, 7}, Quaternion::Euler(0, 180, 0));
        a->SetPositionAndRotation(c.p, c.q);
        ExpectNear(a->Position(), c.position);
        EXPECT_NEAR(a->EulerAngles().y, c.yaw, 1e-3f);
        EXPECT_NEAR(a->LocalRotation().x * a->LocalRotation().x + a->LocalRotation().y * a->LocalRotation().y +
                        a->LocalRotation().z * a->LocalRotation().z + a->LocalRotation().w * a->LocalRotation().w,
                    1.0f, 1e-5f);
        EXPECT_EQ(t.Logs().Count("ignored a non-finite"), c.refused);
    }
}

TEST(ServiceTest, AServiceAddedAfterALookUpIsFound) {
    struct Probe : EngineService {
        const char* ServiceName() const override { return "probe"; }
    };
    TestWorld t;
    World& w = t.GetWorld();
    EXPECT_EQ(w.GetService<Probe>(), nullptr);
    EngineService* added = w.AddService(std::make_unique<Probe>());
    EXPECT_EQ(w.GetService<Probe>(), added);
}
}  // namespace
