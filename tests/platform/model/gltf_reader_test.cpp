// ReadGltf and Model: a generated character read, instantiated, animated and skinned on the CPU;
// damaged files of every kind logged and skipped or cut, never a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/anim/animation_service.h"
#include "platform/anim/animator.h"
#include "platform/anim/register_anim.h"
#include "platform/model/gltf_reader.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/register_physics.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "tests/platform/model/tiny_character.h"
#include "tests/support/test_world.h"

namespace {

using nlohmann::json;

// Takes character data from bytes built in memory or from shipped files through ReadGltf, and
// checks each stage in turn: the Model's own arrays, the scene objects Instantiate makes of them,
// and the vertices the skin works out from the bones. The damage table reads the same character
// again with one fault per row and expects either null or a reduced model that can still be
// instantiated. Tests that go through Resources::Load register the model loader first and clear
// the shared resource cache before and after, so that no test sees another's models.
TEST(GltfReaderTest, ReadsTheCharactersNodesMeshesSkinAndClips) {
    const auto model = ReadGltf("/x/Tiny.glb", TinyCharacter({.clips = 2}));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->name, "Tiny");
    ASSERT_EQ(model->nodes.size(), 6u);  // figure, body, three joints, head box
    // Node 4 is the last joint; its path joins the names of its ancestors from the top node down.
    EXPECT_EQ(model->NodePath(4), "Figure/Hips/Bone1/Bip001 Head");
    ASSERT_EQ(model->meshes.size(), 2u);
    const ModelMeshPart& body = model->meshes[0].parts.at(0);
    ASSERT_TRUE(body.mesh->Skinned());
    ASSERT_EQ(body.mesh->vertices.size(), 20u);
    // z is mirrored into our space: the second vertex of a ring sits at glTF z = +0.2.
    EXPECT_NEAR(body.mesh->vertices[1].z, -0.2f, 1e-5f);
    // Faces still point out of the column after the mirror.
    const auto& v = body.mesh->vertices;
    const auto& i = body.mesh->indices;
    // The cross product of two edges gives the side triangle 0 faces. Mirroring one axis reverses
    // that side, so the reader has to reverse the corner order as well.
    const Vector3 face = Vector3::Cross(v[i[1]] - v[i[0]], v[i[2]] - v[i[0]]);
    // Taking away the axis point at the same height leaves the outward direction: a corner at (0,
    // 1, -0.2) gives (0, 0, -0.2). A positive dot product means the face looks that way too.
    EXPECT_GT(Vector3::Dot(face, v[i[0]] - Vector3{0, v[i[0]].y, 0}), 0);
    // Vertex colours: red at the foot, blue at the top.
    EXPECT_EQ(body.mesh->colors.front().r, 255);
    EXPECT_EQ(body.mesh->colors.back().b, 255);
    const ModelMeshPart& head = model->meshes[1].parts.at(0);
    ASSERT_TRUE(head.texture);
    EXPECT_EQ(head.texture->width, 2);
    EXPECT_TRUE(head.material.doubleSided);
    ASSERT_EQ(model->skins.size(), 1u);
    // Joints are indices into the model's nodes, so bone 2 of the skin is node 4, the head.
    EXPECT_EQ(model->skins[0].joints, (std::vector<int>{2, 3, 4}));
    ASSERT_EQ(model->clips.size(), 2u);
    EXPECT_EQ(model->clips[0]->Name(), "Bend");
    EXPECT_FLOAT_EQ(model->clips[0]->Length(), 1.0f);
    EXPECT_FALSE(model->clips[0]->Loop());
    EXPECT_TRUE(model->clips[1]->Loop());
    ASSERT_TRUE(model->CombinedMesh());
    // The combined mesh gathers the triangles of both meshes, the skinned body and the rigid head
    // box.
    EXPECT_EQ(model->CombinedMesh()->TriangleCount(), body.mesh->TriangleCount() + head.mesh->TriangleCount());
}

// Gives each test a freshly read character, already instantiated in a world of its own. The root
// pointer does not own its object, which belongs to that world.
class ModelSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimComponents();
        t.GetWorld().AddService(std::make_unique<AnimationService>());
        model = ReadGltf("/x/Tiny.glb", TinyCharacter());
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null root.
        ASSERT_TRUE(model);
        root = model->Instantiate(t.GetWorld());
    }
    TestWorld t;
    std::shared_ptr<Model> model;
    SceneObject* root = nullptr;
};

