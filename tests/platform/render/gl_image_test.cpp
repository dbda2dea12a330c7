// Image tests of the GL back end, drawn offscreen (SDL's offscreen driver on Mesa). They check
// properties of pixels (colour dominance, brightness order), never exact images. Without an
// offscreen GL context they are skipped with a message.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "platform/render/decal.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "tests/platform/render/offscreen_renderer.h"
#include "tests/platform/render/render_test_world.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr int kWeaponLayer = 8;

class GlImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto renderer = OpenOffscreenRenderer(kWidth, kHeight);
        if (!renderer) GTEST_SKIP() << kNoOffscreenGl;
        gl_ = renderer.get();
        world_ = std::make_unique<RenderTestWorld>(std::move(renderer));
        main_ = world_->AddCamera("Main", {0, 0, -5});
        main_->Owner()->SetTag("MainCamera");
        main_->cullingMask = ~(1 << kWeaponLayer);
    }

    RenderTestWorld& W() { return *world_; }

    // Draws one frame and returns it.
    const CapturedFrame& Draw() {
        gl_->RequestCapture();
        W().Step();
        return gl_->LastCapture();
    }
    Color32 Centre() { return Draw().Pixel(kWidth / 2, kHeight / 2); }
    Color32 At(const Vector3& world) {
        const Vector3 s = main_->WorldToScreenPoint(world);
        return gl_->LastCapture().Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    static bool Reddish(Color32 c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; }
    static bool Greenish(Color32 c) { return c.g > 120 && c.g > 2 * c.r && c.g > 2 * c.b; }
    static bool Bluish(Color32 c) { return c.b > 120 && c.b > 2 * c.r && c.b > 2 * c.g; }
    static int Brightness(Color32 c) { return c.r + c.g + c.b; }

    void AddSun() {
        SceneObject* sun = W().GetWorld().CreateObject("Sun");
        sun->GetTransform()->SetEulerAngles({30, 20, 0});
        sun->AddComponent<Light>();
    }

    // One still green particle, 0.8 m wide, where `owner` stands.
    static void AddGreenSpark(SceneObject& owner) {
        auto* sparks = owner.AddComponent<ParticleSystem>();
        sparks->Stop(true);
        sparks->startSpeed = 0;
        sparks->shapeRadius = 0;
        sparks->startSize = 0.8f;
        sparks->startColor = Color::Green();
        sparks->Emit(1);
    }

    GlRenderer* gl_ = nullptr;
    std::unique_ptr<RenderTestWorld> world_;
    Camera* main_ = nullptr;
};

TEST_F(GlImageTest, ALitRedCubeCoversTheCentreOverTheSky) {
    AddSun();
    W().AddMesh("Cube", PrimitiveType::Cube, {0, 0, 0}, Color::Red());
    const CapturedFrame& frame = Draw();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    EXPECT_TRUE(Reddish(frame.Pixel(kWidth / 2, kHeight / 2)));
    // The corners show the sky gradient: brighter blue above than below.
    const Color32 top = frame.Pixel(2, kHeight - 3), bottom = frame.Pixel(2, 2);
    EXPECT_FALSE(Reddish(top));
    EXPECT_GT(top.b, top.r);
    EXPECT_NE(Brightness(top), Brightness(bottom));
}

TEST_F(GlImageTest, TheSunsShadowMapDarkensTheGroundUnderABoxAndNothingElse) {
    SceneObject* sun = W().GetWorld().CreateObject("Sun");
    sun->GetTransform()->SetEulerAngles({80, 0, 0});  // nearly straight down
    sun->AddComponent<Light>();
    W().AddMesh("Ground", PrimitiveType::Plane, {0, -1, 2}, Color::White());
    W().AddMesh("Box", PrimitiveType::Cube, {0, 0.5f, 2}, Color::Red());
    RenderSettings s;
    int shaded[2] = {}, open[2] = {};
    for (const ShadowMode mode : {ShadowMode::Off, ShadowMode::Map}) {
        s.shadows = mode;
        W().GetRenderer().SetSettings(s);
        Draw();
        const int i = mode == ShadowMode::Map;
        shaded[i] = Brightness(At({0, -1, 2.2f}));
        open[i] = Brightness(At({3, -1, 2}));
    }
    EXPECT_LT(shaded[1], shaded[0] - 150) << "the ground under the box is in its shadow";
    EXPECT_NEAR(open[1], open[0], 12) << "open ground keeps its light (no self-shadowing)";
    EXPECT_GT(shaded[1], 30) << "ambient light remains in the shadow";
}

