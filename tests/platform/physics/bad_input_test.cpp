// Bad input to queries, bodies and colliders: an empty result or a clamped value, one log line
// per kind of problem, and no non-finite value reaching the simulation.
#include <cmath>
#include <functional>
#include <limits>

#include "tests/platform/physics/physics_fixture.h"

namespace {
using BadInputTest = PhysicsFixture;
// Each bad argument below carries one of these constants in a single component and keeps its other
// values usable, so a refusal can be traced to that one value.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct BadQuery {
    const char* label;
    std::function<bool()> query;  // true when something was found
    // Counted over the log so far, so a fragment must not match a line that an earlier case
    // produced.
    const char* logFragment;
};

TEST_F(BadInputTest, QueriesRefuseUnusableInputWithOneLogLine) {
    // The box spans z 4 to 6, straight ahead of the origin. The same queries with usable values
    // would find it, so a false result comes from the input and not from an empty scene.
    Spawn(Box("Box", {0, 0, 5}, {2, 2, 2}));
    RaycastHit hit;
    // The lambdas hold hit by reference, so it is declared before the table and shared by the
    // cases.
    const BadQuery cases[] = {
        {"zero direction",
         [&] {
             return Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit);
         },
         "direction has no length"},
        {"NaN origin",
         [&] {
             return Physics::Raycast({kNaN, 0, 0}, {0, 0, 1}, hit);
         },
         "origin is not finite"},
        {"infinite direction",
         [&] {
             return Physics::Raycast({0, 0, 0}, {0, 0, kInf}, hit);
         },
         "direction is not finite"},
        {"negative distance",
         [&] {
             return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, -1);
         },
         "distance is negative"},
        {"NaN distance",
         [&] {
             // The wording differs from the "not finite" cases because an infinite distance is
             // accepted; only NaN is refused here.
             return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kNaN);
         },
         "distance is not a number"},
        {"empty mask",
         [&] {
             return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 0);
         },
         "layer mask is empty"},
        {"zero-length line",
         [&] {
             // Equal end points leave no direction. The fragment includes the call's name because
             // the zero direction case has already logged the shorter text.
             return Physics::Linecast({0, 0, 0}, {0, 0, 0});
         },
         "Linecast: the direction has no length"},
        {"negative sphere",
         [&] {
             return Physics::SphereCast({0, 0, 0}, -1, {0, 0, 1}, hit);
         },
         "radius is negative"},
        {"NaN capsule end",
         [&] {
             return Physics::CapsuleCast({0, 0, 0}, {kNaN, 0, 0}, 0.5f, {0, 0, 1}, hit);
         },
         "end point is not finite"},
        {"negative box",
         [&] {
             return Physics::BoxCast({0, 0, 0}, {-1, 1, 1}, {0, 0, 1}, hit);
         },
         "box size is negative"},
        {"NaN check radius",
         [&] {
             return Physics::CheckSphere({0, 0, 5}, kNaN);
         },
         "radius is not finite"},
        {"NaN overlap centre",
         [&] {
             // The overlap query returns a list, so it is turned into the found-something bool
             // that the table expects.
             return !Physics::OverlapSphere({kNaN, 0, 0}, 1).empty();
         },
         "position is not finite"},
    };
    for (const BadQuery& c : cases) {
        EXPECT_FALSE(c.query()) << c.label;
        // The repeat must be refused too, yet add no second line to the count below.
        EXPECT_FALSE(c.query()) << c.label;
        EXPECT_EQ(t.Logs().Count(c.logFragment), 1) << c.label;
    }
    // An infinite distance is fine: it is limited, not refused.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInf));
    // Zero-size shapes are the thinnest the back end builds.
    EXPECT_TRUE(Physics::SphereCast({0, 0, 0}, 0, {0, 0, 1}, hit));
    // The near face is at 5 - 1 = 4, and a zero radius takes nothing off that.
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
}

