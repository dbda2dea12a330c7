// GlMeshCache: uploads and releases.
#include "platform/render/gl_mesh_cache.h"

#include <vector>

// Turns mesh data into GL buffers and keeps them in a map keyed by mesh id. Get returns the stored
// entry on a hit; on a miss it interleaves the vertices, fills the buffers, records the attribute
// layout in a vertex array and stores the result. Entries hold the mesh only weakly, so
// ReleaseUnused can find those whose data has died and pass them to Free. The destructor frees
// whatever remains, so it must run while the GL context is still current.
GlMeshCache::~GlMeshCache() {
    for (auto& [id, e] : entries_) Free(e.gl);
}

// GL ignores the name 0 in these deletes, so a mesh without colour or skin buffers needs no test
// here. The reset drops the stale names.
void GlMeshCache::Free(GlMesh& m) {
    glDeleteVertexArrays(1, &m.vertexArray);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
    glDeleteBuffers(1, &m.colorBuffer);
    glDeleteBuffers(1, &m.skinBuffer);
    m = {};
}

// The returned pointer survives later insertions, since the map's nodes do not move, but not the
// erasure of its entry by ReleaseUnused. Normals and uvs must be at least as long as the vertices.
const GlMesh* GlMeshCache::Get(const std::shared_ptr<const MeshData>& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    auto it = entries_.find(mesh->id);
    if (it != entries_.end()) return &it->second.gl;

    std::vector<float> interleaved;
    interleaved.reserve(mesh->vertices.size() * 8);
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vector3& p = mesh->vertices[i];
        const Vector3& n = mesh->normals[i];
        const Vector2& uv = mesh->uvs[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    Entry e;
    e.data = mesh;
    GlMesh& m = e.gl;
    glGenVertexArrays(1, &m.vertexArray);
    glBindVertexArray(m.vertexArray);
    glGenBuffers(1, &m.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    // Eight floats make 32 bytes: position at byte 0, normal at 12, uv at 24. The skin buffer
    // below has the same stride, with weights at 16.
    constexpr GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    for (GLuint a = kInstanceAttribute; a < kInstanceAttribute + 5; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    if (!mesh->colors.empty()) {
        glGenBuffers(1, &m.colorBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, m.colorBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->colors.size() * sizeof(Color32)),
                     mesh->colors.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(kColorAttribute);
        glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Color32), nullptr);
    }
    if (mesh->Skinned()) {
        std::vector<float> skin;
        skin.reserve(mesh->boneWeights.size() * 8);
        // Holds until a vertex has a nonzero third or fourth weight: (0.7, 0.3, 0, 0) keeps it,
        // (0.5, 0.3, 0.2, 0) clears it.
        m.twoBoneSkin = true;
        for (size_t i = 0; i < mesh->boneWeights.size(); ++i) {
            const auto& b = mesh->boneIndices[i];
            const Vector4& w = mesh->boneWeights[i];
            skin.insert(skin.end(), {float(b[0]), float(b[1]), float(b[2]), float(b[3]), w.x, w.y, w.z, w.w});
            if (w.z != 0 || w.w != 0) m.twoBoneSkin = false;
        }
        glGenBuffers(1, &m.skinBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, m.skinBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skin.size() * sizeof(float)), skin.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(kBoneIndexAttribute);
        glVertexAttribPointer(kBoneIndexAttribute, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(kBoneWeightAttribute);
        glVertexAttribPointer(kBoneWeightAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(4 * sizeof(float)));
    }
    glGenBuffers(1, &m.indexBuffer);
    // The vertex array records this binding, so it must still be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(mesh->indices.size());
    m.flatFaces = mesh->flatFaces;
    glBindVertexArray(0);
    return &entries_.emplace(mesh->id, std::move(e)).first->second.gl;
}

void GlMeshCache::ReleaseUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Erasing yields the next iterator, so only the other branch advances.
        if (it->second.data.expired()) {
            Free(it->second.gl);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
