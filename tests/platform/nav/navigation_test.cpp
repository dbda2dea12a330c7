// Navigation: baking scenes, agents walking round obstacles, refusing what is off the mesh, and
// the nearest-point query.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation_service.h"
#include "platform/nav/register_nav.h"
#include "tests/support/test_world.h"

namespace {
// A corridor 20 m long (x 0..20) and 5 m wide (z -2.5..2.5) with a 2 m high block across it at
// x 9..11 that leaves a gap only at z 1..2.5.
const char* kCorridor = R"({
  "settings": { "navigation": { "agentRadius": 0.3, "agentHeight": 1.8, "stepHeight": 0.3, "maxSlope": 40 } },
  "objects": [
    { "name": "Floor", "position": [10, 0, 0],
      "components": [ { "type": "NavMeshSurface", "size": [20, 0, 5] } ] },
    { "name": "Block", "position": [10, 1, -0.75],
      "components": [ { "type": "NavMeshSurface", "size": [2, 2, 3.5] } ] },
    { "name": "Walker", "position": [1, 0.4, 0],
      "components": [ { "type": "NavMeshAgent", "speed": 3, "acceleration": 10, "stoppingDistance": 1,
                        "radius": 0.3, "angularSpeed": 720 } ] }
  ] })";

// Gives each test a fresh world with a navigation service, added before any scene is loaded so
// that loading bakes the mesh. The world takes ownership of the service; `nav` only points into
// it.
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterNavComponents();
        nav = static_cast<NavigationService*>(t.GetWorld().AddService(std::make_unique<NavigationService>()));
    }
    void LoadCorridor() {
        t.UseScenes({{"Corridor", kCorridor}});
        t.LoadScene(0);
        // A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(nav->HasMesh());
    }
    NavMeshAgent* Agent(const char* name) {
        SceneObject* o = t.GetWorld().Find(name);
        // Null when there is no such object, so tests that depend on it assert the pointer first.
        return o ? o->GetComponent<NavMeshAgent>() : nullptr;
    }
    NavMeshAgent* SpawnAgent(const Vector3& at) {
        SceneObject* o = t.GetWorld().CreateObject("Extra");
        // Positioned before the component is added, because the agent is placed on the mesh at
        // that moment: tests check IsOnNavMesh right after this call, without a step.
        o->GetTransform()->SetPosition(at);
        auto* a = o->AddComponent<NavMeshAgent>();
        // The same radius the corridor is baked with.
        a->radius = 0.3f;
        return a;
    }
    TestWorld t;
    NavigationService* nav = nullptr;
};

TEST_F(NavigationTest, AgentWalksRoundTheBlockAndStopsAtTheStoppingDistance) {
    LoadCorridor();
    NavMeshAgent* a = Agent("Walker");
    ASSERT_TRUE(a && a->IsOnNavMesh());
    Transform* tr = a->GetTransform();
    EXPECT_NEAR(tr->Position().y, 0.0f, 0.25f) << "placed onto the floor";

    const Vector3 goal{19, 0, 0};
    ASSERT_TRUE(a->SetDestination(goal));
    // The request is answered during the next step. Until then the distance is infinite, so code
    // waiting for a small remaining distance does not take the agent as arrived.
    EXPECT_TRUE(a->PathPending());
    EXPECT_EQ(a->RemainingDistance(), std::numeric_limits<float>::infinity());
    t.Step(1);
    EXPECT_FALSE(a->PathPending());
    EXPECT_GT(a->RemainingDistance(), 18.0f) << "the path goes round the block, longer than the straight 18 m";

    bool turned = false;
    float maxSpeed = 0;
    // 720 frames, 12 s at 60 a second. A little over 18 m at 3 m/s takes just over 6 s, which
    // leaves time to slow down and settle.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        t.Step(1);
        const Vector3 p = tr->Position();
        // Never inside the block (grown by the agent radius).
        if (p.x > 8.7f && p.x < 11.3f) {
            // The block ends at z = -0.75 + 1.75 = 1.0. With the radius added the agent should
            // stay near 1.3, so the check leaves some slack for cutting the corner.
            EXPECT_GT(p.z, 1.0f) << "frame " << frame << " at x " << p.x;
        }
        const Vector3 v = a->Velocity();
        maxSpeed = std::fmax(maxSpeed, v.Magnitude());
        // A dot product above 0.9 means within about 26 degrees. Slow frames are left out, since
        // the direction of a tiny velocity says little.
        if (v.Magnitude() > 1.0f && Vector3::Dot(tr->Forward(), v.Normalized()) > 0.9f) turned = true;
    }
    EXPECT_LE(maxSpeed, 3.0f + 1e-3f);
    EXPECT_TRUE(turned) << "the agent faces where it walks";
    const float left = Vector3::Distance(tr->Position(), goal);
    // The agent halts the stopping distance of 1 m short of the goal, not on it.
    EXPECT_NEAR(left, 1.0f, 0.15f);
    EXPECT_NEAR(a->RemainingDistance(), left, 0.05f);
    EXPECT_LT(a->Velocity().Magnitude(), 0.05f);
    EXPECT_FALSE(a->PathPending());
}