TEST_F(ModelSceneTest, InstantiatesNamedNodesWithTheirRenderers) {
    EXPECT_EQ(root->Name(), "Tiny");
    Transform* headBone = root->GetTransform()->FindDeep("Bip001 Head");
    ASSERT_NE(headBone, nullptr);
    // World height: the joints are 2/3 apart, Bone1 at 2/3 and the head at 4/3.
    EXPECT_NEAR(headBone->Position().y, 4.0f / 3.0f, 1e-5f);
    auto* skin = root->GetTransform()->Find("Figure/Body")->Owner()->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(skin->Bones().size(), 3u);
    // The bones keep the order of the skin's joint list, which the vertices' joint numbers refer
    // to, and are the very transforms of the scene, so moving one moves the skin.
    EXPECT_EQ(skin->Bones()[2].Get(), headBone);
    EXPECT_EQ(skin->rootBone.Get(), root->GetTransform()->FindDeep("Hips"));
    // The head box has no skin: it follows the head as a child of its transform.
    auto* box = headBone->Find("HeadBox")->Owner()->GetComponent<MeshRenderer>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsSkinned());
    EXPECT_TRUE(box->Texture());
    // In the bind pose the skin leaves every vertex where the mesh has it.
    const auto bind = skin->SkinnedVertices();
    // The two can be compared directly because the character stands unmoved at the origin, where
    // world and mesh coordinates agree.
    const auto& mesh = skin->SharedMesh()->vertices;
    for (size_t i = 0; i < mesh.size(); ++i) EXPECT_LT(Vector3::Distance(bind[i], mesh[i]), 1e-4f) << i;
}

TEST_F(ModelSceneTest, ABoneTurnedByAClipMovesTheVerticesItCarries) {
    auto* animator = root->AddComponent<Animator>();
    // A lambda cannot capture a member by name, so a local copy of the shared pointer is captured;
    // it keeps the model alive as long as the lambda.
    const auto clips = model;
    // The controller only names its clip; the function passed in looks that name up in this model,
    // so no controller file is needed.
    animator->SetController(AnimatorController::Parse(
        std::string(R"({ "states": [ { "name": "Bend", "clip": "Bend" } ] })"), "test.controller",
        [clips](const std::string& name) { return clips->FindClip(name); }));
    animator->Play("Bend", -1, 1.0f);  // the clip's end: the joint turned 90 degrees about z
    // Play alone does not pose the bones, the step does. It is tiny so that the clip stays at its
    // end.
    t.Step(1, 0.0001f);
    Transform* bone1 = root->GetTransform()->FindDeep("Bone1");
    ASSERT_NE(bone1, nullptr);
    EXPECT_NEAR(Vector3::Angle(bone1->Up(), Vector3::Up()), 90.0f, 0.5f);
    auto* skin = root->GetTransform()->Find("Figure/Body")->Owner()->GetComponent<SkinnedMeshRenderer>();
    const auto moved = skin->SkinnedVertices();
    const auto& mesh = skin->SharedMesh()->vertices;
    // Bone1's place in the bind pose, the pivot of the bend.
    const Vector3 joint{0, 2.0f / 3.0f, 0};
    // Taken after the bend. A top vertex at (0, 2, -0.2) has moved to (-4/3, 2/3, -0.2), well
    // outside the upright column, so a box of the bind pose would fail below.
    const Bounds bounds = skin->WorldBounds();
    for (size_t i = 0; i < mesh.size(); ++i) {
        const Vector3 offset = mesh[i] - joint;
        // Only the end rings have a position that is easy to work out by hand; the rings between
        // are checked against the bounds alone.
        if (mesh[i].y < 0.01f) {
            // The foot ring hangs on the hips alone: it stays.
            EXPECT_LT(Vector3::Distance(moved[i], mesh[i]), 1e-4f) << i;
        } else if (mesh[i].y > 1.99f) {
            // The top ring rides the head bone, turned with Bone1: (x, y) -> (-y, x) about the joint.
            EXPECT_LT(Vector3::Distance(moved[i], joint + Vector3{-offset.y, offset.x, offset.z}), 1e-3f) << i;
        }
        EXPECT_TRUE(bounds.Contains(moved[i])) << "bounds follow the bones, vertex " << i;
    }
    // Code may move a bone after the animator: the skin follows it.
    bone1->SetLocalRotation(Quaternion::Identity());
    // No step comes between, so the bones must be read at the call and not from a pose kept since
    // the last frame.
    const auto straight = skin->SkinnedVertices();
    for (size_t i = 0; i < mesh.size(); ++i) EXPECT_LT(Vector3::Distance(straight[i], mesh[i]), 1e-3f) << i;
}

