// MeshData: triangle geometry on the CPU (positions, normals, texture coordinates, indices,
// optional vertex colours and skin weights) in
// the object's local space, metres, left-handed. Front faces wind clockwise seen from the side
// their normal points to, so Cross(b - a, c - a) of a triangle points outwards. The renderer
// uploads it; physics and navigation read it headless. Shared as std::shared_ptr<const MeshData>
// and never changed after Finish(); any thread may read a finished mesh.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

struct MeshData {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;   // one per vertex, unit length
    std::vector<Vector2> uvs;       // one per vertex, (0, 0) at the bottom left of the image
    std::vector<uint32_t> indices;  // three per triangle
    // Optional, empty or one per vertex: colours multiplied with the material's.
    std::vector<Color32> colors;
    // Optional, empty or one per vertex: up to four bones (indices into the skin's bone list)
    // and their weights (summing to 1; unused slots weigh 0).
    std::vector<std::array<uint16_t, 4>> boneIndices;
    std::vector<Vector4> boneWeights;
    // Drawn flat: each triangle takes its normal and colour from its last corner alone, so the
    // other corners' normals and colours may belong to other faces (see flat_faces.h).
    bool flatFaces = false;
    Bounds bounds;    // local space, set by Finish
    uint64_t id = 0;  // unique per finished mesh; GPU caches key on it

    size_t TriangleCount() const { return indices.size() / 3; }
    // Appends a vertex and returns its index.
    uint32_t AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv);
    // Appends a triangle, swapping b and c when needed so that it faces the way its vertex
    // normals point. Degenerate triangles (no area) are dropped.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    bool Skinned() const { return !boneWeights.empty(); }
    // Checks the arrays (equal lengths, indices in range), computes the bounds and assigns an
    // id. Returns false with a log line when the mesh is unusable; it is then emptied.
    bool Finish();
};
