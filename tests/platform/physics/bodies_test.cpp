// Rigid bodies: falling, forces in each mode, explosions, constraints, kinematic bodies,
// friction and bounce, sleep and the fixed step.
#include <cmath>

#include "tests/platform/physics/physics_fixture.h"

namespace {
using BodyTest = PhysicsFixture;

// The first test to read: a static floor, a falling ball, and the transform following it.
TEST_F(BodyTest, ABallDroppedOnAFloorComesToRestOnIt) {
    Spawn(Box("Floor", {0, 0, 0}, {10, 1, 10}));  // top face at y 0.5
    SceneObject* ball = Spawn(Ball("Ball", {0, 3, 0}, 0.5f));
    Steps(10);
    EXPECT_LT(ball->GetTransform()->Position().y, 3.0f);  // the pose is written back every step
    Steps(90);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 1.0f, 0.02f);
    EXPECT_LT(ball->GetComponent<Rigidbody>()->Velocity().Magnitude(), 0.05f);
}

struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // after one 0.02 s step, for 10 units along x on a 2 kg body
};

TEST_F(BodyTest, EachForceModeChangesVelocityAsDefined) {
    const ForceCase cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const ForceCase& c : cases) {
        SceneObject* ball = Spawn(Ball("Ball", {0, 0, 0}, 0.5f, R"({"mass": 2, "useGravity": false})"));
        auto* body = ball->GetComponent<Rigidbody>();
        body->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        ExpectNear(body->Velocity(), {c.expectedSpeed, 0, 0}, 1e-4f,
                   "mode " + std::to_string(static_cast<int>(c.mode)));
        Destroy(ball);
        Steps(1);
    }
}

TEST_F(BodyTest, TorquesAndOffCentreForcesTurnTheBody) {
    // A 2 kg ball of radius 0.5 has I = 2/5 m r^2 = 0.2 about every axis.
    auto* body = Spawn(Ball("Ball", {0, 0, 0}, 0.5f, R"({"mass": 2, "useGravity": false, "angularDrag": 0})"))
                     ->GetComponent<Rigidbody>();
    body->AddTorque({0, 1, 0}, ForceMode::Impulse);
    ExpectNear(body->AngularVelocity(), {0, 5, 0}, 1e-4f);
    body->SetAngularVelocity({0, 0, 0});
    body->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
    ExpectNear(body->AngularVelocity(), {0, 1, 0}, 1e-4f);
    body->SetAngularVelocity({0, 0, 0});
    // An impulse along z at the ball's +x side: v = J / m, w = (r x J) / I.
    body->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
    ExpectNear(body->Velocity(), {0, 0, 0.5f}, 1e-4f);
    ExpectNear(body->AngularVelocity(), {0, -2.5f, 0}, 1e-4f);
    // The cap on angular speed holds after a step.
    body->maxAngularVelocity = 1;
    Steps(1);
    EXPECT_NEAR(body->AngularVelocity().Magnitude(), 1, 1e-4f);
}

struct ExplosionCase {
    const char* label;
    float radius, upwards;
    ForceMode mode;
    Vector3 expected;  // velocity of a 2 kg ball (r 0.5) at x 3 after a blast of 10 at the origin
};

TEST_F(BodyTest, ExplosionsFallOffLinearlyToTheirRadius) {
    const float lift = 5.0f / std::sqrt(2.5f * 2.5f + 3.0f * 3.0f);
    const ExplosionCase cases[] = {
        // The ball's nearest point is 2.5 m away: half strength at radius 5.
        {"half way", 5, 0, ForceMode::VelocityChange, {5, 0, 0}},
        {"impulse divides by mass", 5, 0, ForceMode::Impulse, {2.5f, 0, 0}},
        {"beyond the radius", 2, 0, ForceMode::VelocityChange, {0, 0, 0}},
        {"radius 0 has no fall-off", 0, 0, ForceMode::VelocityChange, {10, 0, 0}},
        // The centre is taken 3 m lower, so the push points from (0, -3, 0) to (2.5, 0, 0).
        {"upwards modifier", 5, 3, ForceMode::VelocityChange, {2.5f * lift, 3.0f * lift, 0}},
    };
    for (const ExplosionCase& c : cases) {
        SceneObject* ball = Spawn(Ball("Ball", {3, 0, 0}, 0.5f, R"({"mass": 2, "useGravity": false})"));
        auto* body = ball->GetComponent<Rigidbody>();
        body->AddExplosionForce(10, {0, 0, 0}, c.radius, c.upwards, c.mode);
        ExpectNear(body->Velocity(), c.expected, 1e-3f, c.label);
        Destroy(ball);
        Steps(1);
    }
}

