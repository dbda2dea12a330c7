// Skinned characters drawn offscreen on the GL back end: the GPU skinning puts the vertices where
// the CPU reference has them, vertex colours show, culling keeps a bent character whose bones left
// its bind-pose box, and the generated soldier, drawn as one welded flat mesh, looks as his parts
// do. Without an offscreen GL context the tests are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/anim/animation_service.h"
#include "platform/anim/animator.h"
#include "platform/anim/register_anim.h"
#include "platform/content/resources.h"
#include "platform/model/gltf_reader.h"
#include "platform/render/light.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "tests/platform/model/tiny_character.h"
#include "tests/platform/render/offscreen_renderer.h"
#include "tests/platform/render/render_test_world.h"

namespace {

constexpr int kWidth = 160, kHeight = 160;

class SkinnedImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto renderer = OpenOffscreenRenderer(kWidth, kHeight);
        if (!renderer) GTEST_SKIP() << kNoOffscreenGl;
        gl_ = renderer.get();
        world_ = std::make_unique<RenderTestWorld>(std::move(renderer));
        RegisterAnimComponents();
        world_->GetWorld().AddService(std::make_unique<AnimationService>());
        camera_ = world_->AddCamera("Camera", {0, 1, -4});
        camera_->clearFlags = CameraClearFlags::SolidColor;
        camera_->backgroundColor = Color::Black();
        model_ = ReadGltf("/x/Tiny.glb", TinyCharacter({.rings = 9, .sides = 8}));
        ASSERT_TRUE(model_);
        root_ = model_->Instantiate(world_->GetWorld());
        skin_ = root_->GetTransform()->Find("Figure/Body")->Owner()->GetComponent<SkinnedMeshRenderer>();
        ASSERT_NE(skin_, nullptr);
        // Lit, so that the skinned normals count too.
        SceneObject* sun = world_->GetWorld().CreateObject("Sun");
        sun->GetTransform()->SetEulerAngles({30, 20, 0});
        sun->AddComponent<Light>();
    }
    const CapturedFrame& Draw() {
        gl_->RequestCapture();
        world_->Step();
        return gl_->LastCapture();
    }
    // The pixel under a world point.
    Color32 At(const Vector3& p) {
        const Vector3 s = camera_->WorldToScreenPoint(p);
        return gl_->LastCapture().Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    static bool Lit(Color32 c) { return c.r + c.g + c.b > 60; }

    GlRenderer* gl_ = nullptr;
    std::unique_ptr<RenderTestWorld> world_;
    Camera* camera_ = nullptr;
    std::shared_ptr<Model> model_;
    SceneObject* root_ = nullptr;
    SkinnedMeshRenderer* skin_ = nullptr;
};

TEST_F(SkinnedImageTest, TheGpuSkinsWhereTheCpuReferenceDoes) {
    Draw();
    // Bind pose: the column stands upright, red at the foot and blue at the top.
    const Color32 foot = At({0, 0.1f, -0.2f}), top = At({0, 1.9f, -0.2f});
    EXPECT_TRUE(Lit(foot) && foot.r > foot.b) << int(foot.r) << " " << int(foot.b);
    EXPECT_TRUE(Lit(top) && top.b > top.r) << int(top.r) << " " << int(top.b);
    // Bend the middle joint 90 degrees: the upper part lies sideways now.
    root_->GetTransform()->FindDeep("Bone1")->SetLocalEulerAngles({0, 0, 90});
    Draw();
    const auto moved = skin_->SkinnedVertices();
    const auto& mesh = skin_->SharedMesh()->vertices;
    int checked = 0;
    for (size_t i = 0; i < mesh.size(); ++i) {
        if (mesh[i].y < 1.9f || mesh[i].z > -0.19f) continue;  // the top ring's front vertex
        EXPECT_TRUE(Lit(At(moved[i] + Vector3{0.03f, 0, 0}))) << "skinned vertex " << i << " is drawn";
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_FALSE(Lit(At({0, 1.9f, -0.2f}))) << "nothing is left where the top stood";
}

TEST_F(SkinnedImageTest, ABentCharacterIsNotCulledWhenItsBindPoseIsOutOfView) {
    // The camera looks to the left of the figure: in the bind pose nothing is in view, but the
    // bent upper body swings into it.
    camera_->GetTransform()->SetPosition({-2.0f, 1.0f, -3});
    camera_->fieldOfView = 30;
    root_->GetTransform()->FindDeep("HeadBox")->Owner()->GetComponent<MeshRenderer>()->SetEnabled(false);
    Draw();
    int before = 0;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4) before += Lit(gl_->LastCapture().Pixel(x, y));
    root_->GetTransform()->FindDeep("Bone1")->SetLocalEulerAngles({0, 0, 90});
    Draw();
    int after = 0;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4) after += Lit(gl_->LastCapture().Pixel(x, y));
    EXPECT_EQ(before, 0);
    EXPECT_GT(after, 10);
}