TEST_F(NavigationTest, StoppedAgentHaltsKeepsItsPathAndResumes) {
    LoadCorridor();
    NavMeshAgent* a = Agent("Walker");
    // With no stopping distance the agent must reach the goal itself, so the last check can be
    // tight.
    a->stoppingDistance = 0;
    ASSERT_TRUE(a->SetDestination({5, 0, 0}));
    t.StepSeconds(0.5f);
    a->isStopped = true;
    // The velocity is cleared as well, and two frames pass before the reference position is taken,
    // so that leftover motion is not counted as drift.
    a->SetVelocity(Vector3::Zero());
    t.Step(2);
    const Vector3 held = a->GetTransform()->Position();
    t.StepSeconds(1.0f);
    EXPECT_LT(Vector3::Distance(a->GetTransform()->Position(), held), 0.05f);
    EXPECT_TRUE(a->HasPath());
    a->isStopped = false;
    // At most 4 m are left at 3 m/s, so 4 s are enough.
    t.StepSeconds(4.0f);
    EXPECT_LT(Vector3::Distance(a->GetTransform()->Position(), {5, 0, 0}), 0.1f);
}

TEST_F(NavigationTest, PausedTimeFreezesAgents) {
    LoadCorridor();
    NavMeshAgent* a = Agent("Walker");
    ASSERT_TRUE(a->SetDestination({19, 0, 0}));
    t.GetWorld().Time().timeScale = 0;
    const Vector3 before = a->GetTransform()->Position();
    t.Step(30);
    // Compared exactly: with a time scale of 0 the 30 steps must not move the agent at all.
    EXPECT_EQ(a->GetTransform()->Position(), before);
}

TEST_F(NavigationTest, DestinationsOffTheMeshAreRefused) {
    LoadCorridor();
    NavMeshAgent* a = Agent("Walker");
    EXPECT_FALSE(a->SetDestination({60, 0, 60}));
    EXPECT_FALSE(a->SetDestination({10, 30, 0})) << "far above the floor";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(a->SetDestination({nan, 0, 0}));
    EXPECT_FALSE(a->SetDestination({0, nan, 0}));
    EXPECT_EQ(t.Logs().Count("not finite"), 1) << "logged once per agent";
    EXPECT_FALSE(a->HasPath());
    // Without a path the distance is 0, unlike the infinity reported while a path is pending.
    EXPECT_EQ(a->RemainingDistance(), 0.0f);
    EXPECT_TRUE(a->SetDestination({15, 0, 2.9f})) << "just beside the floor edge is taken to the edge";
    // The goal is 0.4 m beyond the floor's edge at z 2.5. The stored destination is the point
    // moved onto the mesh, not the one asked for.
    EXPECT_LT(a->Destination().z, 2.5f);
}

