// StaticMeshBatch: world-space geometry of objects that keep still.
#include "platform/render/static_mesh_batch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Copies meshes into shared world-space arrays and picks out the triangles that face the eye.
// Offer decides whether an object is drawn from the arrays: Place appends its geometry, Write
// fills it in, and Remove only marks it as garbage until Maintain packs the rest. Packing moves
// vertices, so index lists gathered by AppendTriangles before it no longer match the arrays. The
// revision and the first changed vertex tell a caller when to gather or upload again.
Vector3 TransformPoint(const float* m, const Vector3& p) {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// The normal through the inverse transpose of rotation times scale (as the mesh shader does).
Vector3 TransformNormal(const float* m, const Vector3& n) {
    // Elements 3, 7 and 11 hold the inverse squared scales. With a scale of 2 along x, the
    // normal's x is multiplied by 0.25 here and by 2 through the matrix below, giving the 1/2 that
    // an inverse transpose would.
    const Vector3 s{n.x * m[3], n.y * m[7], n.z * m[11]};
    const Vector3 w{m[0] * s.x + m[4] * s.y + m[8] * s.z, m[1] * s.x + m[5] * s.y + m[9] * s.z,
                    m[2] * s.x + m[6] * s.y + m[10] * s.z};
    const float len = w.Magnitude();
    // A normal that collapses to almost nothing becomes straight up, which avoids dividing by
    // zero.
    return len > 1e-12f ? w / len : Vector3::Up();
}

// Only the sign is used: negative means the matrix mirrors. The translation and the bottom row
// play no part.
float Determinant3(const float* m) {
    return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
           m[8] * (m[1] * m[6] - m[5] * m[2]);
}

}  // namespace

const StaticMeshBatch::Entry* StaticMeshBatch::Offer(uint64_t key, const float model[16], const uint8_t color[4],
                                                     const std::shared_ptr<const MeshData>& mesh, int64_t frame) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    auto [it, fresh] = entries_.try_emplace(key);
    Entry& e = it->second;
    e.lastSeen = frame;
    // The comparison is by bytes, so the smallest change counts as a move. A fresh entry has no
    // earlier matrix to compare with.
    const bool moved = !fresh && (std::memcmp(e.model, model, sizeof(e.model)) != 0 ||
                                  std::memcmp(e.color, color, sizeof(e.color)) != 0);
    if (fresh || moved) {
        std::memcpy(e.model, model, sizeof(e.model));
        std::memcpy(e.color, color, sizeof(e.color));
    }
    if (moved) {
        e.lastMoved = frame;
        // A batch that takes moving objects places one again where its geometry already lies.
        if (stillFrames_ == 0 && e.placed && e.mesh == mesh) {
            Write(e);
            return &e;
        }
        // The old geometry shows the object in its former place, so it leaves the batch at once.
        Remove(e);
    }
    // An object that moved in frame 100 with 30 still frames returns null through frame 129 and is
    // batched from 130. A fresh entry's lastMoved lies so far back that it passes at once, and
    // being half the minimum it keeps the subtraction from overflowing.
    if (frame - e.lastMoved < stillFrames_) return nullptr;
    if (e.placed && e.mesh != mesh) Remove(e);  // another level of detail
    if (!e.placed) {
        // The entry shares ownership of the mesh because packing reads it again.
        e.mesh = mesh;
        Place(e);
    }
    // Map nodes stay put as others are added, so the pointer holds until Maintain forgets the
    // entry.
    return &e;
}

void StaticMeshBatch::Place(Entry& e) {
    const MeshData& m = *e.mesh;
    // The offsets are taken before the arrays grow, so they point at the new room. With 120
    // indices stored, the first face is 40 and its plane starts at float 160.
    e.firstVertex = static_cast<uint32_t>(vertices_.size());
    e.firstFace = static_cast<uint32_t>(indices_.size() / 3);
    e.faceCount = static_cast<uint32_t>(m.indices.size() / 3);
    vertices_.resize(vertices_.size() + m.vertices.size());
    planes_.resize(planes_.size() + static_cast<size_t>(e.faceCount) * 4);
    indices_.resize(indices_.size() + static_cast<size_t>(e.faceCount) * 3);
    Write(e);
    e.placed = true;
}

