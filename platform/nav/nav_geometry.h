// NavGeometry: the static triangles a navigation mesh is baked from, in world space (metres).
// Front faces wind clockwise seen from outside (the renderer's convention); only upward facing
// triangles can become floor, the others block. Filled by the geometry sources, or directly by
// tests and tools. A plain value, any thread.
#pragma once

#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"

class NavGeometry {
public:
    // A solid the bake cannot see inside from its surface alone (a rounded shape leaves floor
    // inside it): no floor is kept within the prism over `footprint` (a convex polygon in XZ,
    // y ignored) between minY and maxY.
    struct SolidVolume {
        std::vector<Vector3> footprint;
        float minY = 0, maxY = 0;
    };

    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    // A solid box of full size `size` around `center`, both in the space `localToWorld` maps
    // from. A zero size along an axis gives a flat quad (a floor when the axis is up); negative
    // or non-finite sizes add nothing and return false.
    bool AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size);
    // A solid capsule (its surface, and a solid volume for its inside) in the space `pose` maps from (a rotation and translation: the radius and
    // length are world metres): two caps of `radius` whose centres lie `halfSegment` either
    // side of `center` along the axis `axis` (0 = X, 1 = Y, 2 = Z); a sphere when halfSegment
    // is 0. Faceted coarsely (what the bake's voxels can see). A radius that is not positive or
    // finite, or a negative half segment, adds nothing and returns false.
    bool AddCapsule(const Matrix4x4& pose, const Vector3& center, float radius, float halfSegment, int axis);
    // An indexed triangle list (three indices per triangle) in the space `localToWorld` maps
    // from. Triangles with an index out of range are skipped; returns the number added.
    int AddMesh(const Matrix4x4& localToWorld, const std::vector<Vector3>& vertices, const std::vector<int>& indices);

    // x, y, z per vertex.
    const std::vector<float>& Vertices() const { return vertices_; }
    // Three vertex indices per triangle.
    const std::vector<int>& Triangles() const { return triangles_; }
    int VertexCount() const { return static_cast<int>(vertices_.size() / 3); }
    int TriangleCount() const { return static_cast<int>(triangles_.size() / 3); }
    bool Empty() const { return triangles_.empty(); }
    const std::vector<SolidVolume>& SolidVolumes() const { return solids_; }
    // The box around every vertex (zero when empty).
    Bounds GetBounds() const;
    void Clear();

private:
    int AddVertex(const Vector3& v);
    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<SolidVolume> solids_;
};
