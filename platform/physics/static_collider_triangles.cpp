// AppendStaticColliderTriangles: boxes, meshes and the boxes around round shapes.
#include "platform/physics/static_collider_triangles.h"

#include <string>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_geometry.h"

namespace {
// Walks the scene depth first from its roots, turns each eligible collider into world-space
// triangles and appends them to the caller's vector without clearing it. Whether an enabled body
// moves an object is passed down the recursion. ShapeGeometry applies the scale, rotation and
// position are applied here, and round shapes share the box code.
void AppendBox(const Vector3& half, const Vector3& origin, const Quaternion& rotation, std::vector<Vector3>& out) {
    Vector3 corners[8];
    // Bits 0, 1 and 2 of i pick the sign on x, y and z: corner 5 (binary 101) is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        corners[i] = origin + rotation * Vector3{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                                 (i & 4) ? half.z : -half.z};
    // Each face a, b, c, d clockwise seen from outside.
    static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}};
    for (const auto& f : faces)
        out.insert(out.end(),
                   {corners[f[0]], corners[f[1]], corners[f[2]], corners[f[0]], corners[f[2]], corners[f[3]]});
}

void AppendCollider(const Collider& collider, std::vector<Vector3>& out) {
    ColliderShapeDesc desc;
    collider.DescribeShape(desc);
    const Transform* t = collider.GetTransform();
    std::string problem;
    const ShapeGeometry g = ShapeGeometry::FromDesc(desc, t->LossyScale(), problem);
    const Quaternion rotation = t->Rotation();
    const Vector3 origin = t->Position() + rotation * g.center;
    switch (g.kind) {
        case ColliderShapeDesc::Kind::Box:
            AppendBox(g.halfExtents, origin, rotation, out);
            break;
        case ColliderShapeDesc::Kind::Sphere:
            AppendBox(Vector3::One() * g.radius, origin, rotation, out);
            break;
        case ColliderShapeDesc::Kind::Capsule: {
            Vector3 half = Vector3::One() * g.radius;
            // With radius 0.5 and half segment 1, the box reaches 1.5 along the axis and 0.5
            // across it.
            half[g.axis] += g.halfSegment;
            AppendBox(half, origin, rotation, out);
            break;
        }
        case ColliderShapeDesc::Kind::Mesh: {
            const auto& vertices = *desc.vertices;
            const auto& indices = *desc.triangles;
            // An odd number of negative scales mirrors the mesh and reverses its winding, so b and
            // c are swapped below; (-1, -1, 1) counts two, a half turn, and keeps the order.
            const int negativeAxes = (g.meshScale.x < 0) + (g.meshScale.y < 0) + (g.meshScale.z < 0);
            const int count = static_cast<int>(vertices.size());
            auto at = [&](int i) {
                return origin + rotation * Vector3::Scale(vertices[static_cast<size_t>(i)], g.meshScale);
            };
            // Testing i + 2 avoids unsigned wrap-around on short lists and drops an incomplete
            // last triple: of 7 indices, 6 are used.
            for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
                if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
                if (negativeAxes % 2) out.insert(out.end(), {at(a), at(c), at(b)});
                else out.insert(out.end(), {at(a), at(b), at(c)});
            }
            break;
        }
    }
}

// underBody is passed by value, so a body affects its own object and descendants but not siblings.
// Disabled bodies do not count, and an inactive object ends the walk for its whole subtree.
void Walk(const SceneObject* object, bool underBody, std::vector<Vector3>& out) {
    if (!object->ActiveInHierarchy()) return;
    for (const Rigidbody* body : object->GetComponents<Rigidbody>()) underBody = underBody || body->Enabled();
    if (!underBody)
        for (const Collider* c : object->GetComponents<Collider>())
            if (c->Enabled() && !c->isTrigger) AppendCollider(*c, out);
    for (const Transform* child : object->GetTransform()->Children()) Walk(child->Owner(), underBody, out);
}
}  // namespace

void AppendStaticColliderTriangles(const Scene& scene, std::vector<Vector3>& triangles) {
    for (const SceneObject* root : scene.Roots()) Walk(root, false, triangles);
}