// Only what reaches into the sun's box round the first 40 m of the view is drawn into the map: a
// crate 90 m ahead is seen by the camera but casts nothing there, while a crate that moves
// every frame (drawn instanced, not batched) still casts.
TEST_F(GlImageTest, OnlyCastersInTheShadowBoxAreDrawnIntoTheMap) {
    SceneObject* sun = W().GetWorld().CreateObject("Sun");
    sun->GetTransform()->SetEulerAngles({80, 0, 0});
    sun->AddComponent<Light>();
    W().AddMesh("Ground", PrimitiveType::Plane, {0, -1, 2}, Color::White());
    RenderSettings s;
    s.shadows = ShadowMode::Map;
    W().GetRenderer().SetSettings(s);
    struct Case {
        const char* name;
        Vector3 position;
        bool moving;
        int casters;  // with the ground
    };
    const Case cases[] = {
        {"near", {0, 0.5f, 2}, false, 2},
        {"near and moving", {0, 0.5f, 2}, true, 2},
        {"far ahead", {0, 0.5f, 90}, false, 1},
        {"far to the side", {-45, 0.5f, 80}, false, 1},
        {"far and moving", {0, 0.5f, 90}, true, 1},
    };
    for (const Case& c : cases) {
        MeshRenderer* box = W().AddMesh(c.name, PrimitiveType::Cube, c.position, Color::Red());
        for (int frame = 0; frame < 3; ++frame) {
            if (c.moving) box->GetTransform()->SetPosition(c.position + Vector3{0.01f * frame, 0, 0});
            Draw();
        }
        EXPECT_EQ(gl_->LastStats().meshInstances, 2) << c.name << ": the camera sees it";
        EXPECT_EQ(gl_->LastStats().shadowCasters, c.casters) << c.name;
        const bool shaded = Brightness(At({0, -1, 2.2f})) < Brightness(At({3, -1, 2})) - 150;
        EXPECT_EQ(shaded, c.casters == 2) << c.name << ": its shadow on the ground";
        W().GetWorld().Destroy(box->Owner());
        W().Step();
    }
}

// Props behind a wall are left out of the frame once they keep still (batched), and the picture
// is the same to the byte as with every prop drawn; props beside the wall are drawn.
TEST_F(GlImageTest, MeshesHiddenBehindAWallAreLeftOutAndThePictureStaysTheSame) {
    AddSun();
    W().AddMesh("Wall", PrimitiveType::Cube, {0, 0, 2}, Color::Gray())->GetTransform()->SetLocalScale({6, 3, 0.5f});
    const PrimitiveType kinds[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                   PrimitiveType::Capsule};
    int hidden = 0;
    for (int z = 0; z < 5; ++z)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x, ++hidden)
                W().AddMesh("Behind", kinds[hidden % 4], {x - 2.0f, y * 0.6f - 0.9f, 6.0f + z * 3},
                            Color{0.2f * x, 0.25f * y, 1 - 0.2f * z, 1})
                    ->GetTransform()
                    ->SetLocalScale(Vector3::One() * 0.5f);
    for (int i = 0; i < 6; ++i)
        W().AddMesh("Beside", kinds[i % 4], {i < 3 ? -9.0f - i : 9.0f + i - 3, 0, 8.0f + i % 3}, Color::Green());
    for (int i = 0; i < 31; ++i) W().Step();  // still long enough to be batched
    const std::vector<uint8_t> culled = Draw().rgba;
    EXPECT_EQ(gl_->LastStats().occludedMeshes, hidden);
    EXPECT_EQ(gl_->LastStats().meshInstances, 1 + 6);

    gl_->SetOcclusionCulling(false);
    const std::vector<uint8_t> all = Draw().rgba;
    EXPECT_EQ(gl_->LastStats().occludedMeshes, 0);
    EXPECT_EQ(gl_->LastStats().meshInstances, 1 + 6 + hidden);
    EXPECT_TRUE(culled == all) << "the same picture";
    EXPECT_TRUE(Greenish(At({-9, 0, 8}))) << "the props beside the wall are drawn";
}

