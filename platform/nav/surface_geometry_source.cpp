// SurfaceGeometrySource: walks a scene's hierarchy for NavMeshSurface markers.
#include "platform/nav/surface_geometry_source.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_surface.h"

// Turns the enabled markers below the scene's roots into boxes in the shared geometry. Each box is
// passed in local space with its object's matrix; a refused one is logged by name and the walk
// goes on.
void SurfaceGeometrySource::Gather(const Scene& scene, NavGeometry& out) {
    for (SceneObject* root : scene.Roots()) {
        for (NavMeshSurface* s : root->GetComponentsInChildren<NavMeshSurface>()) {
            if (!s->Enabled()) continue;
            if (!out.AddBox(s->GetTransform()->LocalToWorldMatrix(), s->center, s->size))
                Log::Warning("NavMeshSurface on '" + s->Name() +
                             "': size must be finite and not negative; left out of the bake");
        }
    }
}
