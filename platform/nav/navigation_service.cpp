// NavigationService: baking on scene load, the agent registry and the per-frame crowd step.
#include "platform/nav/navigation_service.h"

#include <algorithm>
#include <cmath>

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/math/quaternion.h"
#include "platform/nav/collider_geometry_source.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/surface_geometry_source.h"

namespace {
// Gathers level geometry, bakes it into a mesh and moves agents over that mesh with a Detour
// crowd. Loading a scene leads to Bake, which clears the old state, makes a crowd and places the
// agents. An agent is tied to the crowd by crowdIndex_, where -1 means off the mesh, and to
// agents_ by registryIndex_, so code that changes either list must update those fields. Simulate
// runs BeforeStep to feed transforms and settings in, then the crowd update, then AfterStep to
// copy the results out. SamplePosition and CalculatePath read the mesh alone and need no agent.
constexpr int kInitialCrowdCapacity = 32;
constexpr float kCrowdMaxRadius = 2.0f;    // agents wider than this avoid each other as this wide
constexpr float kArriveTolerance = 0.05f;  // metres beyond the stopping distance that count as there
constexpr float kMovedTolerance = 1e-3f;   // a transform further than this from where we left it was moved
constexpr int kMaxStraightPath = 256;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Tuning fields can hold any float, and a NaN handed to the crowd would spread into positions, so
// a fallback takes its place.
float FiniteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

// Metres along the agent's known path corners; `complete` when the last of them ends the path.
float CornerDistance(const dtCrowdAgent* ag, bool& complete) {
    // The crowd keeps only the next few corners, so on a long path the last one known is not the
    // end and the sum falls short of the full route. Braking and arrival therefore wait for
    // `complete`. With no corners it is false and the distance is 0.
    complete = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
    float d = 0;
    const float* from = ag->npos;
    for (int i = 0; i < ag->ncorners; ++i) {
        d += dtVdist(from, &ag->cornerVerts[i * 3]);
        from = &ag->cornerVerts[i * 3];
    }
    return d;
}

// True while a path search is still unfinished. A failed request is in none of these states.
bool Pending(const dtCrowdAgent* ag) {
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}
}  // namespace

NavigationService::NavigationService() {
    sources_.push_back(std::make_unique<SurfaceGeometrySource>());
    sources_.push_back(std::make_unique<ColliderGeometrySource>());
}

NavigationService::~NavigationService() {
    // Agents can outlive the service, so those still alive are marked unregistered and off the
    // mesh.
    for (auto& h : agents_)
        if (NavMeshAgent* a = h.Get()) {
            a->crowdIndex_ = -1;
            a->registryIndex_ = -1;
        }
    dtFreeCrowd(crowd_);
}

void NavigationService::AddGeometrySource(std::unique_ptr<NavGeometrySource> source) {
    // A null source is dropped here because OnSceneLoaded calls each entry without a check.
    if (source) sources_.push_back(std::move(source));
}

int NavigationService::PolygonCount() const { return mesh_ ? mesh_->PolygonCount() : 0; }

// --- baking ---------------------------------------------------------------------------------------

void NavigationService::OnSceneLoaded(World& /*world*/, Scene& scene) {
    // A persistent scene neither bakes nor clears, otherwise loading one would replace the mesh of
    // the level in play.
    if (scene.IsPersistent()) return;
    const std::string where = "Scene '" + scene.Name() + "'";
    NavGeometry geometry;
    for (auto& source : sources_) source->Gather(scene, geometry);
    if (geometry.Empty()) {
        if (scene.Settings().contains("navigation"))
            Log::Warning(where +
                         ": settings.navigation is set but the scene has no static geometry; no navigation mesh");
        // The mesh of an earlier scene must not stay behind when this one has no geometry.
        Clear();
        return;
    }
    if (Bake(geometry, NavBakeSettings::FromSceneSettings(scene.Settings(), where)))
        Log::Info("NavigationService: " + where + " baked, " + std::to_string(PolygonCount()) + " polygons");
}

void NavigationService::OnSceneUnloading(World& /*world*/, Scene& scene) {
    if (!scene.IsPersistent()) Clear();
}

