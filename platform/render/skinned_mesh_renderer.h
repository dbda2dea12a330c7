// SkinnedMeshRenderer: a mesh renderer whose vertices follow bones. Each vertex names up to four
// bones of the renderer's bone list with weights (MeshData::boneIndices/boneWeights); the bones
// are ordinary transforms (usually the nodes of the same model, moved by an animator or by code
// after it), and each has the inverse of its world matrix at bind time, which takes a vertex
// from the mesh into the bone's space. A vertex then lands at
//     sum over its bones of weight * boneWorld * inverseBind * position,
// in world space (the renderer's own transform does not move it). The GPU does this in the
// vertex shader from a palette of up to kMaxBones matrices per renderer; SkinnedVertices is the
// same sum on the CPU, used by tests and tools. The world bounds follow the bones: each bone
// keeps the box of the vertices it moves, in its bind space. A bone that is gone holds the
// renderer's transform instead. Main thread.
#pragma once

#include <vector>

#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/math/matrix4x4.h"
#include "platform/render/mesh_renderer.h"

class SkinnedMeshRenderer : public MeshRenderer {
public:
    static constexpr int kMaxBones = 64;

    SkinnedMeshRenderer();

    // Bones in the order the mesh's bone indices count them, each with its inverse bind matrix
    // (missing matrices read as the identity). Bones past kMaxBones are dropped with a log line.
    void SetBones(std::vector<Handle<Transform>> bones, std::vector<Matrix4x4> inverseBindMatrices);
    const std::vector<Handle<Transform>>& Bones() const { return bones_; }
    const std::vector<Matrix4x4>& InverseBindMatrices() const { return inverseBind_; }
    // The bone that stands for the whole skeleton (tools and culling read it); may be empty.
    Handle<Transform> rootBone;

    // This frame's palette: boneWorld * inverseBind for each bone.
    void SkinMatrices(std::vector<Matrix4x4>& out) const;
    // The mesh's vertices moved by the bones, world space (the shader's sum on the CPU).
    std::vector<Vector3> SkinnedVertices() const;
    Bounds WorldBounds() const override;

private:
    void MeasureBones() const;

    std::vector<Handle<Transform>> bones_;
    std::vector<Matrix4x4> inverseBind_;
    // Measured on first use for the current mesh.
    mutable std::vector<Bounds> boneBounds_;  // per bone, bind space
    mutable std::vector<bool> boneUsed_;      // the bone moves at least one vertex
    mutable uint64_t measuredMesh_ = 0;
};
