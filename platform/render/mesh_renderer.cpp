// MeshRenderer: mesh selection, texture loading and world bounds.
#include "platform/render/mesh_renderer.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/transform.h"

// Keeps a renderer's mesh, its name and its primitive flag in step, and derives the world-space
// box. The three SetMesh overloads each update these together; the string one tries the primitive
// names first, then the resource loader.
MeshRenderer::MeshRenderer() : mesh_(MeshPrimitives::Get(PrimitiveType::Cube)) {}

void MeshRenderer::SetMesh(const std::string& nameOrPath) {
    meshName_ = nameOrPath;
    PrimitiveType type;
    if (MeshPrimitives::TryParse(nameOrPath, type)) {
        SetMesh(type);
        return;
    }
    isPrimitive_ = false;
    // A failed load keeps the requested name in meshName_ while mesh_ becomes null.
    mesh_ = nameOrPath.empty() ? nullptr : Resources::Load<MeshData>(nameOrPath);
    if (!mesh_) Log::Warning("MeshRenderer on '" + Name() + "': no mesh '" + nameOrPath + "'; it draws nothing");
}

void MeshRenderer::SetMesh(PrimitiveType type) {
    meshName_ = MeshPrimitives::Name(type);
    mesh_ = MeshPrimitives::Get(type);
    primitive_ = type;
    isPrimitive_ = true;
}

void MeshRenderer::SetMesh(std::shared_ptr<const MeshData> mesh) {
    // The name is read before the pointer is moved from, which would leave it null.
    meshName_ = mesh ? mesh->name : std::string();
    mesh_ = std::move(mesh);
    isPrimitive_ = false;
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform* t = GetTransform();
    if (!t) return {};
    if (!mesh_ || mesh_->vertices.empty()) return {t->Position(), Vector3::Zero()};
    const Matrix4x4& m = t->LocalToWorldMatrix();
    const Vector3 center = m.MultiplyPoint3x4(mesh_->bounds.center);
    const Vector3 e = mesh_->bounds.extents;
    // Each world extent is the sum of the absolute matrix row times the local extents.
    Vector3 extents;
    // Without the absolute values, rotation terms could cancel. A unit cube turned 45 degrees
    // about Y has x extent 0.707 * 0.5 + 0.707 * 0.5 = 0.707, not 0.
    for (int row = 0; row < 3; ++row)
        extents[row] = std::fabs(m(row, 0)) * e.x + std::fabs(m(row, 1)) * e.y + std::fabs(m(row, 2)) * e.z;
    return {center, extents};
}
