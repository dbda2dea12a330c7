// SkinnedMeshRenderer: the bone palette, the CPU reference of the skinning and bone bounds.
#include "platform/render/skinned_mesh_renderer.h"

#include <cmath>

#include "platform/core/log.h"

namespace {

// The world box around a local box moved by an affine matrix.
Bounds MoveBox(const Matrix4x4& m, const Bounds& b) {
    // Absolute values add up each axis's largest reach, which encloses all eight corners without
    // moving them one by one. A quarter turn about z takes extents (1, 2, 3) to (2, 1, 3).
    Vector3 extents;
    for (int row = 0; row < 3; ++row)
        extents[row] = std::fabs(m(row, 0)) * b.extents.x + std::fabs(m(row, 1)) * b.extents.y +
                       std::fabs(m(row, 2)) * b.extents.z;
    return {m.MultiplyPoint3x4(b.center), extents};
}

}  // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer() { skinned_ = true; }

void SkinnedMeshRenderer::SetBones(std::vector<Handle<Transform>> bones, std::vector<Matrix4x4> inverseBindMatrices) {
    if (bones.size() > static_cast<size_t>(kMaxBones)) {
        Log::Warning("SkinnedMeshRenderer on '" + Name() + "': " + std::to_string(bones.size()) +
                     " bones, only the first " + std::to_string(kMaxBones) + " move the mesh");
        bones.resize(kMaxBones);
    }
    // Keeps both lists the same length, so the loops below can use one bone index for either
    // without a check.
    inverseBindMatrices.resize(bones.size());
    bones_ = std::move(bones);
    inverseBind_ = std::move(inverseBindMatrices);
    // The bone boxes depend on the inverse bind matrices, so they are marked as unmeasured even if
    // the mesh stays the same.
    measuredMesh_ = 0;
}

void SkinnedMeshRenderer::SkinMatrices(std::vector<Matrix4x4>& out) const {
    out.resize(bones_.size());
    const Transform* own = GetTransform();
    for (size_t i = 0; i < bones_.size(); ++i) {
        const Transform* bone = bones_[i].Get();
        // A lost bone keeps its slot in the palette, because the mesh's bone indices count by
        // position.
        if (!bone) bone = own;
        out[i] = bone ? bone->LocalToWorldMatrix() * inverseBind_[i] : inverseBind_[i];
    }
}

std::vector<Vector3> SkinnedMeshRenderer::SkinnedVertices() const {
    std::vector<Vector3> out;
    const auto& mesh = SharedMesh();
    if (!mesh) return out;
    std::vector<Matrix4x4> palette;
    SkinMatrices(palette);
    out.resize(mesh->vertices.size());
    const Matrix4x4 own = GetTransform() ? GetTransform()->LocalToWorldMatrix() : Matrix4x4::Identity();
    for (size_t v = 0; v < mesh->vertices.size(); ++v) {
        const Vector3 p = mesh->vertices[v];
        // An unskinned mesh has no weights to read and follows the renderer's own transform
        // instead.
        if (!mesh->Skinned()) {
            out[v] = own.MultiplyPoint3x4(p);
            continue;
        }
        Vector3 sum;
        for (int k = 0; k < 4; ++k) {
            const float w = mesh->boneWeights[v][k];
            const size_t b = mesh->boneIndices[v][static_cast<size_t>(k)];
            // Influences beyond the palette, such as bones cut off by SetBones, add nothing. With
            // weights 0.75 and 0.25 on bones that take the vertex to x = 0 and x = 4, the sum
            // lands at x = 1.
            if (w != 0 && b < palette.size()) sum += palette[b].MultiplyPoint3x4(p) * w;
        }
        out[v] = sum;
    }
    return out;
}

// Builds one box per bone from the vertices it influences, so that WorldBounds later moves a few
// boxes and not every vertex. It is const because the results are a mutable cache.
void SkinnedMeshRenderer::MeasureBones() const {
    const auto& mesh = SharedMesh();
    measuredMesh_ = mesh ? mesh->id : 0;
    boneBounds_.assign(bones_.size(), Bounds{});
    boneUsed_.assign(bones_.size(), false);
    if (!mesh || !mesh->Skinned()) return;
    for (size_t v = 0; v < mesh->vertices.size(); ++v)
        for (int k = 0; k < 4; ++k) {
            const size_t b = mesh->boneIndices[v][static_cast<size_t>(k)];
            if (mesh->boneWeights[v][k] <= 0 || b >= bones_.size()) continue;
            // A vertex goes into the box of each bone that has weight on it. Weights that are
            // positive and sum to one blend to a point between the bones' results, so the union of
            // the moved boxes holds it.
            const Vector3 p = inverseBind_[b].MultiplyPoint3x4(mesh->vertices[v]);
            // The first vertex starts the box with no extent, so the default box's position does
            // not stretch it.
            if (boneUsed_[b]) boneBounds_[b].Encapsulate(p);
            else boneBounds_[b] = {p, Vector3::Zero()};
            boneUsed_[b] = true;
        }
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    const auto& mesh = SharedMesh();
    if (!mesh || !mesh->Skinned() || bones_.empty()) return MeshRenderer::WorldBounds();
    // The id changes when another mesh is set, which brings on a new measurement; moving bones
    // does not.
    if (measuredMesh_ != mesh->id) MeasureBones();
    bool any = false;
    Bounds out;
    const Transform* own = GetTransform();
    for (size_t b = 0; b < bones_.size(); ++b) {
        if (!boneUsed_[b]) continue;
        const Transform* bone = bones_[b].Get();
        if (!bone) bone = own;
        if (!bone) continue;
        const Bounds moved = MoveBox(bone->LocalToWorldMatrix(), boneBounds_[b]);
        if (any) out.Encapsulate(moved);
        else out = moved;
        any = true;
    }
    // With no bone in use, or no transform left to place one, the base class's bounds stand in.
    return any ? out : MeshRenderer::WorldBounds();
}