// A damaged copy of the character: `damage` edits its JSON and buffer before it is written.
struct Damage {
    const char* name;
    // Null when the row damages only the finished bytes.
    std::function<void(GlbWriter&)> damage;
    std::function<std::vector<uint8_t>(std::vector<uint8_t>)> cut;  // applied to the bytes
    bool loads;                                                     // a model comes back (cut to what is valid)
    const char* logged;                                             // the fragment of the log line
    // Zero where the fault lies in the body's own geometry: the part is dropped but its mesh stays
    // in the list.
    size_t bodyParts = 1;                                           // parts of the body mesh when it loads
};

void SetPositionNaN(GlbWriter& w) {
    // Follows accessor 0 to its view, so the layout of the buffer may change. It relies on the
    // accessor starting at the beginning of that view.
    const size_t view = w.gltf["accessors"][0]["bufferView"].get<size_t>();
    const size_t offset = w.gltf["bufferViews"][view]["byteOffset"].get<size_t>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Positions are three floats, so byte 4 is the y of the first vertex.
    std::memcpy(w.bin.data() + offset + 4, &nan, 4);
}

TEST(GltfReaderTest, DamagedFilesAreLoggedAndSkippedOrCut) {
    // Each row breaks one thing, so the logged fragment can only come from that fault. The counts
    // run from the absurd, 2000000000, to one too many, 21 where the view holds 20 vertices.
    const Damage cases[] = {
        {"empty", nullptr, [](std::vector<uint8_t>) { return std::vector<uint8_t>{}; }, false, "does not parse"},
        {"another format", nullptr, [](std::vector<uint8_t>) { return std::vector<uint8_t>{'P', 'K', 3, 4, 0, 0}; },
         false, "does not parse"},
        {"truncated", nullptr,
         [](std::vector<uint8_t> b) {
             // The header survives and still states the full length, which no longer matches the
             // bytes present.
             b.resize(b.size() / 2);
             return b;
         },
         false, "truncated"},
        {"a chunk past the end", nullptr,
         [](std::vector<uint8_t> b) {
             // The first chunk's length follows the 12-byte header, low byte first. Three bytes of
             // 0xff make it at least 16777215, far more than the file holds.
             b[12] = 0xff;
             b[13] = 0xff;
             b[14] = 0xff;
             return b;
         },
         false, "past the end"},
        {"glTF 1", [](GlbWriter& w) { w.gltf["asset"]["version"] = "1.0"; }, nullptr, false, "not a glTF 2.0"},
        {"millions of nodes' worth",
         [](GlbWriter& w) {
             // Empty nodes are valid and the indices used elsewhere stay in range, so the number
             // of nodes is the only thing to refuse.
             w.gltf["nodes"] = json::array();
             for (int i = 0; i < 70000; ++i) w.gltf["nodes"].push_back(json::object());
         },
         nullptr, false, "70000 nodes"},
        {"absurd vertex count", [](GlbWriter& w) { w.gltf["accessors"][0]["count"] = 2000000000; }, nullptr, true,
         "elements", 0},
        {"accessor past its view", [](GlbWriter& w) { w.gltf["accessors"][0]["count"] = 21; }, nullptr, true,
         "outside its buffer", 0},
        {"view past its buffer", [](GlbWriter& w) { w.gltf["bufferViews"][0]["byteOffset"] = 1u << 30; }, nullptr, true,
         "outside its buffer", 0},
        {"index out of range",
         [](GlbWriter& w) {
             const size_t view = w.gltf["accessors"][5]["bufferView"].get<size_t>();
             // The body has 20 vertices, so valid indices end at 19.
             const uint32_t bad = 9999;
             std::memcpy(w.bin.data() + w.gltf["bufferViews"][view]["byteOffset"].get<size_t>(), &bad, 4);
         },
         nullptr, true, "index 9999 out of range", 0},
        {"not finite", SetPositionNaN, nullptr, true, "not finite", 0},
        {"a node cycle",
         [](GlbWriter& w) {
             // Node 2 is the hips, an ancestor of node 4, so a walk down the children would never
             // end. Child 5, the head box, is a proper one; only the bad link has to go.
             w.gltf["nodes"][4]["children"] = {2, 5};
         },
         nullptr, true, "bad child"},
        {"absurd joint count",
         [](GlbWriter& w) {
             // Each entry names an existing node, which leaves the count as the sole fault. The
             // body's part is kept even so.
             w.gltf["skins"][0]["joints"] = json::array();
             for (int i = 0; i < 5000; ++i) w.gltf["skins"][0]["joints"].push_back(2);
         },
         nullptr, true, "5000 joints"},
        {"clip keys out of step", [](GlbWriter& w) { w.gltf["accessors"].back()["count"] = 5; }, nullptr, true,
         "times for"},
    };
    for (const Damage& c : cases) {
        // A new capture per row, so that a line logged for an earlier row cannot satisfy this one.
        LogCapture logs;
        // Built anew each time, since the damage is done in place.
        GlbWriter w = TinyCharacterGltf();
        if (c.damage) c.damage(w);
        // The JSON edits must come before this call, which writes them out; cuts work on its
        // result.
        std::vector<uint8_t> bytes = w.Finish();
        if (c.cut) bytes = c.cut(bytes);
        const auto model = ReadGltf("/models/Damaged.glb", bytes);
        EXPECT_EQ(model != nullptr, c.loads) << c.name;
        EXPECT_TRUE(logs.Contains(c.logged)) << c.name;
        EXPECT_TRUE(logs.Contains("/models/Damaged.glb")) << c.name << ": the line names the file";
        // A wrong outcome is already reported above; this keeps a null model from being used.
        if (model && c.loads) {
            ASSERT_FALSE(model->meshes.empty()) << c.name;
            EXPECT_EQ(model->meshes[0].parts.size(), c.bodyParts) << c.name;
            TestWorld t;
            // What was cut must leave nothing that Instantiate trips over, even a mesh without
            // parts.
            EXPECT_NE(model->Instantiate(t.GetWorld()), nullptr) << c.name;
        }
    }
}