// The picture of the occluders is kept while the camera and the still meshes stay the same; a
// camera that turns or a wall that moves away shows what was behind it, as without culling.
TEST_F(GlImageTest, PropsBehindAWallShowWhenTheCameraOrTheWallMoves) {
    AddSun();
    MeshRenderer* wall = W().AddMesh("Wall", PrimitiveType::Cube, {0, 0, 2}, Color::Gray());
    wall->GetTransform()->SetLocalScale({6, 3, 0.5f});
    for (int i = 0; i < 70; ++i)
        W().AddMesh("Behind", PrimitiveType::Cube, {(i % 10) * 0.4f - 1.8f, (i / 10) * 0.3f - 0.9f, 8},
                    Color{0.1f * (i % 10), 0.1f * (i / 10), 1, 1})
            ->GetTransform()
            ->SetLocalScale(Vector3::One() * 0.3f);
    for (int i = 0; i < 31; ++i) W().Step();  // still long enough to be batched
    struct Step {
        const char* name;
        Vector3 eye, eyeAngles, wallAt;
        bool allHidden;
    };
    const Step steps[] = {
        {"behind the wall", {0, 0, -5}, {0, 0, 0}, {0, 0, 2}, true},
        {"the same again", {0, 0, -5}, {0, 0, 0}, {0, 0, 2}, true},
        {"the camera beside the wall", {9, 0, -5}, {0, -35, 0}, {0, 0, 2}, false},
        {"the camera back", {0, 0, -5}, {0, 0, 0}, {0, 0, 2}, true},
        {"the wall moved aside", {0, 0, -5}, {0, 0, 0}, {12, 0, 2}, false},
    };
    for (const Step& s : steps) {
        main_->GetTransform()->SetPosition(s.eye);
        main_->GetTransform()->SetEulerAngles(s.eyeAngles);
        wall->GetTransform()->SetPosition(s.wallAt);
        gl_->SetOcclusionCulling(true);
        const std::vector<uint8_t> culled = Draw().rgba;
        EXPECT_EQ(gl_->LastStats().occludedMeshes == 70, s.allHidden) << s.name;
        gl_->SetOcclusionCulling(false);
        EXPECT_TRUE(Draw().rgba == culled) << s.name << ": the same picture as without culling";
    }
}

// Without the sun's map the sky is drawn before the meshes, under the map (here with no sun to
// cast it) after them: it stays at the far plane, so the pictures are the same to the byte.
TEST_F(GlImageTest, TheSkyDrawnBeforeOrAfterTheMeshesLeavesTheSamePicture) {
    MeshRenderer* ground = W().AddMesh("Ground", PrimitiveType::Plane, {0, -1.5f, 5}, Color{0.4f, 0.4f, 0.35f, 1});
    ground->GetTransform()->SetLocalScale({4, 1, 4});
    W().AddMesh("Crate", PrimitiveType::Cube, {-1, -1, 3}, Color::Red());
    W().AddMesh("Ball", PrimitiveType::Sphere, {1.5f, 0, 8}, Color::Blue())->material.lit = false;
    W().AddMesh("Glass", PrimitiveType::Cube, {0, 0, 2}, Color{0.2f, 1, 0.2f, 0.4f})->material.transparent = true;
    W().AddMesh("Gun", PrimitiveType::Cube, {0.4f, -0.3f, -4}, Color::Gray(), kWeaponLayer)
        ->GetTransform()
        ->SetLocalScale(Vector3::One() * 0.2f);
    Camera* weapon = W().AddCamera("Weapon", {0, 0, -5});
    weapon->depth = 1;
    weapon->clearFlags = CameraClearFlags::Depth;
    weapon->cullingMask = 1 << kWeaponLayer;
    RenderSettings s;
    s.fog.enabled = true;
    s.fog.start = 2;
    s.fog.end = 40;
    std::vector<uint8_t> seen[2];
    for (const ShadowMode mode : {ShadowMode::Off, ShadowMode::Map}) {
        s.shadows = mode;
        W().GetRenderer().SetSettings(s);
        seen[mode == ShadowMode::Map] = Draw().rgba;
    }
    EXPECT_TRUE(Bluish(At({1.5f, 0, 7.5f}))) << "the ball is drawn over the sky";
    EXPECT_TRUE(seen[0] == seen[1]);
}