bool NavigationService::Bake(const NavGeometry& geometry, const NavBakeSettings& settings) {
    std::string error;
    auto data = NavMeshData::Build(geometry, settings, error);
    // The old mesh goes whether or not the build worked. Clear also resets the crowd indices, so
    // RebuildCrowd below finds no agents to carry over and the loop after it does the placing.
    Clear();
    if (!data) {
        Log::Error("NavigationService: the navigation mesh could not be baked (" + error +
                   "); agents stay off the mesh");
        return false;
    }
    mesh_ = std::move(data);
    // Doubles until every registered agent fits: 70 agents give 32, 64, then 128.
    int capacity = kInitialCrowdCapacity;
    while (capacity < AgentCount()) capacity *= 2;
    RebuildCrowd(capacity);
    for (auto& h : agents_) {
        NavMeshAgent* a = h.Get();
        if (!a || a->IsOnNavMesh()) continue;
        const Vector3 at = a->GetTransform()->Position();
        // Recorded even if Place fails, so BeforeStep does not search again until the transform
        // has moved.
        a->lastPlacementTry_ = at;
        Place(a, at);
    }
    return true;
}

void NavigationService::Clear() {
    for (auto& h : agents_)
        if (NavMeshAgent* a = h.Get()) a->crowdIndex_ = -1;
    // The crowd holds a pointer to the mesh, so it is freed before mesh_ is reset.
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    crowdCapacity_ = 0;
    mesh_.reset();
}

void NavigationService::RebuildCrowd(int capacity) {
    // A Detour crowd has a fixed capacity, so growing means making a new one and moving the agents
    // across. Only agents that were on the mesh are carried over; the others stay off it here.
    // mesh_ must be set before the call.
    struct Kept {
        NavMeshAgent* agent;
        Vector3 position;
    };
    std::vector<Kept> kept;
    for (auto& h : agents_) {
        NavMeshAgent* a = h.Get();
        // The position has to be read before the index is reset and the crowd freed, since
        // NextPosition falls back to the transform for an index of -1. The transform may differ
        // from the crowd position by baseOffset, or entirely when updatePosition is off.
        if (a && a->crowdIndex_ >= 0) kept.push_back({a, NextPosition(a)});
        if (a) a->crowdIndex_ = -1;
    }
    dtFreeCrowd(crowd_);
    crowd_ = dtAllocCrowd();
    crowdCapacity_ = capacity;
    if (!crowd_ || !crowd_->init(capacity, kCrowdMaxRadius, mesh_->Mesh())) {
        Log::Error("NavigationService: the agent crowd could not be created; agents stay off the mesh");
        // A null crowd_ is the sign for "no simulation" that the other methods test.
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        crowdCapacity_ = 0;
        return;
    }
    *crowd_->getEditableFilter(0) = mesh_->Filter();
    // Slot 0 is the one MakeParams selects for each agent. The values below sample 2 rings of 5
    // directions plus the centre, 11 candidate velocities, in a single pass.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &avoid);
    // When Place grows the crowd, the new capacity is twice the old, so the kept agents fit and
    // Place does not call back into this method.
    for (const Kept& k : kept) {
        if (!Place(k.agent, k.position)) continue;
        // The new crowd knows no targets, so unfinished trips are requested again from the stored
        // destination.
        if (k.agent->hasDestination_ && !k.agent->arrived_) RequestDestination(k.agent, k.agent->destination_);
    }
}

// --- agents ---------------------------------------------------------------------------------------

Vector3 NavigationService::PlacementExtents(const NavMeshAgent* agent) const {
    // These are half extents. Radius 0.5 and height 2 give 2 on each axis, a 4 m box; radius 1.5
    // and height 3 give 3 on each axis.
    const float r = std::fmax(2.0f, 2.0f * FiniteOr(agent->radius, 0.5f));
    return {r, std::fmax(2.0f, FiniteOr(agent->height, 2.0f)), r};
}

