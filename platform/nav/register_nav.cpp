// RegisterNavComponents: the content fields of the navigation components.
#include "platform/nav/register_nav.h"

#include "platform/content/component_registry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"

// Binds the names used in content files to the public fields of the two navigation components.
// Runtime state such as the destination or crowd index is not exposed. Agent numbers are bound
// unchecked here, and NavigationService clamps or replaces bad ones when it reads them.
void RegisterNavComponents() {
    ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("baseOffset", &NavMeshAgent::baseOffset)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("avoidance", &NavMeshAgent::avoidance)
        .Field("isStopped", &NavMeshAgent::isStopped);
    // Both are local-space values that SurfaceGeometrySource hands to AddBox with the object's
    // matrix.
    ComponentRegistry::Register<NavMeshSurface>("NavMeshSurface")
        .Field("center", &NavMeshSurface::center)
        .Field("size", &NavMeshSurface::size);
}
