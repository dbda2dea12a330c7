// NavigationService: the navigation back end on Recast/Detour. When a scene has loaded it
// gathers the scene's static geometry from its sources (NavMeshSurface markers and the static,
// non-trigger box and mesh colliders of the physics module by default) and
// bakes a navigation mesh for the agent size in the scene's settings.navigation (see
// NavBakeSettings); a scene without static geometry gets no mesh, and a failed bake is logged
// and leaves every agent off the mesh. Agents are simulated together (a Detour crowd, so they
// avoid each other) in the animation phase, once per frame, with the scaled frame time: paused
// time stops them. The service keeps agents by handle and they unregister when disabled.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/engine_service.h"
#include "platform/core/handle.h"
#include "platform/math/vector3.h"
#include "platform/nav/nav_bake_settings.h"
#include "platform/nav/nav_mesh.h"

class dtCrowd;
class NavGeometry;
class NavGeometrySource;
class NavMeshAgent;
class NavMeshData;

class NavigationService : public EngineService {
public:
    // Starts with the NavMeshSurface marker source and the static collider source.
    NavigationService();
    ~NavigationService() override;
    const char* ServiceName() const override { return "navigation"; }

    // Adds a geometry source asked after the ones already present.
    void AddGeometrySource(std::unique_ptr<NavGeometrySource> source);

    // Replaces the mesh by one baked from `geometry`; every agent is placed again (paths are
    // dropped). False, logged, with no mesh left and every agent off it, when the bake fails.
    bool Bake(const NavGeometry& geometry, const NavBakeSettings& settings);
    // Drops the mesh; agents go off it.
    void Clear();
    bool HasMesh() const { return mesh_ != nullptr; }
    // Polygons of the baked mesh (0 without one).
    int PolygonCount() const;
    // See NavMesh::SamplePosition.
    bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const;
    // See NavMesh::CalculatePath.
    bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const;
    // Agents registered (enabled), on the mesh or not.
    int AgentCount() const { return static_cast<int>(agents_.size()); }

    void OnSceneLoaded(World& world, Scene& scene) override;
    void OnSceneUnloading(World& world, Scene& scene) override;
    void OnAnimate(World& world) override;
    // One simulation step of every agent (what OnAnimate runs with the frame time).
    void Simulate(float deltaSeconds);

private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);
    // Puts the agent on the mesh point nearest `position`; false when there is none.
    bool Place(NavMeshAgent* agent, const Vector3& position);
    void RemoveFromCrowd(NavMeshAgent* agent);
    bool RequestDestination(NavMeshAgent* agent, const Vector3& target);
    void ResetPath(NavMeshAgent* agent);
    bool PathPending(const NavMeshAgent* agent) const;
    bool HasPath(const NavMeshAgent* agent) const;
    float RemainingDistance(const NavMeshAgent* agent) const;
    Vector3 Velocity(const NavMeshAgent* agent) const;
    void SetVelocity(NavMeshAgent* agent, const Vector3& velocity);
    Vector3 DesiredVelocity(const NavMeshAgent* agent) const;
    Vector3 NextPosition(const NavMeshAgent* agent) const;
    // Makes a crowd for `capacity` agents and places every registered agent again.
    void RebuildCrowd(int capacity);
    void BeforeStep(NavMeshAgent* agent);
    void AfterStep(NavMeshAgent* agent, float deltaSeconds);
    Vector3 PlacementExtents(const NavMeshAgent* agent) const;

    std::vector<std::unique_ptr<NavGeometrySource>> sources_;
    std::unique_ptr<NavMeshData> mesh_;
    dtCrowd* crowd_ = nullptr;
    int crowdCapacity_ = 0;
    std::vector<Handle<NavMeshAgent>> agents_;
};
