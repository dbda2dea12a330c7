// Model: a loaded 3D model (glTF 2.0, binary .glb or text .gltf): its node hierarchy, meshes
// split into one part per material, skins and animation clips, converted into our left-handed
// space. A resource: Resources::Load<Model>("Models/Soldier") reads
// assets/Resources/Models/Soldier.glb (or .gltf). Instantiate builds it as scene objects: an
// object named after the model holding one object per node (named as the node, so "Bip001 Head"
// is found with FindDeep), mesh renderers on the nodes with meshes (a SkinnedMeshRenderer,
// moved by the skin's node objects, where the node has a skin) and the clips' curves naming
// node paths from that root object, ready for an Animator on it. Immutable once read; shared.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/content/resources.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/render/material.h"
#include "platform/render/mesh_data.h"

class SceneObject;
class Transform;
class World;

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = Vector3::One();
    int mesh = -1;  // into Model::meshes
    int skin = -1;  // into Model::skins
};

// One material's share of a mesh.
struct ModelMeshPart {
    std::shared_ptr<const MeshData> mesh;
    Material material;
    std::shared_ptr<const Image> texture;  // the base colour texture, or null
};

struct ModelMesh {
    std::string name;
    std::vector<ModelMeshPart> parts;
};

struct ModelSkin {
    std::string name;
    std::vector<int> joints;  // node indices, in the order of the meshes' bone indices
    std::vector<Matrix4x4> inverseBindMatrices;
    int skeleton = -1;  // the root joint's node, or -1
};

class Model {
public:
    std::string name;
    std::vector<ModelNode> nodes;
    std::vector<int> roots;  // nodes without a parent, in file order
    std::vector<ModelMesh> meshes;
    std::vector<ModelSkin> skins;
    std::vector<std::shared_ptr<const AnimationClip>> clips;

    // Null when there is no clip of that name.
    std::shared_ptr<const AnimationClip> FindClip(const std::string& clipName) const;
    // The path of a node from the model's root object ("Armature/Hips/Spine").
    std::string NodePath(int node) const;
    // Every mesh part of every node in the model's own space (skinned parts in their bind pose),
    // as one mesh: what a MeshCollider of the model takes. Null when the model has no triangles.
    std::shared_ptr<const MeshData> CombinedMesh() const;

    // Builds the model's objects under `parent` (the scene root when null); returns the root
    // object, named after the model.
    SceneObject* Instantiate(World& world, Transform* parent = nullptr) const;

private:
    mutable std::shared_ptr<const MeshData> combined_;
    mutable bool combinedBuilt_ = false;
};

// Registers the ".glb"/".gltf" loader for Model with Resources, and makes them readable as a
// MeshData too (the combined mesh, beside ".obj"), and lets MeshCollider "mesh" name them;
// idempotent.
void RegisterModelLoader();
// A clip by "Models/Soldier#Run" (the model's resource path, '#', the clip's name), else the
// clip resource at `path`: the clip resolver for animator controllers that use model clips.
std::shared_ptr<const AnimationClip> ResolveModelClip(const std::string& path);