namespace {
dtCrowdAgentParams MakeParams(const NavMeshAgent* agent, float maxSpeed) {
    dtCrowdAgentParams p{};
    // The upper bound matches the radius the crowd was initialised with, so an agent of radius 3
    // is simulated as 2. The lower bound keeps the ranges derived from it above zero.
    p.radius = std::clamp(FiniteOr(agent->radius, 0.5f), 0.05f, kCrowdMaxRadius);
    p.height = std::fmax(0.1f, FiniteOr(agent->height, 2.0f));
    p.maxAcceleration = std::fmax(0.0f, FiniteOr(agent->acceleration, 0.0f));
    p.maxSpeed = maxSpeed;
    // Both ranges grow with the agent: radius 0.5 looks 6 m around for neighbours and up to 15 m
    // ahead to shorten its path.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Detour's separation pushes agents apart over the whole query range, so a standing agent
    // keeps others from goals metres away; avoidance plus the crowd's overlap resolution
    // already keep agents apart.
    if (agent->avoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // Avoidance set 0 and filter 0 are the ones RebuildCrowd fills in.
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 2.0f;
    p.queryFilterType = 0;
    return p;
}
}  // namespace

void NavigationService::Register(NavMeshAgent* agent) {
    // A second registration is ignored, so an agent has one entry in agents_.
    if (agent->registryIndex_ >= 0) return;
    agent->registryIndex_ = AgentCount();
    agents_.push_back(Handle<NavMeshAgent>(agent));
    const Vector3 at = agent->GetTransform()->Position();
    agent->lastPlacementTry_ = at;
    // Without a mesh the agent just waits in the list, and the next Bake places it.
    if (mesh_) Place(agent, at);
}

void NavigationService::Unregister(NavMeshAgent* agent) {
    RemoveFromCrowd(agent);
    const int i = agent->registryIndex_;
    if (i < 0 || i >= AgentCount()) return;
    agent->registryIndex_ = -1;
    // The last entry fills the gap, so removal costs the same for a long list. Taking index 1 out
    // of A, B, C, D leaves A, D, C, and D must then learn its new index 1. When the removed agent
    // was the last, no index needs changing.
    agents_[static_cast<size_t>(i)] = agents_.back();
    agents_.pop_back();
    if (i < AgentCount())
        if (NavMeshAgent* moved = agents_[static_cast<size_t>(i)].Get()) moved->registryIndex_ = i;
}

void NavigationService::RemoveFromCrowd(NavMeshAgent* agent) {
    if (crowd_ && agent->crowdIndex_ >= 0) crowd_->removeAgent(agent->crowdIndex_);
    // Detour reuses freed slots, so a stale index would end up steering another agent.
    agent->crowdIndex_ = -1;
}

bool NavigationService::Place(NavMeshAgent* agent, const Vector3& position) {
    if (!mesh_ || !crowd_ || !Finite(position)) return false;
    Vector3 nearest;
    dtPolyRef ref;
    // Failing here leaves the agent in its present crowd slot. A caller that wants it off the mesh
    // must remove it.
    if (!mesh_->FindNearest(position, PlacementExtents(agent), nearest, ref)) return false;
    RemoveFromCrowd(agent);
    const float pos[3] = {nearest.x, nearest.y, nearest.z};
    // Speed stays 0 until BeforeStep sets the real limit.
    const dtCrowdAgentParams params = MakeParams(agent, 0.0f);
    int index = crowd_->addAgent(pos, &params);
    if (index < 0 && crowdCapacity_ > 0) {
        // addAgent returns a negative index when the crowd is full, so it doubles, for example
        // from 32 to 64. This agent was removed above and has index -1, so the rebuild does not
        // add it a second time.
        RebuildCrowd(crowdCapacity_ * 2);
        if (!crowd_) return false;
        index = crowd_->addAgent(pos, &params);
    }
    if (index < 0) return false;
    agent->crowdIndex_ = index;
    agent->pathRequested_ = false;
    if (agent->updatePosition) {
        Transform* t = agent->GetTransform();
        t->SetPosition(nearest + Vector3{0, FiniteOr(agent->baseOffset, 0.0f), 0});
        // BeforeStep compares with what Position() returns, so the value is read back instead of
        // keeping the sum.
        agent->lastWritten_ = t->Position();
    }
    return true;
}

bool NavigationService::RequestDestination(NavMeshAgent* agent, const Vector3& target) {
    if (!crowd_ || agent->crowdIndex_ < 0) return false;
    Vector3 nearest;
    dtPolyRef ref;
    // On failure the previous destination stays in force, because the agent's fields are only
    // written after this line.
    if (!mesh_->FindNearest(target, PlacementExtents(agent), nearest, ref)) return false;
    agent->hasDestination_ = true;
    agent->arrived_ = false;
    agent->destination_ = nearest;
    const float pos[3] = {nearest.x, nearest.y, nearest.z};
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent->crowdIndex_);
    // A target that stays inside the polygon the path already ends in slides along the surface:
    // chasing a moving target then costs no new path search.
    if (!agent->pathRequested_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
        ag->targetRef == ref && ag->corridor.getPathCount() > 0 &&
        ag->corridor.moveTargetPosition(pos, mesh_->Query(), &mesh_->Filter())) {
        // The slide can stop at an edge short of the wanted point. Within 1 mm (1e-6 squared) it
        // is good enough; otherwise a full search follows.
        dtVcopy(ag->targetPos, ag->corridor.getTarget());
        if (dtVdistSqr(ag->targetPos, pos) < 1e-6f) return true;
    }
    crowd_->requestMoveTarget(agent->crowdIndex_, ref, pos);
    // The search runs in later crowd updates. Until AfterStep clears this flag the path counts as
    // pending and the shortcut above is not taken.
    agent->pathRequested_ = true;
    return true;
}