TEST_F(BodyTest, ConstraintsGravityAndKinematicBodiesLimitWhatForcesDo) {
    auto* frozen = Spawn(Ball("Frozen", {0, 0, 0}, 0.5f,
                              R"({"useGravity": false, "constraints": "FreezePositionY", "freezeRotation": true})"))
                       ->GetComponent<Rigidbody>();
    frozen->AddForce({1, 10, 1}, ForceMode::VelocityChange);
    frozen->AddTorque({3, 3, 3}, ForceMode::VelocityChange);
    const Quaternion before = frozen->GetTransform()->Rotation();
    Steps(5);
    ExpectNear(frozen->Velocity(), {1, 0, 1}, 1e-4f);
    ExpectNear(frozen->AngularVelocity(), {0, 0, 0}, 1e-6f);
    EXPECT_TRUE(frozen->GetTransform()->Rotation() == before);

    auto* falling = Spawn(Ball("Falling", {10, 0, 0}, 0.5f))->GetComponent<Rigidbody>();
    auto* floating = Spawn(Ball("Floating", {20, 0, 0}, 0.5f, R"({"useGravity": false})"))->GetComponent<Rigidbody>();
    Steps(1);
    EXPECT_NEAR(falling->Velocity().y, -9.81f * 0.02f, 1e-4f);
    EXPECT_EQ(floating->Velocity(), Vector3::Zero());
    Physics::SetGravity({0, -1, 0});
    falling->SetVelocity({0, 0, 0});
    Steps(1);
    EXPECT_NEAR(falling->Velocity().y, -0.02f, 1e-5f);

    auto* kinematic = Spawn(Ball("Kinematic", {30, 0, 0}, 0.5f, R"({"isKinematic": true})"))->GetComponent<Rigidbody>();
    kinematic->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    kinematic->MovePosition({31, 0, 0});
    Steps(1);
    ExpectNear(kinematic->GetTransform()->Position(), {31, 0, 0}, 1e-5f);
}

TEST_F(BodyTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    SceneObject* lift = Spawn(R"({"name": "Lift", "components": [{"type": "Rigidbody", "isKinematic": true},
                                   {"type": "BoxCollider", "size": [4, 0.5, 4]}]})");
    SceneObject* ball = Spawn(Ball("Ball", {0, 0.75f, 0}, 0.5f));
    Steps(25);
    const float resting = ball->GetTransform()->Position().y;
    EXPECT_NEAR(resting, 0.75f, 0.02f);
    for (int i = 0; i < 25; ++i) {
        lift->GetTransform()->Translate({0, 0.02f, 0}, Space::World);
        Steps(1);
    }
    EXPECT_NEAR(ball->GetTransform()->Position().y, resting + 0.5f, 0.05f);

    // Moved too far for one step, the lift is placed, not swept: it launches nothing.
    lift->GetTransform()->SetPosition({0, -100, 0});
    Steps(1);
    const float ballBottom = ball->GetTransform()->Position().y - 0.5f;
    lift->GetTransform()->SetPosition({0, ballBottom - 0.24f, 0});  // back under the ball at once
    Steps(1);
    EXPECT_LT(ball->GetComponent<Rigidbody>()->Velocity().Magnitude(), 2.0f);

    // A dynamic body placed by its transform moves there, keeping its velocity.
    const Vector3 velocity = ball->GetComponent<Rigidbody>()->Velocity();
    ball->GetTransform()->SetPosition({10, 5, 0});
    Steps(1);
    ExpectNear(ball->GetTransform()->Position(), Vector3{10, 5, 0} + velocity * 0.02f, 0.01f);
}

