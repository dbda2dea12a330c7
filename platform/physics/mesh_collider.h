// MeshCollider: a static triangle mesh for level geometry. Content gives either
//   "primitive": "Cube" | "Plane" | "Quad"  (Cube 1 x 1 x 1 centred; Plane 10 x 10 in XZ facing
//                                            +Y; Quad 1 x 1 in XY facing -Z)
// or explicit local-space triangles
//   "vertices": [[x, y, z], ...], "triangles": [i0, i1, i2, ...]
// or a mesh resource (a model's meshes in one, through the loader the model module installs)
//   "mesh": "Models/Props/Crate"
// Front faces wind clockwise seen from the front, so Cross(b - a, c - a) points out of the
// front. Rays meet a triangle from its front only; bodies collide with both sides. The mesh
// has no inside. Out-of-range indices and a count that is not a multiple of three are logged
// and those triangles dropped. Meant for static level geometry: on a moving body it collides
// only as well as the back end manages concave shapes (logged once).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/collider.h"

class MeshCollider : public Collider {
public:
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<int>& Triangles() const { return triangles_; }
    // Replaces the mesh (local space).
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::string& Primitive() const { return primitive_; }
    // Replaces the mesh with a built-in one by name; an unknown name is logged and ignored.
    void SetPrimitive(const std::string& name);
    // The mesh of a resource through the installed loader; a path it cannot read is logged and
    // leaves the shape empty.
    const std::string& MeshResource() const { return meshResource_; }
    void SetMeshResource(const std::string& path);
    using MeshLoader =
        std::function<bool(const std::string& path, std::vector<Vector3>& vertices, std::vector<int>& triangles)>;
    static void SetMeshLoader(MeshLoader loader);
    // Content setters (the mesh is rebuilt once both arrays are set).
    void SetVertices(const std::vector<Vector3>& vertices);
    void SetTriangles(const std::vector<int>& triangles);

    void DescribeShape(ColliderShapeDesc& out) const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::string primitive_;
    std::string meshResource_;
};