TEST_F(NavigationTest, AgentCreatedOffTheMeshReportsItAndCanBeWarpedOn) {
    LoadCorridor();
    NavMeshAgent* a = SpawnAgent({50, 0, 50});
    EXPECT_FALSE(a->IsOnNavMesh());
    t.Step(1);
    EXPECT_TRUE(t.Logs().Contains("not close enough to the navigation mesh"));
    EXPECT_FALSE(a->SetDestination({5, 0, 0}));
    EXPECT_FALSE(a->SetDestination({6, 0, 0}));
    // The second refusal is silent, so a script that retries every frame does not flood the log.
    EXPECT_EQ(t.Logs().Count("SetDestination refused"), 1);
    t.Step(10);
    // An agent off the mesh leaves its transform exactly where it was put.
    EXPECT_EQ(a->GetTransform()->Position(), (Vector3{50, 0, 50}));
    EXPECT_EQ(a->Velocity(), Vector3::Zero());

    EXPECT_TRUE(a->Warp({3, 0.5f, 1}));
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_NEAR(a->GetTransform()->Position().y, 0.0f, 0.25f);
    EXPECT_TRUE(a->SetDestination({5, 0, 1}));
    // A failed warp also takes the agent off the mesh, although it stood on it just before.
    EXPECT_FALSE(a->Warp({-40, 0, 0}));
    EXPECT_FALSE(a->IsOnNavMesh());
}

TEST_F(NavigationTest, MovingTheTransformByHandCarriesTheAgent) {
    LoadCorridor();
    NavMeshAgent* a = Agent("Walker");
    // The agent did not make this move itself. At the next step it takes over the new position and
    // looks for the mesh there.
    a->GetTransform()->SetPosition({15, 0, 0});
    t.Step(1);
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_LT(Vector3::Distance(a->NextPosition(), {15, 0, 0}), 0.1f);
    // Far from any floor, so the agent loses its place on the mesh.
    a->GetTransform()->SetPosition({80, 0, 0});
    t.Step(1);
    EXPECT_FALSE(a->IsOnNavMesh());
    a->GetTransform()->SetPosition({4, 0, 0});
    t.Step(1);
    EXPECT_TRUE(a->IsOnNavMesh()) << "placement is tried again once the transform moves";
}

TEST_F(NavigationTest, AgentsPassingHeadOnKeepApart) {
    LoadCorridor();
    NavMeshAgent* a = SpawnAgent({3, 0, 0});
    NavMeshAgent* b = SpawnAgent({8, 0, 0});
    ASSERT_TRUE(a->IsOnNavMesh() && b->IsOnNavMesh());
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    ASSERT_TRUE(b->SetDestination({3, 0, 0}));
    // Larger than any distance in the corridor, so the first frame replaces it.
    float closest = 100;
    for (int i = 0; i < 60 * 6; ++i) {
        t.Step(1);
        closest = std::fmin(closest, Vector3::Distance(a->GetTransform()->Position(), b->GetTransform()->Position()));
    }
    // Touching agents would be 0.6 m apart, twice the radius; 0.45 allows them to press together a
    // little while passing.
    EXPECT_GT(closest, 0.45f) << "two agents of radius 0.3 must not walk through each other";
    EXPECT_LT(Vector3::Distance(a->GetTransform()->Position(), {8, 0, 0}), 0.3f);
    EXPECT_LT(Vector3::Distance(b->GetTransform()->Position(), {3, 0, 0}), 0.3f);
}