void NavigationService::ResetPath(NavMeshAgent* agent) {
    // Cleared even for an agent off the mesh, so it does not resume the old trip when it is placed
    // again.
    agent->hasDestination_ = false;
    agent->arrived_ = false;
    agent->pathRequested_ = false;
    if (crowd_ && agent->crowdIndex_ >= 0) crowd_->resetMoveTarget(agent->crowdIndex_);
}

bool NavigationService::PathPending(const NavMeshAgent* agent) const {
    if (!crowd_ || agent->crowdIndex_ < 0 || !agent->hasDestination_ || agent->arrived_) return false;
    return agent->pathRequested_ || Pending(crowd_->getAgent(agent->crowdIndex_));
}

bool NavigationService::HasPath(const NavMeshAgent* agent) const {
    if (!crowd_ || agent->crowdIndex_ < 0 || !agent->hasDestination_) return false;
    // AfterStep drops the crowd target on arrival, so arrived_ has to stand in for a valid path.
    return agent->arrived_ || crowd_->getAgent(agent->crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

float NavigationService::RemainingDistance(const NavMeshAgent* agent) const {
    if (!crowd_ || agent->crowdIndex_ < 0 || !agent->hasDestination_) return 0.0f;
    const dtCrowdAgent* ag = crowd_->getAgent(agent->crowdIndex_);
    // No path is left after arrival, so the straight line to the destination is used.
    if (agent->arrived_) return Vector3::Distance(ToVector(ag->npos), agent->destination_);
    if (agent->pathRequested_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return Mathf::Infinity;
    // The crowd's own corners may end before the goal, so the whole corridor is straightened here
    // to measure it.
    float corners[kMaxStraightPath * 3];
    int count = 0;
    const dtPathCorridor& c = ag->corridor;
    if (dtStatusFailed(mesh_->Query()->findStraightPath(ag->npos, c.getTarget(), c.getPath(), c.getPathCount(), corners,
                                                        nullptr, nullptr, &count, kMaxStraightPath)) ||
        count == 0)
        return Vector3::Distance(ToVector(ag->npos), ToVector(c.getTarget()));
    float d = 0;
    const float* from = ag->npos;
    for (int i = 0; i < count; ++i) {
        d += dtVdist(from, &corners[i * 3]);
        from = &corners[i * 3];
    }
    return d;
}

Vector3 NavigationService::Velocity(const NavMeshAgent* agent) const {
    if (!crowd_ || agent->crowdIndex_ < 0) return Vector3::Zero();
    return ToVector(crowd_->getAgent(agent->crowdIndex_)->vel);
}

void NavigationService::SetVelocity(NavMeshAgent* agent, const Vector3& velocity) {
    if (!crowd_ || agent->crowdIndex_ < 0) return;
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent->crowdIndex_);
    dtVset(ag->vel, velocity.x, velocity.y, velocity.z);
    // nvel is set too, so the chosen velocity agrees with the current one until the next update.
    dtVcopy(ag->nvel, ag->vel);
}

Vector3 NavigationService::DesiredVelocity(const NavMeshAgent* agent) const {
    if (!crowd_ || agent->crowdIndex_ < 0) return Vector3::Zero();
    // dvel is what steering wants before avoidance, so it can differ from Velocity in a crowd.
    return ToVector(crowd_->getAgent(agent->crowdIndex_)->dvel);
}

Vector3 NavigationService::NextPosition(const NavMeshAgent* agent) const {
    if (!crowd_ || agent->crowdIndex_ < 0) return agent->GetTransform()->Position();
    return ToVector(crowd_->getAgent(agent->crowdIndex_)->npos);
}

bool NavigationService::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    // The negated comparison also refuses NaN.
    if (!Finite(point) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) {
        Log::Warning("NavMesh::SamplePosition: the point and the distance must be finite and the distance positive");
        return false;
    }
    if (!mesh_) return false;
    Vector3 nearest;
    dtPolyRef ref;
    if (!mesh_->FindNearest(point, {maxDistance, maxDistance, maxDistance}, nearest, ref)) return false;
    const float d = Vector3::Distance(point, nearest);
    // The search box reaches further than the distance at its corners. With maxDistance 1, a point
    // offset by 0.9 on x and z is inside the box but 1.27 away, so it is refused.
    if (d > maxDistance) return false;
    hit = {nearest, d, true};
    return true;
}

bool NavigationService::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const {
    path = NavMeshPath{};
    if (!Finite(from) || !Finite(to)) {
        Log::Warning("NavMesh::CalculatePath: the ends must be finite");
        return false;
    }
    if (!mesh_) return false;
    const Vector3 extents{2, 4, 2};
    Vector3 start, end;
    dtPolyRef startRef, endRef;
    if (!mesh_->FindNearest(from, extents, start, startRef) || !mesh_->FindNearest(to, extents, end, endRef))
        return false;
    constexpr int kMaxPolygons = 256, kMaxCorners = 64;
    dtPolyRef polygons[kMaxPolygons];
    int polygonCount = 0;
    const float a[3] = {start.x, start.y, start.z}, b[3] = {end.x, end.y, end.z};
    const dtStatus found =
        mesh_->Query()->findPath(startRef, endRef, a, b, &mesh_->Filter(), polygons, &polygonCount, kMaxPolygons);
    if (dtStatusFailed(found) || polygonCount == 0) return false;
    // A partial path ends in the polygon nearest the goal: its corners run to the nearest point there.
    float last[3];
    dtVcopy(last, b);
    // A route longer than the polygon buffer is cut off at its far end, so its last polygon is not
    // endRef and it counts as incomplete.
    const bool reached = polygons[polygonCount - 1] == endRef && !dtStatusDetail(found, DT_PARTIAL_RESULT);
    if (!reached && dtStatusFailed(mesh_->Query()->closestPointOnPoly(polygons[polygonCount - 1], b, last, nullptr)))
        return false;
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(mesh_->Query()->findStraightPath(a, last, polygons, polygonCount, corners, nullptr, nullptr,
                                                        &cornerCount, kMaxCorners)) ||
        cornerCount == 0)
        return false;
    // The first corner is the start itself, so a clear straight walk yields two corners.
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back({corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]});
    path.complete = reached;
    return true;
}

