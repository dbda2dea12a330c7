// Model: clips, paths, the combined collision mesh and instantiation as scene objects.
#include "platform/model/model.h"

#include <filesystem>
#include <functional>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/model/gltf_reader.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/obj_mesh.h"
#include "platform/render/skinned_mesh_renderer.h"

// Looks up parts of a loaded model, builds things from it and registers its loaders. CombinedMesh
// and Instantiate both walk the node tree from the roots, parents first, then visit the nodes
// again for their meshes: one bakes every part into a single cached mesh, the other creates scene
// objects with renderers. The loaders feed the resource system from ReadGltf, and the mesh loader
// for colliders goes through CombinedMesh for glTF files. Clip lookup returns the first clip with
// a matching name, or null.
std::shared_ptr<const AnimationClip> Model::FindClip(const std::string& clipName) const {
    for (const auto& c : clips)
        if (c->Name() == clipName) return c;
    return nullptr;
}

// Climbs from the node to its root and puts each parent's name in front: "Spine", then
// "Hips/Spine", then "Armature/Hips/Spine". An index outside the nodes gives an empty path. The
// step count ends the climb even if the parent links formed a loop.
std::string Model::NodePath(int node) const {
    std::string path;
    for (int n = node, steps = 0;
         n >= 0 && static_cast<size_t>(n) < nodes.size() && steps <= static_cast<int>(nodes.size());
         n = nodes[static_cast<size_t>(n)].parent, ++steps)
        path = path.empty() ? nodes[static_cast<size_t>(n)].name : nodes[static_cast<size_t>(n)].name + "/" + path;
    return path;
}

std::shared_ptr<const MeshData> Model::CombinedMesh() const {
    // The flag is kept apart from the pointer so that a null result is remembered too, and a model
    // without triangles isn't walked again on each call.
    if (combinedBuilt_) return combined_;
    combinedBuilt_ = true;
    auto out = std::make_shared<MeshData>();
    out->name = name;
    // Each node's matrix in the model's space, parents first.
    std::vector<Matrix4x4> world(nodes.size());
    std::function<void(int, const Matrix4x4&)> walk = [&](int n, const Matrix4x4& parent) {
        const ModelNode& node = nodes[static_cast<size_t>(n)];
        world[static_cast<size_t>(n)] = parent * Matrix4x4::TRS(node.position, node.rotation, node.scale);
        for (int c : node.children) walk(c, world[static_cast<size_t>(n)]);
    };
    // Nodes that no root reaches keep the default matrix they were given when the vector was
    // sized.
    for (int r : roots) walk(r, Matrix4x4::Identity());
    for (size_t n = 0; n < nodes.size(); ++n) {
        if (nodes[n].mesh < 0) continue;
        // Skinned parts are in their bind pose already (their vertices are in the model's space).
        const Matrix4x4 m = nodes[n].skin >= 0 ? Matrix4x4::Identity() : world[n];
        for (const ModelMeshPart& part : meshes[static_cast<size_t>(nodes[n].mesh)].parts) {
            // Indices in a part count from that part's own first vertex, so they are shifted by
            // what is already in the output: after a part of 24 vertices, the next part's 0, 1, 2
            // become 24, 25, 26.
            const uint32_t base = static_cast<uint32_t>(out->vertices.size());
            for (size_t v = 0; v < part.mesh->vertices.size(); ++v) {
                out->vertices.push_back(m.MultiplyPoint3x4(part.mesh->vertices[v]));
                // The node's scale changes the length of a normal, so it is brought back to unit
                // length. Normals and uvs are read by vertex index, so each part must hold as many
                // of them as vertices.
                out->normals.push_back(m.MultiplyVector(part.mesh->normals[v]).Normalized());
                out->uvs.push_back(part.mesh->uvs[v]);
            }
            for (uint32_t i : part.mesh->indices) out->indices.push_back(base + i);
        }
    }
    if (out->indices.empty()) return nullptr;
    out->Finish();
    combined_ = std::move(out);
    return combined_;
}