// Surfaces wholly outside the map's box are drawn without sampling it; they keep the sun's light
// exactly as the map would give it (everything outside the map is in the sun), still or moving.
TEST_F(GlImageTest, SurfacesOutsideTheMapsBoxKeepTheSunsLight) {
    AddSun();
    MeshRenderer* still = W().AddMesh("Still", PrimitiveType::Cube, {-6, 0, 90}, Color::Red());
    MeshRenderer* moving = W().AddMesh("Moving", PrimitiveType::Cube, {6, 0, 90}, Color::Green());
    W().AddMesh("Near", PrimitiveType::Cube, {0, -1.5f, 3}, Color::Blue());
    for (MeshRenderer* m : {still, moving}) m->GetTransform()->SetLocalScale({8, 8, 8});
    RenderSettings s;
    Color32 seen[2][3] = {};
    for (const ShadowMode mode : {ShadowMode::Off, ShadowMode::Map}) {
        s.shadows = mode;
        W().GetRenderer().SetSettings(s);
        for (int frame = 0; frame < 3; ++frame) {
            moving->GetTransform()->SetPosition({6 + 0.01f * frame, 0, 90});
            Draw();
        }
        const int i = mode == ShadowMode::Map;
        seen[i][0] = At({-6, 0, 86});
        seen[i][1] = At({6, 0, 86});
        seen[i][2] = At({0, -1.5f, 2.5f});
    }
    EXPECT_TRUE(Reddish(seen[1][0]) && Greenish(seen[1][1]) && Bluish(seen[1][2]));
    const char* names[] = {"still, far", "moving, far", "near, in the box"};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(Brightness(seen[1][k]), Brightness(seen[0][k]), 6) << names[k];
}

TEST_F(GlImageTest, FogGreysDistantSurfaces) {
    W().AddMesh("Near", PrimitiveType::Cube, {-1.5f, 0, 0}, Color::White())->material.lit = false;
    MeshRenderer* far = W().AddMesh("Far", PrimitiveType::Cube, {12, 0, 60}, Color::White());
    far->material.lit = false;
    far->GetTransform()->SetLocalScale({10, 10, 10});
    RenderSettings s;
    s.fog.enabled = true;
    s.fog.start = 0;
    s.fog.end = 100;
    s.fog.color = Color{0.2f, 0.2f, 0.2f, 1};
    W().GetRenderer().SetSettings(s);
    Draw();
    const Color32 nearPx = At({-1.5f, 0, -0.5f}), farPx = At({12, 0, 55});
    EXPECT_GT(Brightness(nearPx), Brightness(farPx) + 150);
    EXPECT_GT(Brightness(farPx), 3 * 51);  // not all fog: about 40 % of white is left at 55 m
    EXPECT_NEAR(farPx.r, farPx.b, 2);      // greyed, not tinted

    s.fog.enabled = false;
    W().GetRenderer().SetSettings(s);
    Draw();
    EXPECT_GT(Brightness(At({12, 0, 55})), 3 * 240);
}