TEST_F(SkinnedImageTest, ABlobShadowDarkensTheGroundUnderACharacterUnlessShadowsAreOff) {
    MeshRenderer* ground = world_->AddMesh("Ground", PrimitiveType::Plane, {0, 0, 0}, Color::White());
    ground->material.lit = false;
    camera_->GetTransform()->SetPosition({0, 4, -3});
    camera_->GetTransform()->SetEulerAngles({50, 0, 0});
    const Vector3 besideTheFoot{0.28f, 0, 0};
    RenderSettings settings;
    for (ShadowMode mode : {ShadowMode::Off, ShadowMode::Blob}) {
        settings.shadows = mode;
        gl_->SetSettings(settings);
        Draw();
        const Color32 c = At(besideTheFoot);
        if (mode == ShadowMode::Off) EXPECT_GT(c.r, 240);
        else EXPECT_LT(c.r, 200);
    }
}

// A character wholly behind a wall is left out of the camera's pass (its box from its bones), and
// the picture is the same to the byte as with it drawn; bent out past the wall's edge it is drawn.
TEST_F(SkinnedImageTest, ACharacterHiddenBehindAWallIsLeftOutAndThePictureStaysTheSame) {
    world_->AddMesh("Wall", PrimitiveType::Cube, {0, 1, -2}, Color::Gray())
        ->GetTransform()
        ->SetLocalScale({0.8f, 3, 0.2f});
    // Enough still props in view for the pass to be culled at all.
    for (int i = 0; i < 64; ++i)
        world_->AddMesh("Prop", PrimitiveType::Cube, {(i % 16) * 0.5f - 4, (i / 16) * 0.5f, 12}, Color::Green())
            ->GetTransform()
            ->SetLocalScale(Vector3::One() * 0.3f);
    struct Case {
        const char* name;
        float bend;  // of the middle joint, degrees
        int occluded;
    };
    const Case cases[] = {{"upright behind the wall", 0, 1}, {"bent out past the wall's edge", 90, 0}};
    for (const Case& c : cases) {
        root_->GetTransform()->FindDeep("Bone1")->SetLocalEulerAngles({0, 0, c.bend});
        gl_->SetOcclusionCulling(true);
        for (int i = 0; i < 31; ++i) world_->Step();  // still long enough to be batched
        const std::vector<uint8_t> culled = Draw().rgba;
        EXPECT_EQ(gl_->LastStats().occludedSkinned, c.occluded) << c.name;
        gl_->SetOcclusionCulling(false);
        const std::vector<uint8_t> all = Draw().rgba;
        EXPECT_EQ(gl_->LastStats().occludedSkinned, 0) << c.name;
        EXPECT_TRUE(culled == all) << c.name << ": the same picture";
    }
    int beside = 0;  // lit pixels of the bent body left of the wall
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth / 4; x += 2) beside += Lit(gl_->LastCapture().Pixel(x, y));
    EXPECT_GT(beside, 0);
}

TEST_F(SkinnedImageTest, TheWeldedSoldierLooksAsHisPartsDrawnOneByOne) {
    // The generated soldier, facing the camera, turned and with an arm raised: his plain-coloured
    // parts are drawn as one mesh welded around its triangles' last corners. A cut-out (which
    // discards nothing here) keeps each part a draw of its own, with its own corners, and the
    // picture must stay (but for a few pixels where a face's corners follow different bones, whose
    // light blends over the face there rather than coming from its last corner). Without shadows,
    // since parts drawn apart cast a blob each.
    root_->SetActive(false);
    const std::string file = std::string(SORTIE_SOURCE_ASSETS) + "/Resources/Models/Characters/Soldier.glb";
    const auto bytes = Resources::ReadFile(file);
    ASSERT_TRUE(bytes) << file;
    const auto soldier = ReadGltf(file, *bytes);
    ASSERT_TRUE(soldier);
    SceneObject* figure = soldier->Instantiate(world_->GetWorld());
    figure->GetTransform()->SetEulerAngles({0, 180, 0});
    figure->GetTransform()->FindDeep("Bip001 Spine1")->SetLocalEulerAngles({0, 25, 0});
    figure->GetTransform()->FindDeep("Bip001 L UpperArm")->SetLocalEulerAngles({-50, 0, 0});
    camera_->GetTransform()->SetPosition({0, 1.0f, -2.0f});
    RenderSettings settings;
    settings.shadows = ShadowMode::Off;
    gl_->SetSettings(settings);
    const std::vector<SkinnedMeshRenderer*> parts = figure->GetComponentsInChildren<SkinnedMeshRenderer>();
    ASSERT_GT(parts.size(), 1u);
    const CapturedFrame welded = Draw();
    const int weldedDraws = gl_->LastStats().drawCalls;
    for (SkinnedMeshRenderer* part : parts) part->material.alphaCutoff = 0.01f;
    const CapturedFrame& apart = Draw();
    EXPECT_GE(gl_->LastStats().drawCalls, weldedDraws + static_cast<int>(parts.size()) - 1);

    int covered = 0, differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color32 w = welded.Pixel(x, y), p = apart.Pixel(x, y);
            if (!Lit(w) && !Lit(p)) continue;
            ++covered;
            const int d = std::max({std::abs(w.r - p.r), std::abs(w.g - p.g), std::abs(w.b - p.b)});
            differing += d > 12;
        }
    EXPECT_GT(covered, kWidth * kHeight / 10);
    // A face lit or coloured as another would show on many pixels.
    EXPECT_LT(differing, covered / 50) << differing << " of " << covered << " pixels differ";
}

}  // namespace
