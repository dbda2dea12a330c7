// NavMeshAgent: moves its object along the navigation mesh towards a destination, avoiding
// other agents. The navigation service simulates every enabled agent once per frame after the
// routines and before LateUpdate (the animation phase), and then writes the transform, so a
// destination set in Update is acted on in the same frame and LateUpdate sees the new pose.
//
// An agent is placed onto the mesh when it is enabled (its position snaps to the nearest mesh
// point within about two metres) and by Warp. An agent that is not on the mesh reports so,
// refuses destinations (one log line) and never moves; it retries its placement when its
// transform is moved. Distances in metres, speeds in metres per second, angles in degrees.
// Main thread only.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

class NavigationService;

class NavMeshAgent : public Behaviour {
public:
    // --- tuning (content fields; changes take effect in the next simulation) -----------------
    float speed = 3.5f;             // top speed
    float angularSpeed = 120.0f;    // turning towards the direction of travel, degrees per second
    float acceleration = 8.0f;      // speeding up and braking, metres per second squared
    float stoppingDistance = 0.0f;  // the agent stops this far from its destination
    bool autoBraking = true;        // brakes ahead of the stopping distance instead of overshooting
    float radius = 0.5f;            // for avoidance between agents
    float height = 2.0f;
    float baseOffset = 0.0f;     // the transform sits this far above the mesh surface
    bool updatePosition = true;  // the agent writes its transform's position
    bool updateRotation = true;  // the agent turns its transform towards where it goes
    bool avoidance = true;       // steers around other agents
    // Halts the agent (braking at `acceleration`); the path is kept and followed on resume.
    bool isStopped = false;

    // --- commands --------------------------------------------------------------------------
    // Asks for a path to the mesh point nearest `target` (within about two metres). False
    // when the agent is off the mesh (logged once), the target is not finite (logged once) or
    // no mesh point is near it. Paths are found during the next simulation (PathPending).
    bool SetDestination(const Vector3& target);
    // Moves the agent at once onto the mesh point nearest `position`, dropping its path. False
    // (the agent is then off the mesh) when no mesh point is near it or it is not finite.
    bool Warp(const Vector3& position);
    // Drops the path; the agent brakes to a halt.
    void ResetPath();

    // --- state -----------------------------------------------------------------------------
    bool IsOnNavMesh() const { return crowdIndex_ >= 0; }
    // The mesh point of the last accepted destination (the agent's position when there is none).
    Vector3 Destination() const;
    bool HasPath() const;
    // A path was asked for and is not found yet.
    bool PathPending() const;
    // Metres left along the path; Infinity while the path is pending or could not be found,
    // 0 without a destination, the straight distance to the destination once arrived.
    float RemainingDistance() const;
    // The actual velocity (zero off the mesh).
    Vector3 Velocity() const;
    // Replaces the current velocity (for instance zero to halt at once); steering goes on from it.
    void SetVelocity(const Vector3& velocity);
    // Where the path steers the agent, before avoidance and acceleration limits.
    Vector3 DesiredVelocity() const;
    // The simulated position on the mesh (differs from the transform when !updatePosition).
    Vector3 NextPosition() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavigationService;
    // What has been reported about this agent, one line each.
    enum Report : uint32_t { kOffMesh = 1, kNoService = 2, kBadTarget = 4, kRefused = 8 };
    NavigationService* Service() const;
    // Logs `text` once per agent for each kind.
    void ReportOnce(Report kind, const char* text);

    int crowdIndex_ = -1;     // slot in the service's crowd; -1 off the mesh
    int registryIndex_ = -1;  // slot in the service's agent list; -1 unregistered
    bool hasDestination_ = false;
    bool arrived_ = false;
    bool pathRequested_ = false;  // a path was asked for after the last simulation
    Vector3 destination_ = Vector3::Zero();
    Vector3 lastWritten_ = Vector3::Zero();  // the position the service last gave the transform
    Vector3 lastPlacementTry_ = Vector3::Zero();
    uint32_t reported_ = 0;
};
