// MeshData: building and checking CPU triangle meshes.
#include "platform/render/mesh_data.h"

#include <atomic>

#include "platform/core/log.h"

// Builds a triangle mesh vertex by vertex and then seals it. AddVertex grows three parallel arrays
// and returns the index that AddTriangle takes, so a triangle's vertices must be added before the
// triangle itself. Finish comes last: it validates the arrays, empties the mesh on the first
// problem found, then sets the bounds and id.
uint32_t MeshData::AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
    vertices.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    return static_cast<uint32_t>(vertices.size() - 1);
}

void MeshData::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // The cross product's length is twice the area, so this drops triangles below about 5e-9
    // square metres, whose direction would be mostly rounding noise.
    if (face.SqrMagnitude() < 1e-16f) return;
    const Vector3 normal = normals[a] + normals[b] + normals[c];
    if (Vector3::Dot(face, normal) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

bool MeshData::Finish() {
    static std::atomic<uint64_t> nextId{1};
    const size_t n = vertices.size();
    std::string problem;
    if (normals.size() != n || uvs.size() != n) problem = "vertex, normal and uv counts differ";
    else if (!colors.empty() && colors.size() != n) problem = "colour count differs from the vertex count";
    else if (boneIndices.size() != boneWeights.size() || (!boneWeights.empty() && boneWeights.size() != n))
        problem = "bone weight count differs from the vertex count";
    else if (indices.size() % 3 != 0) problem = "index count is not a multiple of 3";
    else
        for (uint32_t i : indices)
            if (i >= n) {
                problem = "index " + std::to_string(i) + " out of range";
                break;
            }
    if (!problem.empty()) {
        Log::Warning("Mesh '" + name + "': " + problem + "; drawn as nothing");
        vertices.clear();
        normals.clear();
        uvs.clear();
        indices.clear();
        colors.clear();
        boneIndices.clear();
        boneWeights.clear();
    }
    if (vertices.empty()) {
        bounds = {};
    } else {
        // Seeded from a real vertex: starting at zero would stretch the box of an off-centre mesh
        // to the origin.
        Vector3 lo = vertices[0], hi = vertices[0];
        for (const Vector3& v : vertices) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        bounds = Bounds::FromMinMax(lo, hi);
    }
    id = nextId.fetch_add(1);
    return problem.empty();
}