TEST_F(BodyTest, RestingBodiesFallAsleepAndWakeOnRequest) {
    Spawn(Box("Floor", {0, 0, 0}, {10, 1, 10}));
    auto* body = Spawn(Ball("Ball", {0, 1, 0}, 0.5f))->GetComponent<Rigidbody>();
    Steps(200);
    EXPECT_TRUE(body->IsSleeping());
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    body->AddForce({0, 5, 0}, ForceMode::VelocityChange);  // forces wake a body
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(BodyTest, StepsFollowTheFixedStepAndStopAtTimeScaleZero) {
    auto* body = Spawn(Ball("Ball", {0, 0, 0}, 0.5f))->GetComponent<Rigidbody>();
    Time::SetTimeScale(0);
    Steps(10);
    EXPECT_EQ(body->GetTransform()->Position(), Vector3::Zero());
    EXPECT_EQ(body->Velocity(), Vector3::Zero());
    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(0.01f);
    Steps(1);  // two steps of 0.01 s
    EXPECT_NEAR(body->Velocity().y, -9.81f * 0.02f, 1e-4f);
}

struct CombineCase {
    float a;
    PhysicMaterialCombine modeA;
    float b;
    PhysicMaterialCombine modeB;
    float expected;
};

TEST(PhysicMaterialTest, CombinesWithTheHigherPriorityMode) {
    using M = PhysicMaterialCombine;
    const CombineCase cases[] = {
        {0.2f, M::Average, 0.6f, M::Average, 0.4f},
        {0.2f, M::Minimum, 0.6f, M::Minimum, 0.2f},
        {0.2f, M::Multiply, 0.6f, M::Multiply, 0.12f},
        {0.2f, M::Maximum, 0.6f, M::Maximum, 0.6f},
        {0.2f, M::Average, 0.6f, M::Minimum, 0.2f},    // Minimum beats Average
        {0.2f, M::Minimum, 0.6f, M::Multiply, 0.12f},  // Multiply beats Minimum
        {0.2f, M::Maximum, 0.6f, M::Multiply, 0.6f},   // Maximum beats Multiply
        {0.2f, M::Average, 0.6f, M::Maximum, 0.6f},
        {-1.0f, M::Average, 0.6f, M::Average, 0.3f},  // a negative value counts as 0
    };
    for (const CombineCase& c : cases) {
        PhysicMaterial a, b;
        a.dynamicFriction = a.staticFriction = c.a;
        b.dynamicFriction = b.staticFriction = c.b;
        a.frictionCombine = c.modeA;
        b.frictionCombine = c.modeB;
        EXPECT_NEAR(PhysicMaterial::CombineFriction(a, b, true), c.expected, 1e-6f);
        EXPECT_NEAR(PhysicMaterial::CombineFriction(b, a, false), c.expected, 1e-6f);
    }
    PhysicMaterial sliding;
    sliding.staticFriction = 0.9f;
    sliding.dynamicFriction = 0.3f;
    EXPECT_NEAR(PhysicMaterial::CombineFriction(sliding, sliding, true), 0.3f, 1e-6f);
    EXPECT_NEAR(PhysicMaterial::CombineFriction(sliding, sliding, false), 0.9f, 1e-6f);
}

struct SlideCase {
    const char* label;
    const char* crateMaterial;
    const char* floorMaterial;
    float expectedDistance;  // v^2 / (2 mu g) for a start at 5 m/s
};

TEST_F(BodyTest, FrictionOfTheCombinedMaterialsStopsASlidingCrate) {
    const SlideCase cases[] = {
        {"average of 0.5 and 0.5", R"({"dynamicFriction": 0.5, "staticFriction": 0.5})",
         R"({"dynamicFriction": 0.5, "staticFriction": 0.5})", 25.0f / (2 * 0.5f * 9.81f)},
        {"maximum wins over minimum", R"({"dynamicFriction": 0, "staticFriction": 0, "frictionCombine": "Minimum"})",
         R"({"dynamicFriction": 1, "staticFriction": 1, "frictionCombine": "Maximum"})", 25.0f / (2 * 1.0f * 9.81f)},
        {"minimum wins over average", R"({"dynamicFriction": 0, "staticFriction": 0, "frictionCombine": "Minimum"})",
         R"({"dynamicFriction": 1, "staticFriction": 1})", 10.0f},  // no friction: 2 s at 5 m/s
    };
    for (const SlideCase& c : cases) {
        SceneObject* floor =
            Spawn(Box("Floor", {0, 0, 0}, {60, 1, 10}, std::string(R"(, "material": )") + c.floorMaterial));
        // Flat, so that it slides rather than tips over at friction 1.
        SceneObject* crate = Spawn(R"({"name": "Crate", "position": [0, 0.75, 0], "components": [
            {"type": "BoxCollider", "size": [1, 0.5, 1], "material": )" +
                                   std::string(c.crateMaterial) + R"(},
            {"type": "Rigidbody", "velocity": [5, 0, 0]}]})");
        Steps(100);
        EXPECT_NEAR(crate->GetTransform()->Position().x, c.expectedDistance, 0.2f) << c.label;
        Destroy(crate);
        Destroy(floor);
        Steps(1);
    }
}