SceneObject* Model::Instantiate(World& world, Transform* parent) const {
    SceneObject* root = world.CreateObject(name, parent);
    // Indexed like nodes, so that mesh nodes and skin joints can find their objects by node index;
    // an entry stays null for a node no root reaches.
    std::vector<Transform*> made(nodes.size(), nullptr);
    std::function<void(int, Transform*)> build = [&](int n, Transform* under) {
        const ModelNode& node = nodes[static_cast<size_t>(n)];
        SceneObject* o = world.CreateObject(node.name, under);
        Transform* t = o->GetTransform();
        t->SetLocalPosition(node.position);
        t->SetLocalRotation(node.rotation);
        t->SetLocalScale(node.scale);
        made[static_cast<size_t>(n)] = t;
        for (int c : node.children) build(c, t);
    };
    for (int r : roots) build(r, root->GetTransform());

    // Runs only after the whole hierarchy exists, because a skin may name joints that come later
    // in the node order than the mesh using them.
    for (size_t n = 0; n < nodes.size(); ++n) {
        const ModelNode& node = nodes[n];
        if (node.mesh < 0 || !made[n]) continue;
        const ModelMesh& mesh = meshes[static_cast<size_t>(node.mesh)];
        const ModelSkin* skin = node.skin >= 0 ? &skins[static_cast<size_t>(node.skin)] : nullptr;
        // A node "Barrel" with three parts carries the first renderer itself and gets children
        // "Barrel 1" and "Barrel 2" for the others.
        for (size_t p = 0; p < mesh.parts.size(); ++p) {
            const ModelMeshPart& part = mesh.parts[p];
            // The first part sits on the node; further materials on children of it.
            SceneObject* holder =
                p == 0 ? made[n]->Owner() : world.CreateObject(node.name + " " + std::to_string(p), made[n]);
            MeshRenderer* renderer = nullptr;
            // Both are needed: a part without skinning data gets a plain renderer even on a node
            // with a skin.
            if (skin && part.mesh->Skinned()) {
                auto* s = holder->AddComponent<SkinnedMeshRenderer>();
                std::vector<Handle<Transform>> bones;
                // A negative joint still takes a slot, as a null bone, so the bones stay in step
                // with the mesh's bone indices and the inverse bind matrices.
                for (int j : skin->joints) bones.emplace_back(j >= 0 ? made[static_cast<size_t>(j)] : nullptr);
                s->SetBones(std::move(bones), skin->inverseBindMatrices);
                // Without a named skeleton the first joint serves as root bone; a skin with no
                // joints leaves rootBone unset.
                const int rootJoint =
                    skin->skeleton >= 0 ? skin->skeleton : (skin->joints.empty() ? -1 : skin->joints[0]);
                if (rootJoint >= 0) s->rootBone = made[static_cast<size_t>(rootJoint)];
                renderer = s;
            } else {
                renderer = holder->AddComponent<MeshRenderer>();
            }
            renderer->SetMesh(part.mesh);
            renderer->material = part.material;
            if (part.texture) renderer->SetTexture(part.texture);
        }
    }
    return root;
}

void RegisterModelLoader() {
    Resources::RegisterLoader<Model>({".glb", ".gltf"}, [](const std::string& path, const std::vector<uint8_t>& bytes) {
        return ReadGltf(path, bytes);
    });
    // A model also reads as one mesh (MeshRenderer "mesh": "Models/Barrel" draws it whole).
    Resources::RegisterLoader<MeshData>(
        {".obj", ".glb", ".gltf"}, [](const std::string& path, const std::vector<uint8_t>& bytes) {
            if (std::filesystem::path(path).extension() == ".obj")
                return ParseObjMesh(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            // The model is only needed while its parts are merged. The merged mesh is const inside
            // the model, so the loader returns a copy of its own.
            const auto model = ReadGltf(path, bytes);
            const auto combined = model ? model->CombinedMesh() : nullptr;
            return combined ? std::make_shared<MeshData>(*combined) : nullptr;
        });
    MeshCollider::SetMeshLoader(
        [](const std::string& path, std::vector<Vector3>& vertices, std::vector<int>& triangles) {
            // For a glTF path this uses the MeshData loader registered above. On failure the
            // caller's vectors are left untouched.
            const auto mesh = Resources::Load<MeshData>(path);
            if (!mesh || mesh->indices.empty()) return false;
            vertices = mesh->vertices;
            triangles.assign(mesh->indices.begin(), mesh->indices.end());
            return true;
        });
}

std::shared_ptr<const AnimationClip> ResolveModelClip(const std::string& path) {
    // The first '#' splits the path: in "Models/Soldier#Run" it is at 14, giving "Models/Soldier"
    // and "Run". A clip name may therefore contain '#', but a model path may not.
    const size_t hash = path.find('#');
    if (hash == std::string::npos) return Resources::Load<AnimationClip>(path);
    const auto model = Resources::Load<Model>(path.substr(0, hash));
    if (!model) return nullptr;
    auto clip = model->FindClip(path.substr(hash + 1));
    if (!clip) Log::Warning("Model '" + path.substr(0, hash) + "' has no clip '" + path.substr(hash + 1) + "'");
    return clip;
}