TEST(GltfReaderTest, ModelsAreResourcesAndTheirClipsResolveByName) {
    TestWorld t;
    // The process id keeps test programs running side by side out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("gltf_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Resources" / "Models");
    const auto bytes = TinyCharacter();
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // it is loaded.
    std::ofstream(dir / "Resources" / "Models" / "Tiny.glb", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    t.Device().assetsPath = dir.string();
    Resources::ClearCache();
    RegisterModelLoader();
    RegisterAnimComponents();
    const auto model = Resources::Load<Model>("Models/Tiny");
    ASSERT_TRUE(model);
    // The part before # is the model's resource path, the part after it the clip's name. Both
    // sides must give the same clip object, not just an equal one.
    EXPECT_EQ(ResolveModelClip("Models/Tiny#Bend"), model->FindClip("Bend"));
    EXPECT_EQ(ResolveModelClip("Models/Tiny#Nothing"), nullptr);
    EXPECT_TRUE(t.Logs().Contains("no clip 'Nothing'"));
    EXPECT_EQ(Resources::Load<Model>("Models/Missing"), nullptr);
    // Drops the models that came from the directory about to be deleted.
    Resources::ClearCache();
    std::filesystem::remove_all(dir);
}

TEST(GltfReaderTest, TheShippedCharactersLoadWithoutComplaint) {
    TestWorld t;
    Resources::ClearCache();
    RegisterModelLoader();
    for (const char* path : {"Models/Characters/Soldier", "Models/Characters/Hostage", "Models/Characters/Zombie",
                             "Models/Characters/Arms"}) {
        // Cleared for each path, so a complaint is blamed on the right model.
        t.Logs().Clear();
        const auto model = Resources::Load<Model>(path);
        ASSERT_TRUE(model) << path;
        // The message is evaluated only on failure, when there is a first line to show.
        EXPECT_TRUE(t.Logs().Lines().empty()) << path << ": " << t.Logs().Texts().front();
        EXPECT_FALSE(model->skins.empty()) << path;
        EXPECT_FALSE(model->clips.empty()) << path;
    }
    const auto soldier = Resources::Load<Model>("Models/Characters/Soldier");
    for (const char* clip : {"idle", "run", "aim", "shoot", "reload", "death_0"})
        EXPECT_TRUE(soldier->FindClip(clip)) << clip;
    SceneObject* o = soldier->Instantiate(t.GetWorld());
    EXPECT_NE(o->GetTransform()->FindDeep("Bip001 Head"), nullptr);
    // The renderers sit on the nodes below the root, so the search takes in the children.
    EXPECT_FALSE(o->GetComponentsInChildren<SkinnedMeshRenderer>().empty());
    Resources::ClearCache();
}

// Every shipped model is made of closed solids, drawn one-sided: each triangle must turn its front,
// as the engine's own cube does, the way its normal points, or culling would leave the lit side out.
TEST(GltfReaderTest, EveryShippedModelIsOneSidedWithItsFacesTurnedOut) {
    TestWorld t;
    Resources::ClearCache();
    RegisterModelLoader();
    // The cosine between the side a triangle's corner order gives and its stored normal: 1 when
    // they agree, -1 when they are opposed.
    const auto front = [](const MeshData& m, size_t tri) {
        const Vector3& a = m.vertices[m.indices[tri * 3]];
        const Vector3& b = m.vertices[m.indices[tri * 3 + 1]];
        const Vector3& c = m.vertices[m.indices[tri * 3 + 2]];
        const Vector3 n = Vector3::Cross(b - a, c - a);
        const float length = n.Magnitude();
        // Flat faces take their normal from their last corner.
        return length > 0 ? Vector3::Dot(n / length, m.normals[m.indices[tri * 3 + 2]]) : 0.0f;
    };
    const auto cube = MeshPrimitives::Get(PrimitiveType::Cube);
    // The cube settles which sign counts as the front, so the test need not assume a winding rule.
    const float cubeSide = front(*cube, 0) > 0 ? 1.0f : -1.0f;
    // The yardstick has to agree with itself before models are measured by it.
    for (size_t tri = 0; tri < cube->TriangleCount(); ++tri) ASSERT_GT(front(*cube, tri) * cubeSide, 0.9f);
    const std::filesystem::path root = std::filesystem::path(SORTIE_SOURCE_ASSETS) / "Resources";
    for (const char* kind : {"Characters", "Weapons", "Props"}) {
        // Counted so that an empty folder cannot pass by having nothing to check.
        int models = 0;
        for (const auto& entry : std::filesystem::directory_iterator(root / "Models" / kind)) {
            if (entry.path().extension() != ".glb") continue;
            // Resource names carry no extension: Crate.glb in Props becomes Models/Props/Crate.
            const std::string path = std::string("Models/") + kind + "/" + entry.path().stem().string();
            t.Logs().Clear();
            const auto model = Resources::Load<Model>(path);
            ASSERT_TRUE(model) << path;
            EXPECT_TRUE(t.Logs().Lines().empty()) << path;
            ++models;
            for (const ModelMesh& mesh : model->meshes)
                for (const ModelMeshPart& part : mesh.parts) {
                    EXPECT_FALSE(part.material.doubleSided) << path << " " << mesh.name;
                    // Counts triangles more than 120 degrees off. The wide margin lets smoothed
                    // normals lean, and a triangle without area gives 0 and is not counted.
                    size_t turned = 0;
                    for (size_t tri = 0; tri < part.mesh->TriangleCount(); ++tri)
                        turned += front(*part.mesh, tri) * cubeSide < -0.5f;
                    EXPECT_EQ(turned, 0u) << path << " " << mesh.name << ": triangles turned inside out";
                }
        }
        EXPECT_GT(models, 0) << kind;
    }
    Resources::ClearCache();
}

TEST(GltfReaderTest, AMeshColliderTakesAModelsMesh) {
    TestWorld t;
    Resources::ClearCache();
    RegisterPhysicsComponents();
    RegisterModelLoader();
    // The loader and the component types are registered by now, because the collider is given its
    // mesh by resource name.
    SceneObject* crate = t.Spawn(R"({ "name": "Crate", "components": [
        { "type": "MeshCollider", "mesh": "Models/Props/Crate" } ] })");
    ASSERT_NE(crate, nullptr);
    const auto* collider = crate->GetComponent<MeshCollider>();
    const auto model = Resources::Load<Model>("Models/Props/Crate");
    ASSERT_TRUE(model && model->CombinedMesh());
    // The collider's list has one entry per corner, three to a triangle, hence the comparison with
    // the index count.
    EXPECT_EQ(collider->Triangles().size(), model->CombinedMesh()->indices.size());
    EXPECT_EQ(collider->MeshResource(), "Models/Props/Crate");
    // A missing mesh leaves the component in place, without triangles, and is logged.
    SceneObject* none =
        t.Spawn(R"({ "name": "None", "components": [ { "type": "MeshCollider", "mesh": "Models/Nothing" } ] })");
    EXPECT_TRUE(none->GetComponent<MeshCollider>()->Triangles().empty());
    EXPECT_TRUE(t.Logs().Contains("no mesh 'Models/Nothing'"));
    Resources::ClearCache();
}

}  // namespace