// --- simulation -----------------------------------------------------------------------------------

void NavigationService::OnAnimate(World& world) { Simulate(world.Time().deltaTime); }

void NavigationService::BeforeStep(NavMeshAgent* agent) {
    Transform* t = agent->GetTransform();
    if (agent->crowdIndex_ < 0) {
        // Off the mesh: try again only once the transform was moved somewhere else. The report
        // waits for the first simulation, so a spawn followed at once by a Warp stays quiet.
        const Vector3 at = t->Position();
        if ((at - agent->lastPlacementTry_).SqrMagnitude() <= kMovedTolerance * kMovedTolerance) {
            agent->ReportOnce(NavMeshAgent::kOffMesh, "is not close enough to the navigation mesh to be placed");
            return;
        }
        agent->lastPlacementTry_ = at;
        if (Place(agent, at) && agent->hasDestination_ && !agent->arrived_)
            RequestDestination(agent, agent->destination_);
        return;
    }
    if (agent->updatePosition) {
        // Game code moved the transform: the agent follows it like a warp, keeping its goal.
        const Vector3 at = t->Position();
        if ((at - agent->lastWritten_).SqrMagnitude() > kMovedTolerance * kMovedTolerance) {
            agent->lastPlacementTry_ = at;
            // The transform sits baseOffset above the mesh, so the offset comes off before the
            // search: y 3 with offset 1 looks around y 2.
            const Vector3 onMesh = at - Vector3{0, FiniteOr(agent->baseOffset, 0.0f), 0};
            if (!Place(agent, onMesh)) {
                // A failed Place can leave the agent in its old slot, so it is taken out here.
                RemoveFromCrowd(agent);
                agent->ReportOnce(NavMeshAgent::kOffMesh, "was moved off the navigation mesh");
                return;
            }
            // Place gave the agent a fresh slot without a target.
            if (agent->hasDestination_ && !agent->arrived_) RequestDestination(agent, agent->destination_);
        }
    }
    // Stopping only sets the speed to 0; path and destination stay for when it resumes.
    float maxSpeed = agent->isStopped ? 0.0f : std::fmax(0.0f, FiniteOr(agent->speed, 0.0f));
    // crowd_ is set here: if a rebuild fails, the agents' indices become -1 and they leave through
    // the branch above.
    const dtCrowdAgent* ag = crowd_->getAgent(agent->crowdIndex_);
    if (agent->autoBraking && maxSpeed > 0 && agent->hasDestination_ && !agent->arrived_ &&
        ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        bool complete = false;
        const float left = CornerDistance(ag, complete) - std::fmax(0.0f, FiniteOr(agent->stoppingDistance, 0.0f));
        if (complete) {
            // The highest speed from which the agent can still stop in the distance left, v =
            // sqrt(2 * a * d). Acceleration 8 with 1 m left allows 4 m/s, and 0.25 m left allows 2
            // m/s.
            const float braking =
                std::sqrt(2.0f * std::fmax(0.0f, FiniteOr(agent->acceleration, 0.0f)) * std::fmax(0.0f, left));
            maxSpeed = std::fmin(maxSpeed, braking);
        }
    }
    const dtCrowdAgentParams params = MakeParams(agent, maxSpeed);
    crowd_->updateAgentParameters(agent->crowdIndex_, &params);
}