TEST_F(GlImageTest, TheWeaponCameraDrawsOverTheMainOne) {
    MeshRenderer* wall = W().AddMesh("Wall", PrimitiveType::Cube, {0, 0, 10}, Color::Blue());
    wall->GetTransform()->SetLocalScale({40, 40, 1});
    wall->material.lit = false;
    // Behind the wall in the world, but on the weapon layer.
    W().AddMesh("Gun", PrimitiveType::Cube, {0, 0, 20}, Color::Green(), kWeaponLayer)->material.lit = false;
    Camera* weapon = W().AddCamera("Weapon", {0, 0, -5});
    weapon->depth = 1;
    weapon->clearFlags = CameraClearFlags::Depth;
    weapon->cullingMask = 1 << kWeaponLayer;
    weapon->fieldOfView = 10;  // the gun fills the middle
    EXPECT_TRUE(Greenish(Centre()));
    EXPECT_FALSE(Greenish(Draw().Pixel(3, 3)));  // the main camera's picture stays around it

    weapon->SetEnabled(false);
    EXPECT_TRUE(Bluish(Centre()));
}

// The weapon camera clears the depth only under what it draws: its meshes, one reaching behind
// the eye as the arms do, and its effects show whole over a wall nearer the main camera.
TEST_F(GlImageTest, TheWeaponCamerasMeshesAndEffectsShowWholeOverANearerWall) {
    MeshRenderer* wall = W().AddMesh("Wall", PrimitiveType::Cube, {0, 0, -4.6f}, Color::Blue());
    wall->GetTransform()->SetLocalScale({40, 40, 0.02f});
    wall->material.lit = false;
    W().AddMesh("Gun", PrimitiveType::Cube, {1.5f, -0.5f, 5}, Color::Green(), kWeaponLayer)->material.lit = false;
    MeshRenderer* sleeve =
        W().AddMesh("Sleeve", PrimitiveType::Cube, {0.3f, -0.3f, -4.6f}, Color::Green(), kWeaponLayer);
    sleeve->GetTransform()->SetLocalScale({0.3f, 0.3f, 1.2f});
    sleeve->material.lit = false;
    SceneObject* flash = W().GetWorld().CreateObject("Flash");
    flash->SetLayer(kWeaponLayer);
    flash->GetTransform()->SetPosition({-1.5f, 0.5f, 5});
    AddGreenSpark(*flash);
    Camera* weapon = W().AddCamera("Weapon", {0, 0, -5});
    weapon->depth = 1;
    weapon->clearFlags = CameraClearFlags::Depth;
    weapon->cullingMask = 1 << kWeaponLayer;
    main_->cullingMask = ~(1 << kWeaponLayer);
    Draw();
    // The gun's front face near its corners, the middle of the spark, the sleeve's top 0.5 m
    // away, and the wall between.
    for (const Vector3& p : {Vector3{1.1f, -0.1f, 4.5f}, Vector3{1.9f, -0.9f, 4.5f}, Vector3{1.1f, -0.9f, 4.5f},
                             Vector3{1.9f, -0.1f, 4.5f}, Vector3{-1.5f, 0.5f, 5}, Vector3{0.3f, -0.15f, -4.5f}})
        EXPECT_TRUE(Greenish(At(p))) << p.x << ", " << p.y;
    EXPECT_TRUE(Bluish(At({0, -2, 5})));
}

TEST_F(GlImageTest, TheCullingMaskHidesALayer) {
    MeshRenderer* cube = W().AddMesh("Cube", PrimitiveType::Cube, {0, 0, 0}, Color::Red(), 5);
    cube->material.lit = false;
    EXPECT_TRUE(Reddish(Centre()));
    main_->cullingMask &= ~(1 << 5);
    EXPECT_FALSE(Reddish(Centre()));
}