TEST_F(NavigationTest, ManyAgentsAndDestroyedOnesAreHandled) {
    LoadCorridor();
    std::vector<NavMeshAgent*> agents;
    // Eight columns at x 1 to 8 and five rows at z -2 to 2, all short of the block. The one at x
    // 1, z 0 starts on top of the walker, so overlapping agents are covered too.
    for (int i = 0; i < 40; ++i) agents.push_back(SpawnAgent({1.0f + float(i % 8) * 1.0f, 0, -2.0f + float(i / 8)}));
    for (NavMeshAgent* a : agents) {
        EXPECT_TRUE(a->IsOnNavMesh());
        EXPECT_TRUE(a->SetDestination({15, 0, 0}));
    }
    t.Step(5);
    // The even ones go, so agents[1] below is still alive. The count is read only after some more
    // steps.
    for (int i = 0; i < 40; i += 2) Destroy(agents[size_t(i)]->Owner());
    t.Step(5);
    EXPECT_EQ(nav->AgentCount(), 21);  // the walker and twenty extras
    agents[1]->SetEnabled(false);
    // Disabling takes the agent out of the count at once, without a step, and enabling it places
    // it on the mesh again just as directly.
    EXPECT_EQ(nav->AgentCount(), 20);
    agents[1]->SetEnabled(true);
    EXPECT_TRUE(agents[1]->IsOnNavMesh());
    t.Step(5);
}

TEST_F(NavigationTest, ReloadingTheSceneBakesAgainAndKeepsPersistentAgents) {
    LoadCorridor();
    NavMeshAgent* kept = SpawnAgent({4, 0, 1});
    // Keeps this agent through the reload, while the walker is replaced by a new object.
    DontDestroyOnLoad(kept->Owner());
    ASSERT_TRUE(Agent("Walker")->SetDestination({19, 0, 0}));
    t.Step(10);
    t.LoadScene(0);
    ASSERT_TRUE(nav->HasMesh());
    // Looked up again, because the pointer from before the reload belongs to the old scene.
    NavMeshAgent* fresh = Agent("Walker");
    ASSERT_TRUE(fresh && fresh->IsOnNavMesh());
    EXPECT_FALSE(fresh->HasPath());
    EXPECT_TRUE(kept->IsOnNavMesh()) << "placed again on the new mesh";
    // The kept agent and the new walker; the old walker must no longer be counted.
    EXPECT_EQ(nav->AgentCount(), 2);
    EXPECT_TRUE(fresh->SetDestination({5, 0, 0}));
    t.Step(10);
}

