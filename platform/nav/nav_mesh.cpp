// NavMesh: the static query facade over the current world's navigation service.
#include "platform/nav/nav_mesh.h"

#include "platform/core/world.h"
#include "platform/nav/navigation_service.h"

namespace {
// Looked up afresh for every query, so no service pointer outlives a change of world. Null when no
// world is current or it has no such service.
NavigationService* CurrentService() {
    World* w = World::Current();
    return w ? w->GetService<NavigationService>() : nullptr;
}
}  // namespace

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) {
    // Reset before the lookup, so a missing service leaves a default hit instead of the caller's
    // previous result.
    hit = NavMeshHit{};
    NavigationService* s = CurrentService();
    return s && s->SamplePosition(point, maxDistance, hit);
}

bool NavMesh::IsBaked() {
    NavigationService* s = CurrentService();
    return s && s->HasMesh();
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
    path = NavMeshPath{};
    NavigationService* s = CurrentService();
    return s && s->CalculatePath(from, to, path);
}