TEST_F(GlImageTest, TexturesAreNotFlippedOrMirrored) {
    auto image = std::make_shared<Image>();
    image->width = image->height = 2;
    // Rows top to bottom: red, green / blue, white.
    image->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    MeshRenderer* quad = W().AddMesh("Quad", PrimitiveType::Quad, {0, 0, 0}, Color::White());
    quad->material.lit = false;
    quad->SetTexture(image);
    quad->GetTransform()->SetLocalScale({4, 4, 1});
    Draw();
    EXPECT_TRUE(Reddish(At({-1, 1, 0})));
    EXPECT_TRUE(Greenish(At({1, 1, 0})));
    EXPECT_TRUE(Bluish(At({-1, -1, 0})));
    EXPECT_GT(Brightness(At({1, -1, 0})), 3 * 200);
}

// A 4 x 1 image: the left half red, the right half blue (alpha `rightAlpha`); two texels per
// half keep the filtered colours clear of the seams.
std::shared_ptr<Image> RedBlue(uint8_t rightAlpha = 255) {
    auto image = std::make_shared<Image>();
    image->width = 4;
    image->height = 1;
    image->rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, rightAlpha, 0, 0, 255, rightAlpha};
    return image;
}

TEST_F(GlImageTest, TilingOffsetCutOutAndWorldMappingPlaceTheTexture) {
    struct Case {
        const char* name;
        Vector2 tiling, offset;
        bool worldMapping;
        Vector3 scale;
        // Expected colour at x = -1.75, -1.25, ..., 1.75 on the face (true: red, false: blue).
        std::array<bool, 8> red;
    };
    const Case cases[] = {
        {"plain", {1, 1}, {0, 0}, false, {4, 2, 1}, {true, true, true, true, false, false, false, false}},
        {"tiled twice", {2, 1}, {0, 0}, false, {4, 2, 1}, {true, true, false, false, true, true, false, false}},
        {"offset by half", {1, 1}, {0.5f, 0}, false, {4, 2, 1}, {false, false, false, false, true, true, true, true}},
        // World mapping: one repeat per metre whatever the scale, from world x = 0.
        {"world-mapped", {1, 1}, {0, 0}, true, {4, 2, 1}, {true, false, true, false, true, false, true, false}},
        {"world-mapped, half a repeat per metre",
         {0.5f, 1},
         {0, 0},
         true,
         {4, 2, 1},
         {true, true, false, false, true, true, false, false}},
    };
    MeshRenderer* box = W().AddMesh("Block", PrimitiveType::Cube, {0, 0, 0}, Color::White());
    box->material.lit = false;
    box->SetTexture(RedBlue());
    for (const Case& c : cases) {
        box->GetTransform()->SetLocalScale(c.scale);
        box->material.tiling = c.tiling;
        box->material.offset = c.offset;
        box->material.worldMapping = c.worldMapping;
        Draw();
        for (int i = 0; i < 8; ++i) {
            const Color32 px = At({-1.75f + 0.5f * static_cast<float>(i), 0, -0.5f});
            EXPECT_TRUE(c.red[static_cast<size_t>(i)] ? Reddish(px) : Bluish(px)) << c.name << " at " << i;
        }
    }
    // Cut-out: the see-through half is not drawn at all (the green wall shows), the rest is opaque.
    MeshRenderer* wall = W().AddMesh("Wall", PrimitiveType::Cube, {0, 0, 5}, Color::Green());
    wall->GetTransform()->SetLocalScale({40, 40, 1});
    wall->material.lit = false;
    box->SetTexture(RedBlue(40));
    box->material = Material{};
    box->material.lit = false;
    box->material.alphaCutoff = 0.5f;
    box->GetTransform()->SetLocalScale({4, 2, 1});
    Draw();
    EXPECT_TRUE(Reddish(At({-1, 0, -0.5f})));
    EXPECT_TRUE(Greenish(At({1, 0, -0.5f})));
}