void StaticMeshBatch::Write(Entry& e) {
    ++revision_;
    const MeshData& m = *e.mesh;
    // Writing over old geometry lowers the upload mark: with 500 vertices uploaded, rewriting an
    // entry at 200 makes everything from 200 on count as changed.
    firstChanged_ = std::min(firstChanged_, static_cast<size_t>(e.firstVertex));
    BatchVertex* out = vertices_.data() + e.firstVertex;
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        BatchVertex& v = out[i];
        v.position = TransformPoint(e.model, m.vertices[i]);
        v.normal = TransformNormal(e.model, i < m.normals.size() ? m.normals[i] : Vector3::Up());
        v.uv = i < m.uvs.size() ? m.uvs[i] : Vector2{};
        std::memcpy(v.color, e.color, sizeof(v.color));
        if (i < m.colors.size()) {
            const Color32 c = m.colors[i];
            const uint8_t own[4] = {c.r, c.g, c.b, c.a};
            for (int k = 0; k < 4; ++k) v.color[k] = static_cast<uint8_t>((v.color[k] * own[k] + 127) / 255);
        }
        // The first vertex restarts the box, so nothing of an earlier placement remains in it.
        e.boundsMin = i == 0 ? v.position : Vector3::Min(e.boundsMin, v.position);
        e.boundsMax = i == 0 ? v.position : Vector3::Max(e.boundsMax, v.position);
    }
    // A mirroring matrix turns the winding over; swapping two corners turns it back.
    const bool mirrored = Determinant3(e.model) < 0;
    float* plane = planes_.data() + static_cast<size_t>(e.firstFace) * 4;
    uint32_t* tri = indices_.data() + static_cast<size_t>(e.firstFace) * 3;
    for (size_t f = 0; f + 2 < m.indices.size(); f += 3, plane += 4, tri += 3) {
        uint32_t a = m.indices[f], b = m.indices[f + 1], c = m.indices[f + 2];
        if (mirrored) std::swap(b, c);
        const Vector3 pa = out[a].position, pb = out[b].position, pc = out[c].position;
        // The length is left as it is because only the side of the plane matters. It follows the
        // corrected winding, so mirrored objects face the right way too.
        const Vector3 n = Vector3::Cross(pb - pa, pc - pa);
        plane[0] = n.x;
        plane[1] = n.y;
        plane[2] = n.z;
        plane[3] = Vector3::Dot(n, pa);
        // Mesh indices become indices into the shared vertex array.
        tri[0] = e.firstVertex + a;
        tri[1] = e.firstVertex + b;
        tri[2] = e.firstVertex + c;
    }
}

void StaticMeshBatch::Remove(Entry& e) {
    // The check keeps an entry's faces from being counted as garbage twice. Its data stays in the
    // arrays, where no placed entry refers to it.
    if (!e.placed) return;
    ++revision_;
    e.placed = false;
    garbageFaces_ += e.faceCount;
}

void StaticMeshBatch::AppendTriangles(const Entry& e, const Vector3& eye, bool bothSides,
                                      std::vector<uint32_t>& out) const {
    const uint32_t* tri = indices_.data() + static_cast<size_t>(e.firstFace) * 3;
    const float* plane = planes_.data() + static_cast<size_t>(e.firstFace) * 4;
    if (bothSides) {
        out.insert(out.end(), tri, tri + static_cast<size_t>(e.faceCount) * 3);
        return;
    }
    // Room for every face, cut back to the kept ones after.
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(e.faceCount) * 3);
    uint32_t* to = out.data() + start;
    for (uint32_t f = 0; f < e.faceCount; ++f, tri += 3, plane += 4) {
        // Faces seen edge-on are kept: rounding must not drop what the GPU would draw.
        const float side = plane[0] * eye.x + plane[1] * eye.y + plane[2] * eye.z - plane[3];
        // The slack grows with the normal, so large and small faces get the same tolerance. For
        // normal (0, 2, 0) and offset 2, an eye at y = 3 gives 4 and keeps the face, while y = 0
        // gives -2, below the slack of 0.00002, and drops it.
        const float slack = 1e-5f * (std::fabs(plane[0]) + std::fabs(plane[1]) + std::fabs(plane[2]));
        if (side >= -slack) {
            to[0] = tri[0];
            to[1] = tri[1];
            to[2] = tri[2];
            to += 3;
        }
    }
    out.resize(static_cast<size_t>(to - out.data()));
}

size_t StaticMeshBatch::TriangleCount(const Entry& entry) const { return entry.faceCount; }

void StaticMeshBatch::Maintain(int64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastSeen > forgetFrames_) {
            // Remove comes before the erase so that the faces are counted as garbage while the
            // entry still exists.
            Remove(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    const size_t faces = indices_.size() / 3;
    // Packing waits until garbage is at least half: of 400 faces, 199 left over are tolerated and
    // 200 are not.
    if (garbageFaces_ == 0 || garbageFaces_ * 2 < faces) return;
    vertices_.clear();
    planes_.clear();
    indices_.clear();
    garbageFaces_ = 0;
    // Every vertex may get a new position in the array, so all of them must be uploaded again.
    firstChanged_ = 0;
    // Each placed entry is rebuilt from its mesh and stored matrix, which also gives it new
    // offsets.
    for (auto& [key, e] : entries_)
        if (e.placed) Place(e);
}