void NavigationService::AfterStep(NavMeshAgent* agent, float deltaSeconds) {
    if (agent->crowdIndex_ < 0) return;
    const dtCrowdAgent* ag = crowd_->getAgent(agent->crowdIndex_);
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
        RemoveFromCrowd(agent);
        agent->ReportOnce(NavMeshAgent::kOffMesh, "lost the navigation mesh");
        return;
    }
    // The update has taken the request over, so from here targetState tells whether the search is
    // done.
    agent->pathRequested_ = false;
    Transform* t = agent->GetTransform();
    if (agent->updatePosition) {
        t->SetPosition(ToVector(ag->npos) + Vector3{0, FiniteOr(agent->baseOffset, 0.0f), 0});
        agent->lastWritten_ = t->Position();
    }
    const float turn = FiniteOr(agent->angularSpeed, 0.0f);
    if (agent->updateRotation && turn > 0) {
        // Height is dropped so slopes do not tilt the agent, and dvel is used so avoidance
        // sidesteps do not turn it. Below about 0.01 m/s it keeps its facing.
        const Vector3 heading{ag->dvel[0], 0.0f, ag->dvel[2]};
        if (heading.SqrMagnitude() > 1e-4f)
            t->SetRotation(
                Quaternion::RotateTowards(t->Rotation(), Quaternion::LookRotation(heading), turn * deltaSeconds));
    }
    if (agent->hasDestination_ && !agent->arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        bool complete = false;
        const float left = CornerDistance(ag, complete);
        // Measured along the path, not through walls. A stopping distance of 1 counts as arrived
        // at 1.05 m.
        if (complete && left <= std::fmax(0.0f, FiniteOr(agent->stoppingDistance, 0.0f)) + kArriveTolerance) {
            agent->arrived_ = true;
            crowd_->resetMoveTarget(agent->crowdIndex_);
        }
    }
}

void NavigationService::Simulate(float deltaSeconds) {
    // Zero, negative and NaN times do nothing.
    if (!crowd_ || !(deltaSeconds > 0.0f)) return;
    // Placement may rebuild the crowd; iterate by index over a list that does not change here.
    for (size_t i = 0; i < agents_.size(); ++i)
        if (NavMeshAgent* a = agents_[i].Get()) BeforeStep(a);
    // A failed rebuild during BeforeStep can leave no crowd.
    if (!crowd_) return;
    crowd_->update(deltaSeconds, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i)
        if (NavMeshAgent* a = agents_[i].Get()) AfterStep(a, deltaSeconds);
}
