// ColliderGeometrySource: static box, sphere, capsule and mesh colliders as navigation triangles.
#include "platform/nav/collider_geometry_source.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_geometry.h"

// Walks every root of the scene and turns its solid, unmoving colliders into navigation geometry.
// Each collider describes its own shape, and the kind decides how it is added: boxes and meshes
// through the object's full matrix, spheres and capsules from dimensions that are scaled
// beforehand.
void ColliderGeometrySource::Gather(const Scene& scene, NavGeometry& out) {
    for (SceneObject* root : scene.Roots()) {
        for (Collider* c : root->GetComponentsInChildren<Collider>()) {
            // The search for a body or an agent includes parents, so a collider on a child of a
            // moving object is left out as well.
            if (!c->Enabled() || c->isTrigger || c->GetComponentInParent<Rigidbody>() ||
                c->GetComponentInParent<NavMeshAgent>())
                continue;
            ColliderShapeDesc shape;
            c->DescribeShape(shape);
            const Matrix4x4& toWorld = c->GetTransform()->LocalToWorldMatrix();
            if (shape.kind == ColliderShapeDesc::Kind::Box) {
                out.AddBox(toWorld, shape.center, shape.size);
            } else if (shape.kind == ColliderShapeDesc::Kind::Sphere ||
                       shape.kind == ColliderShapeDesc::Kind::Capsule) {
                // Scaled as the physics back end scales it, so agents walk round what bodies hit.
                const Transform* tr = c->GetTransform();
                std::string problem;
                const ShapeGeometry g = ShapeGeometry::FromDesc(shape, tr->LossyScale(), problem);
                const bool capsule = shape.kind == ColliderShapeDesc::Kind::Capsule;
                // The scale is already in g, so the matrix carries position and rotation only;
                // using toWorld here would apply the scale twice. A sphere goes in as a capsule
                // whose segment has zero length, which makes its axis of no importance.
                out.AddCapsule(Matrix4x4::TRS(tr->Position(), tr->Rotation(), Vector3::One()), g.center, g.radius,
                               capsule ? g.halfSegment : 0.0f, capsule ? g.axis : 1);
            } else if (shape.kind == ColliderShapeDesc::Kind::Mesh && shape.vertices && shape.triangles) {
                out.AddMesh(toWorld, *shape.vertices, *shape.triangles);
            }
        }
    }
}
