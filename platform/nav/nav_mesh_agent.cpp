// NavMeshAgent: the component side; the simulation state lives in the navigation service.
#include "platform/nav/nav_mesh_agent.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/navigation_service.h"

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// Goes through the component's own world, not World::Current() as the NavMesh facade does.
NavigationService* NavMeshAgent::Service() const {
    World* w = GetWorld();
    return w ? w->GetService<NavigationService>() : nullptr;
}

void NavMeshAgent::ReportOnce(Report kind, const char* text) {
    // Each kind is one bit of the mask: after kOffMesh (1) and kRefused (8) it holds 9, and both
    // stay silent from then on.
    if (reported_ & kind) return;
    reported_ |= kind;
    Log::Warning("NavMeshAgent on '" + Name() + "' " + text);
}

void NavMeshAgent::OnEnable() {
    if (NavigationService* s = Service()) s->Register(this);
    else ReportOnce(kNoService, "has no navigation service in its world; it stays off the mesh");
}

void NavMeshAgent::OnDisable() {
    // A negative slot means there is nothing to undo, which makes the second call harmless when
    // OnDestroy follows OnDisable.
    if (registryIndex_ < 0) return;
    if (NavigationService* s = Service()) s->Unregister(this);
    // The slots are cleared after Unregister, which receives the agent with both still set, and
    // also when the service is already gone, so IsOnNavMesh turns false either way.
    crowdIndex_ = -1;
    registryIndex_ = -1;
}

void NavMeshAgent::OnDestroy() { OnDisable(); }

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!Finite(target)) {
        ReportOnce(kBadTarget, "was given a destination that is not finite; refused");
        return false;
    }
    NavigationService* s = Service();
    if (!s || !IsOnNavMesh()) {
        ReportOnce(kRefused, "is not on a navigation mesh; SetDestination refused");
        return false;
    }
    return s->RequestDestination(this, target);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavigationService* s = Service();
    if (!Finite(position)) {
        ReportOnce(kBadTarget, "was warped to a position that is not finite; refused");
        return false;
    }
    // Being registered is enough here, unlike in SetDestination, so an agent that is off the mesh
    // can be warped back onto it.
    if (!s || registryIndex_ < 0) return false;
    s->ResetPath(this);
    // Stored before the attempt, so a failed placement is remembered as well.
    lastPlacementTry_ = position;
    if (s->Place(this, position)) return true;
    // Without this an agent whose placement failed could keep its old crowd slot and still count
    // as being on the mesh.
    s->RemoveFromCrowd(this);
    ReportOnce(kOffMesh, "is not close enough to the navigation mesh to be placed");
    return false;
}

void NavMeshAgent::ResetPath() {
    if (NavigationService* s = Service()) s->ResetPath(this);
    // Cleared even without a service, so Destination() falls back to NextPosition().
    hasDestination_ = false;
    arrived_ = false;
}

Vector3 NavMeshAgent::Destination() const { return hasDestination_ ? destination_ : NextPosition(); }

bool NavMeshAgent::HasPath() const {
    NavigationService* s = Service();
    return s && s->HasPath(this);
}

bool NavMeshAgent::PathPending() const {
    NavigationService* s = Service();
    return s && s->PathPending(this);
}

float NavMeshAgent::RemainingDistance() const {
    NavigationService* s = Service();
    return s ? s->RemainingDistance(this) : 0.0f;
}

Vector3 NavMeshAgent::Velocity() const {
    NavigationService* s = Service();
    return s ? s->Velocity(this) : Vector3::Zero();
}

void NavMeshAgent::SetVelocity(const Vector3& velocity) {
    // Dropped without a log line, unlike a destination that is not finite.
    if (!Finite(velocity)) return;
    if (NavigationService* s = Service()) s->SetVelocity(this, velocity);
}

Vector3 NavMeshAgent::DesiredVelocity() const {
    NavigationService* s = Service();
    return s ? s->DesiredVelocity(this) : Vector3::Zero();
}

Vector3 NavMeshAgent::NextPosition() const {
    NavigationService* s = Service();
    return s ? s->NextPosition(this) : GetTransform()->Position();
}