TEST_F(NavigationTest, FailedBakeIsLoggedAndLeavesAgentsOffTheMesh) {
    // A floor too narrow for the agent radius: nothing is left after erosion.
    t.UseScenes({{"Ledge", R"({
      "settings": { "navigation": { "agentRadius": 1.0 } },
      "objects": [
        { "name": "Ledge", "components": [ { "type": "NavMeshSurface", "size": [10, 0, 1] } ] },
        { "name": "Walker", "components": [ { "type": "NavMeshAgent" } ] } ] })"}});
    t.LoadScene(0);
    EXPECT_FALSE(nav->HasMesh());
    EXPECT_TRUE(t.Logs().Contains("could not be baked"));
    NavMeshAgent* a = Agent("Walker");
    EXPECT_FALSE(a->IsOnNavMesh());
    EXPECT_FALSE(a->SetDestination({1, 0, 0}));
    // Stepping without a mesh must also work.
    t.Step(3);
}

TEST_F(NavigationTest, BadNavigationSettingsFallBackToDefaults) {
    struct Case {
        const char* json;
        const char* key;
    };
    const Case cases[] = {
        {R"({"navigation": {"agentRadius": -1}})", "agentRadius"},
        {R"({"navigation": {"agentHeight": "tall"}})", "agentHeight"},
        {R"({"navigation": {"maxSlope": 120}})", "maxSlope"},
        {R"({"navigation": {"cellSize": 0}})", "cellSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Emptied for each case, so the count of 1 below belongs to this key alone.
        t.Logs().Clear();
        NavBakeSettings s = NavBakeSettings::FromSceneSettings(nlohmann::json::parse(c.json), "Scene 'X'");
        NavBakeSettings d;
        // All four fields are compared each time, which shows that one bad value falls back
        // without disturbing the others.
        EXPECT_EQ(s.agentRadius, d.agentRadius);
        EXPECT_EQ(s.agentHeight, d.agentHeight);
        EXPECT_EQ(s.maxSlope, d.maxSlope);
        EXPECT_EQ(s.cellSize, d.cellSize);
        EXPECT_EQ(t.Logs().Count(std::string("settings.navigation.") + c.key), 1);
    }
}

TEST_F(NavigationTest, SceneWithoutGeometryHasNoMeshAndAgentsStayOff) {
    t.UseScenes({{"Menu", R"({"objects": [ { "name": "Walker", "components": [ { "type": "NavMeshAgent" } ] } ]})"}});
    t.LoadScene(0);
    EXPECT_FALSE(nav->HasMesh());
    EXPECT_FALSE(Agent("Walker")->IsOnNavMesh());
    // The static query must agree with the service that there is no mesh.
    EXPECT_FALSE(NavMesh::IsBaked());
}

TEST_F(NavigationTest, SamplePositionFindsTheNearestFloorPoint) {
    LoadCorridor();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({5, 1, 0}, 2, hit));
    // The result is stored in `hit` as well as returned, and a later miss has to clear it.
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
    EXPECT_NEAR(hit.distance, 1.0f, 0.25f);
    EXPECT_NEAR(hit.position.x, 5.0f, 0.01f);
    // The floor is 1 m below the point: inside a radius of 2, outside one of 0.5.
    EXPECT_FALSE(NavMesh::SamplePosition({5, 1, 0}, 0.5f, hit));
    EXPECT_FALSE(hit.hit);
    EXPECT_FALSE(NavMesh::SamplePosition({5, 1, 0}, -1, hit));
    EXPECT_FALSE(NavMesh::SamplePosition({std::numeric_limits<float>::infinity(), 0, 0}, 5, hit));
    // Only the negative radius and the infinite position are logged. The plain miss above is a
    // normal answer and stays silent.
    EXPECT_EQ(t.Logs().Count("SamplePosition"), 2);
}

TEST_F(NavigationTest, CalculatePathGoesRoundTheBlockAndStopsShortOfWhatIsOutOfReach) {
    LoadCorridor();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({1, 0, 0}, {19, 0, 0}, path));
    EXPECT_TRUE(path.complete);
    // Start, at least one bend at the gap, and end.
    ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the block";
    EXPECT_NEAR(path.corners.front().x, 1.0f, 0.1f);
    EXPECT_NEAR(path.corners.back().x, 19.0f, 0.1f);
    float length = 0;
    for (size_t i = 1; i < path.corners.size(); ++i) {
        const Vector3 a = path.corners[i - 1], b = path.corners[i];
        length += Vector3::Distance(a, b);
        // No leg crosses the block (x 9..11): beside it the path keeps to the gap at z 1..2.5.
        for (float f = 0; f <= 1; f += 0.05f) {
            const Vector3 p = a + (b - a) * f;
            if (p.x > 9 && p.x < 11) {
                EXPECT_GT(p.z, 1.0f) << "leg " << i << " at x " << p.x;
            }
        }
    }
    EXPECT_GT(length, 18.1f) << "longer than the straight 18 m";

    // The block's top is floor, but 2 m up: the path ends beside the block.
    ASSERT_TRUE(NavMesh::CalculatePath({1, 0, 0}, {10, 2, -0.75f}, path));
    // A partial path still returns true, so callers who need to arrive must look at `complete`.
    EXPECT_FALSE(path.complete);
    EXPECT_NEAR(path.corners.back().y, 0.0f, 0.3f);

    EXPECT_FALSE(NavMesh::CalculatePath({1, 0, 0}, {60, 0, 0}, path)) << "no mesh near the end";
    // A failed call empties the path, so the corners of the previous result cannot be followed by
    // mistake.
    EXPECT_TRUE(path.corners.empty());
    EXPECT_FALSE(NavMesh::CalculatePath({std::numeric_limits<float>::quiet_NaN(), 0, 0}, {19, 0, 0}, path));
    // Only the position that is not a number is logged, not the end point without a mesh nearby.
    EXPECT_EQ(t.Logs().Count("CalculatePath"), 1);
}

// Floor from x 0 to 10, then either a block whose top is `rise` higher (x 10..16) or a ramp of
// `slope` degrees up to a top 1.5 m high; the agent starts at x 2 and is sent to the top's far end.
struct ReachCase {
    const char* name;
    float rise;   // > 0: a block this high
    float slope;  // > 0: a ramp this steep
    bool reachable;
};