TEST_F(BadInputTest, BodiesIgnoreNonFiniteValuesAndStayFinite) {
    // With gravity off, the velocity set next is the only motion, so any change comes from a bad
    // call.
    auto* body = Spawn(Ball("Ball", {0, 0, 0}, 0.5f, R"({"useGravity": false})"))->GetComponent<Rigidbody>();
    body->SetVelocity({1, 0, 0});
    body->AddForce({kNaN, 0, 0}, ForceMode::VelocityChange);
    body->AddForce({kNaN, 0, 0}, ForceMode::Impulse);
    body->AddTorque({0, kInf, 0});
    body->SetVelocity({kInf, 0, 0});
    body->AddExplosionForce(kNaN, {0, 0, 0}, 5);
    body->MovePosition({kNaN, 0, 0});
    body->SetMass(kNaN);
    // Two bad forces in different modes still give one line.
    EXPECT_EQ(t.Logs().Count("ignored a non-finite force"), 1);
    Steps(5);
    ExpectNear(body->Velocity(), {1, 0, 0}, 1e-5f);
    // Five steps of 0.02 s at 1 m/s make 0.1 m.
    EXPECT_NEAR(body->GetTransform()->Position().x, 0.1f, 1e-4f);
    EXPECT_EQ(body->Mass(), 1.0f);

    body->SetMass(-3);
    EXPECT_TRUE(t.Logs().Contains("mass must be a positive number"));
    EXPECT_GT(body->Mass(), 0.0f);
    // Stepping with the replaced mass shows that the simulation can use it, not just that the
    // getter returns a positive number.
    Steps(1);
    EXPECT_TRUE(std::isfinite(body->GetTransform()->Position().x));
}

TEST_F(BadInputTest, CollidersKeepSafeShapes) {
    SceneObject* wall = Spawn(Box("Wall", {0, 0, 5}, {2, 2, 2}));
    auto* box = wall->GetComponent<BoxCollider>();
    box->SetSize({-4, 2, 2});  // the magnitude is used
    EXPECT_TRUE(t.Logs().Contains("negative size"));
    ExpectNear(box->Size(), {4, 2, 2}, 0);
    box->SetCenter({kNaN, 0, 0});
    EXPECT_TRUE(t.Logs().Contains("ignored a non-finite center"));
    RaycastHit hit;
    // At x 1.5 the ray misses a box 2 wide, which ends at x 1, but hits one 4 wide. It also shows
    // that the centre stayed at 0.
    ASSERT_TRUE(Physics::Raycast({1.5f, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-4f);

    box->SetSize({0, 2, 2});  // a zero size is a very thin box, still hit
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));

    // Of the seven indices, 0, 1, 2 form a valid triangle; 0, 1, 7 names a vertex beyond the three
    // given, and the last 0 is left without a triangle.
    SceneObject* ramp = Spawn(R"({"name": "Ramp", "components": [{"type": "MeshCollider",
        "vertices": [[0, 0, 0], [0, 0, 1], [1, 0, 1]], "triangles": [0, 1, 2, 0, 1, 7, 0]}]})");
    EXPECT_TRUE(t.Logs().Contains("dropped"));
    // The surviving triangle covers points where x is at most z, so (0.2, 0.8) lies inside it.
    EXPECT_TRUE(Physics::Raycast({0.2f, 1, 0.8f}, {0, -1, 0}, hit, 100, Physics::AllLayers));
    EXPECT_EQ(hit.collider.Get(), ramp->GetComponent<Collider>());

    auto* capsule =
        Spawn(R"({"name": "Pill", "components": [{"type": "CapsuleCollider"}]})")->GetComponent<CapsuleCollider>();
    // An unusable axis number must read back as 1, and the log line quotes the rejected value.
    capsule->SetDirection(5);
    EXPECT_EQ(capsule->Direction(), 1);
    EXPECT_TRUE(t.Logs().Contains("direction 5"));
}
}  // namespace
