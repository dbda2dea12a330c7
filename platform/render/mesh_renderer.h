// MeshRenderer: draws a mesh (a built-in primitive or a loaded OBJ resource) with a material at
// its object's transform, when the object's layer is in a camera's culling mask. The mesh is
// named by "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad" or a resource path
// ("Models/crate"); the default is "Cube". SetColor tints this renderer only. The mesh data is
// readable headless (physics and navigation build level geometry from it). Main thread.
#pragma once

#include <memory>
#include <string>

#include "platform/content/resources.h"
#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/render_component.h"
#include "platform/render/texture_ref.h"

class MeshRenderer : public RenderComponent<MeshRenderer> {
public:
    MeshRenderer();

    Material material;

    const std::string& MeshName() const { return meshName_; }
    // A primitive name or a resource path; an unknown one is logged and draws nothing.
    void SetMesh(const std::string& nameOrPath);
    void SetMesh(PrimitiveType type);
    // A mesh made in code (finished MeshData); shown by `name` in MeshName.
    void SetMesh(std::shared_ptr<const MeshData> mesh);
    // Null when the mesh could not be loaded. Shared: valid as long as the caller keeps it.
    const std::shared_ptr<const MeshData>& SharedMesh() const { return mesh_; }
    // True (with the type) when the mesh is a built-in primitive.
    bool IsPrimitive(PrimitiveType& type) const {
        type = primitive_;
        return isPrimitive_;
    }

    Color GetColor() const { return material.color; }
    void SetColor(const Color& color) { material.color = color; }

    // The material's texture, loaded on first use; null when there is none or it failed to load
    // (logged once by Resources).
    const std::shared_ptr<const Image>& Texture() const { return texture_.Get(material.texture); }
    // Draws with an image made in code (until material.texture is changed).
    void SetTexture(std::shared_ptr<const Image> image) { texture_.Set(material.texture, std::move(image)); }

    // The mesh's bounds moved into world space (an axis-aligned box around the transformed
    // local box); empty at the object's position without a mesh.
    virtual Bounds WorldBounds() const;
    // True for a SkinnedMeshRenderer (the renderer draws it with its bone palette).
    bool IsSkinned() const { return skinned_; }

protected:
    bool skinned_ = false;

private:
    std::string meshName_ = "Cube";
    std::shared_ptr<const MeshData> mesh_;
    PrimitiveType primitive_ = PrimitiveType::Cube;
    bool isPrimitive_ = true;
    TextureRef texture_;
};