TEST_F(NavigationTest, StepHeightAndSlopeDecideWhatIsReachable) {
    // The values lie on either side of the limits set below: steps of 0.2 and 0.6 against 0.4,
    // slopes of 25 and 55 degrees against 40.
    const ReachCase cases[] = {
        {"low step", 0.2f, 0, true},
        {"high step", 0.6f, 0, false},
        {"gentle ramp", 0, 25, true},
        {"steep ramp", 0, 55, false},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavGeometry g;
        // Centred at x 5 with a length of 10, so the floor ends at x 10, where the step or ramp
        // begins.
        g.AddBox(Matrix4x4::Translate({5, 0, 0}), {0, 0, 0}, {10, 0, 4});
        float topY = c.rise, topStart = 10;
        if (c.rise > 0) {
            // Raised by half its height, so its bottom is level with the floor and its top is at
            // `rise`.
            g.AddBox(Matrix4x4::Translate({13, c.rise * 0.5f, 0}), {0, 0, 0}, {6, c.rise, 4});
        } else {
            topY = 1.5f;
            // Length of the ramp on the ground: 1.5 m at 25 degrees gives about 3.2 m, at 55
            // degrees about 1.05 m.
            const float run = topY / std::tan(c.slope * Mathf::Deg2Rad);
            topStart = 10 + run;
            // The ramp as two triangles facing up (clockwise seen from above), then the top.
            g.AddTriangle({10, 0, -2}, {10, 0, 2}, {topStart, topY, 2});
            g.AddTriangle({10, 0, -2}, {topStart, topY, 2}, {topStart, topY, -2});
            // The top joins the ramp's upper edge without a gap and runs on for 6 m.
            g.AddBox(Matrix4x4::Translate({topStart + 3, topY, 0}), {0, 0, 0}, {6, 0, 4});
        }
        NavBakeSettings settings;
        settings.agentRadius = 0.3f;
        settings.stepHeight = 0.4f;
        settings.maxSlope = 40;
        // Baked straight from the geometry, without a scene; each round replaces the mesh of the
        // one before.
        ASSERT_TRUE(nav->Bake(g, settings));
        NavMeshAgent* a = SpawnAgent({2, 0, 0});
        ASSERT_TRUE(a->IsOnNavMesh());
        // One metre before the far end of the top, clear of the strip that the agent radius takes
        // off the edge.
        const Vector3 goal{topStart + 5, topY, 0};
        // Off-reach goals are still accepted when a mesh point is near: the path then ends at
        // the foot of the step.
        if (a->SetDestination(goal)) t.StepSeconds(8);
        // An agent stopped at the foot of the step is about 5 m short, so the 0.3 m limit
        // separates the two outcomes clearly.
        const bool arrived = Vector3::Distance(a->GetTransform()->Position(), goal) < 0.3f;
        EXPECT_EQ(arrived, c.reachable) << "ended at x " << a->GetTransform()->Position().x;
        // Removed at once, so that no agent of this round is still there when the next mesh is
        // baked.
        DestroyImmediate(a->Owner());
    }
}

// Does not use the fixture, whose SetUp would add the service.
TEST(NavigationNoServiceTest, AgentsAndQueriesWithoutAServiceAreNeutral) {
    TestWorld t;
    SceneObject* o = t.GetWorld().CreateObject("Lonely");
    auto* a = o->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(a->IsOnNavMesh());
    EXPECT_FALSE(a->SetDestination({1, 0, 0}));
    EXPECT_FALSE(a->Warp({1, 0, 0}));
    // No path can exist here, so the distance is 0 as for an idle agent.
    EXPECT_EQ(a->RemainingDistance(), 0.0f);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 1, hit));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, path));
    t.Step(2);
    // The calls fail quietly, but the log says why.
    EXPECT_TRUE(t.Logs().Contains("no navigation service"));
}
}  // namespace