TEST_F(BodyTest, BouncinessCombinesLikeFriction) {
    Spawn(Box("Floor", {0, 0, 0}, {10, 1, 10}, R"(, "material": {"bounciness": 0})"));
    SceneObject* bouncy = Spawn(R"({"name": "Bouncy", "position": [0, 3, 0], "components": [
        {"type": "SphereCollider", "radius": 0.5, "material": {"bounciness": 1, "bounceCombine": "Maximum"}},
        {"type": "Rigidbody"}]})");
    float highestAfterBounce = 0;
    bool bounced = false;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        const float vy = bouncy->GetComponent<Rigidbody>()->Velocity().y;
        bounced = bounced || vy > 1;
        if (bounced) highestAfterBounce = std::max(highestAfterBounce, bouncy->GetTransform()->Position().y);
    }
    EXPECT_GT(highestAfterBounce, 2.5f);  // close to the 3 m it fell from
}
}  // namespace

namespace {
// A body gliding at 6 m/s on 50 Hz steps, watched at 60 frames a second: interpolated, its
// transform moves 0.1 m every frame; otherwise it moves 0.12 m or not at all.
TEST_F(BodyTest, InterpolatedBodyMovesSmoothlyBetweenStepsAndKeepsItsSimulatedPath) {
    struct Case {
        const char* interpolation;
        bool smooth;
    } cases[] = {{"None", false}, {"Interpolate", true}};
    for (const Case& c : cases) {
        SceneObject* ball = Spawn(Ball("Ball", {0, 0, 0}, 0.5f,
                                       std::string(R"({"useGravity": false, "drag": 0, "interpolation": ")") +
                                           c.interpolation + R"(", "velocity": [6, 0, 0]})"));
        auto* body = ball->GetComponent<Rigidbody>();
        t.Step(3);  // past the first steps, so both step poses are known
        float least = 1e9f, most = 0;
        float x = ball->GetTransform()->Position().x;
        for (int frame = 0; frame < 30; ++frame) {
            t.Step(1);
            const float now = ball->GetTransform()->Position().x;
            least = std::min(least, now - x);
            most = std::max(most, now - x);
            x = now;
            // The shown pose never runs ahead of the simulation, nor more than a step behind it.
            EXPECT_LE(now, body->Position().x + 1e-4f) << c.interpolation;
            EXPECT_GE(now, body->Position().x - 0.12f - 1e-4f) << c.interpolation;
        }
        if (c.smooth) {
            EXPECT_NEAR(least, 0.1f, 2e-3f) << c.interpolation;
            EXPECT_NEAR(most, 0.1f, 2e-3f) << c.interpolation;
        } else {
            EXPECT_NEAR(least, 0.0f, 1e-4f) << c.interpolation;
            EXPECT_NEAR(most, 0.12f, 1e-3f) << c.interpolation;
        }
        // 33 frames of 1/60 s hold 27 whole steps: the simulated path is the same either way.
        EXPECT_NEAR(body->Position().x, 27 * 0.12f, 1e-3f) << c.interpolation;
        // Placing the transform by hand still moves the body there, without a sweep between.
        ball->GetTransform()->SetPosition({0, 5, 0});
        t.Step(1);
        EXPECT_NEAR(body->Position().y, 5.0f, 1e-4f) << c.interpolation;
        EXPECT_NEAR(ball->GetTransform()->Position().y, 5.0f, 1e-4f) << c.interpolation;
        Destroy(ball);
        t.Step(1);
    }
}
}  // namespace