TEST_F(GlImageTest, TransparentMaterialsBlendWithWhatIsBehind) {
    MeshRenderer* wall = W().AddMesh("Wall", PrimitiveType::Cube, {0, 0, 5}, Color::Blue());
    wall->GetTransform()->SetLocalScale({40, 40, 1});
    wall->material.lit = false;
    MeshRenderer* glass = W().AddMesh("Glass", PrimitiveType::Quad, {0, 0, 0}, Color{1, 0, 0, 0.5f});
    glass->material.lit = false;
    glass->material.transparent = true;
    const Color32 c = Centre();
    EXPECT_GT(c.r, 90);
    EXPECT_GT(c.b, 90);
}

TEST_F(GlImageTest, LinesParticlesAndDecalsAreDrawn) {
    main_->clearFlags = CameraClearFlags::SolidColor;
    main_->backgroundColor = Color::Black();
    auto* line = W().GetWorld().CreateObject("Tracer")->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.3f;
    line->SetPositions({{-3, 1, 0}, {3, 1, 0}});
    AddGreenSpark(*W().GetWorld().CreateObject("Sparks"));
    SceneObject* mark = W().GetWorld().CreateObject("Mark");
    mark->GetTransform()->SetPosition({0, -1, 0});
    mark->GetTransform()->SetEulerAngles({-90, 0, 0});  // up turned towards the camera
    auto* decal = mark->AddComponent<Decal>();
    decal->color = Color::Red();
    decal->size = {0.8f, 0.8f};
    Draw();
    EXPECT_GT(Brightness(At({2, 1, 0})), 3 * 200);
    EXPECT_TRUE(Greenish(At({0, 0, 0})));
    EXPECT_TRUE(Reddish(At({0, -1, 0})));
    EXPECT_EQ(Brightness(At({2, -1.5f, 0})), 0);
}

class QuadSource : public UiDrawSource {
public:
    void BuildUiDrawList(UiDrawList& out, int width, int height) override {
        const float x0 = width * 0.4f, x1 = width * 0.6f, y0 = height * 0.4f, y1 = height * 0.6f;
        out.vertices = {{x0, y0, 0, 0, 255, 0, 0, 255},
                        {x1, y0, 1, 0, 255, 0, 0, 255},
                        {x1, y1, 1, 1, 255, 0, 0, 255},
                        {x0, y1, 0, 1, 255, 0, 0, 255}};
        out.indices = {0, 1, 2, 0, 2, 3};
        out.commands.push_back({nullptr, 0, 0, 6, false, 0, 0, 0, 0});
        // A second copy clipped away entirely.
        out.commands.push_back({nullptr, 0, 0, 6, true, 0, 0, 1, 1});
        // Broken commands are skipped or cut, not read past the list: a range beyond the
        // indices, one running over their end, and an image shorter than its size says.
        auto truncated = std::make_shared<Image>();
        truncated->width = truncated->height = 64;
        truncated->rgba.resize(16);
        out.commands.push_back({nullptr, 0, 600, 6, false, 0, 0, 0, 0});
        out.commands.push_back({truncated, 1, 0, 600, true, 0, 0, 1, 1});
        sizes = {width, height};
    }
    std::pair<int, int> sizes;
};

TEST_F(GlImageTest, TheUiListIsDrawnOverTheCamerasAndFrameSavesAsPng) {
    W().AddMesh("Cube", PrimitiveType::Cube, {0, 0, 0}, Color::Blue())->material.lit = false;
    QuadSource ui;
    W().GetRenderer().SetUiDrawSource(&ui);
    EXPECT_TRUE(Reddish(Centre()));
    EXPECT_EQ(ui.sizes, std::make_pair(kWidth, kHeight));
    W().GetRenderer().SetUiDrawSource(nullptr);

    const std::string path = (std::filesystem::temp_directory_path() / "sortie_render_frame.png").string();
    ASSERT_TRUE(gl_->SaveFramePng(path));
    auto bytes = Resources::ReadFile(path);
    ASSERT_TRUE(bytes);
    auto decoded = Image::Decode("frame", *bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, kWidth);
    EXPECT_EQ(decoded->height, kHeight);
    std::remove(path.c_str());
}

}  // namespace
