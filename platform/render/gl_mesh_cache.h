// GlMeshCache: the GPU copy of each mesh (vertex and index buffers in a vertex array), made on
// first use and released once the mesh data is gone. Vertex attributes: 0 position, 1 normal,
// 2 uv, 8 colour (a constant white for meshes without colours), 9 bone indices and 10 bone
// weights (skinned meshes); locations 3..7 are per-instance (model matrix columns and colour)
// and are pointed at the instance buffer by the caller before each draw. Needs the GL context; main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render/mesh_data.h"

struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint colorBuffer = 0, skinBuffer = 0;  // 0 when the mesh has no colours or no skin
    GLsizei indexCount = 0;
    bool twoBoneSkin = false;  // skinned, and no vertex weighs a third or fourth bone
    bool flatFaces = false;    // the mesh's `flatFaces`: drawn with flat interpolation
};

class GlMeshCache {
public:
    ~GlMeshCache();
    // Null for a null or empty mesh.
    const GlMesh* Get(const std::shared_ptr<const MeshData>& mesh);
    void ReleaseUnused();

    static constexpr GLuint kInstanceAttribute = 3;  // first of the five per-instance locations
    static constexpr GLuint kColorAttribute = 8, kBoneIndexAttribute = 9, kBoneWeightAttribute = 10;

private:
    struct Entry {
        std::weak_ptr<const MeshData> data;
        GlMesh gl;
    };
    static void Free(GlMesh& m);
    std::unordered_map<uint64_t, Entry> entries_;
};
