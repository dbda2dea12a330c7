// MeshCollider: the built-in meshes and its shape description.
#include "platform/physics/mesh_collider.h"

#include "platform/core/log.h"

namespace {
// Triangles wind clockwise seen from their front (Cross(b - a, c - a) points out).
void Cube(std::vector<Vector3>& v, std::vector<int>& t) {
    v.clear();
    t.clear();
    // Bits 0, 1 and 2 of the index choose the sign of x, y and z, so corner 5 (binary 101) is
    // (0.5, -0.5, 0.5). The face table below depends on this numbering.
    for (int i = 0; i < 8; ++i) v.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    // Each face as a, b, c, d going clockwise seen from outside.
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}};
    // Splitting each face along its a-c diagonal into a, b, c and a, c, d keeps the winding in
    // both halves and gives 36 indices in all.
    for (const auto& f : faces) t.insert(t.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
}
void Plane(std::vector<Vector3>& v, std::vector<int>& t) {
    v = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    t = {0, 1, 2, 0, 2, 3};
}
void Quad(std::vector<Vector3>& v, std::vector<int>& t) {
    v = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    t = {0, 1, 2, 0, 2, 3};
}
}  // namespace

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    primitive_.clear();
    meshResource_.clear();
    ShapeChanged();
}

void MeshCollider::SetVertices(const std::vector<Vector3>& vertices) {
    vertices_ = vertices;
    primitive_.clear();
    ShapeChanged();
}

void MeshCollider::SetTriangles(const std::vector<int>& triangles) {
    triangles_ = triangles;
    primitive_.clear();
    ShapeChanged();
}

namespace {
// A function-local static is built on first use, so a loader can be installed from another
// module's start-up code whatever the initialisation order. It stays empty until then.
MeshCollider::MeshLoader& InstalledMeshLoader() {
    static MeshCollider::MeshLoader loader;
    return loader;
}
}  // namespace

void MeshCollider::SetMeshLoader(MeshLoader loader) { InstalledMeshLoader() = std::move(loader); }

void MeshCollider::SetMeshResource(const std::string& path) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    const MeshLoader& load = InstalledMeshLoader();
    // The empty check comes first because calling an empty std::function throws.
    if (!load || !load(path, vertices, triangles)) {
        Log::Warning("MeshCollider on '" + Name() + "': no mesh '" + path + "'; it collides with nothing");
        // A loader that fails halfway may have filled part of the arrays, and that part must not
        // become the shape.
        vertices.clear();
        triangles.clear();
    }
    SetMesh(std::move(vertices), std::move(triangles));
    // This has to follow SetMesh, which clears the resource name. The path is kept even when
    // loading failed.
    meshResource_ = path;
}

void MeshCollider::SetPrimitive(const std::string& name) {
    if (name == "Cube") Cube(vertices_, triangles_);
    else if (name == "Plane") Plane(vertices_, triangles_);
    else if (name == "Quad") Quad(vertices_, triangles_);
    else {
        Log::Warning("MeshCollider on '" + Name() + "': unknown primitive '" + name +
                     "' (Cube, Plane or Quad); ignored");
        // Leaving here keeps the previous mesh and its names unchanged, with no ShapeChanged call.
        return;
    }
    primitive_ = name;
    ShapeChanged();
}

void MeshCollider::DescribeShape(ColliderShapeDesc& out) const {
    out.kind = ColliderShapeDesc::Kind::Mesh;
    // The description borrows the member arrays instead of copying them, so it must not outlive
    // this collider.
    out.vertices = &vertices_;
    out.triangles = &triangles_;
}
