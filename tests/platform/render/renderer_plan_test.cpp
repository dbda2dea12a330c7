// The renderer's frame plan, checked on the null back end: camera order, culling by layer and
// frustum, component lists that never outlive their components, the decal cap and the scene's
// render settings.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/decal.h"
#include "platform/render/light.h"
#include "tests/platform/render/render_test_world.h"

namespace {

bool Shows(const CameraPass& pass, const MeshRenderer* m) {
    return std::any_of(pass.meshes.begin(), pass.meshes.end(),
                       [&](const VisibleMesh& v) { return v.renderer.Get() == m; });
}

class RendererPlanTest : public ::testing::Test {
protected:
    RenderTestWorld t;
};

TEST_F(RendererPlanTest, CamerasDrawByDepthAndDisabledOnesAreSkipped) {
    Camera* weapon = t.AddCamera("Weapon", {});
    weapon->depth = 1;
    weapon->clearFlags = CameraClearFlags::Depth;
    Camera* main = t.AddCamera("Main", {});
    Camera* off = t.AddCamera("Off", {});
    off->depth = -5;
    off->SetEnabled(false);
    t.Step();
    const FramePlan& plan = t.GetRenderer().LastFrame();
    ASSERT_EQ(plan.passes.size(), 2u);
    EXPECT_EQ(plan.passes[0].camera.Get(), main);
    EXPECT_EQ(plan.passes[1].camera.Get(), weapon);
    EXPECT_EQ(plan.passes[1].clearFlags, CameraClearFlags::Depth);

    weapon->SetEnabled(false);  // aiming switches the weapon camera off
    t.Step();
    ASSERT_EQ(t.GetRenderer().LastFrame().passes.size(), 1u);
    EXPECT_EQ(t.GetRenderer().LastFrame().passes[0].camera.Get(), main);
}

TEST_F(RendererPlanTest, CullingMaskAndFrustumDecideWhatEachCameraShows) {
    constexpr int kWeaponLayer = 8;
    Camera* main = t.AddCamera("Main", {});
    main->cullingMask = ~(1 << kWeaponLayer);
    Camera* weapon = t.AddCamera("Weapon", {});
    weapon->depth = 1;
    weapon->cullingMask = 1 << kWeaponLayer;
    MeshRenderer* wall = t.AddMesh("Wall", PrimitiveType::Cube, {0, 0, 10}, Color::Red());
    MeshRenderer* gun = t.AddMesh("Gun", PrimitiveType::Cube, {0, 0, 1}, Color::Blue(), kWeaponLayer);
    MeshRenderer* behind = t.AddMesh("Behind", PrimitiveType::Cube, {0, 0, -10}, Color::Green());
    MeshRenderer* tooFar = t.AddMesh("Far", PrimitiveType::Cube, {0, 0, 5000}, Color::Green());
    MeshRenderer* edge = t.AddMesh("Edge", PrimitiveType::Sphere, {10.5f, 0, 10}, Color::Green());  // pokes into view
    t.Step();
    const auto& passes = t.GetRenderer().LastFrame().passes;
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_TRUE(Shows(passes[0], wall));
    EXPECT_TRUE(Shows(passes[0], edge));
    EXPECT_FALSE(Shows(passes[0], gun));
    EXPECT_FALSE(Shows(passes[0], behind));
    EXPECT_FALSE(Shows(passes[0], tooFar));
    EXPECT_TRUE(Shows(passes[1], gun));
    EXPECT_FALSE(Shows(passes[1], wall));

    gun->Owner()->SetLayer(0);
    wall->SetEnabled(false);
    t.Step();
    EXPECT_TRUE(Shows(passes[0], gun));
    EXPECT_FALSE(Shows(passes[1], gun));
    EXPECT_FALSE(Shows(passes[0], wall));
}

TEST_F(RendererPlanTest, DestroyedComponentsLeaveTheListsAtOnce) {
    t.AddCamera("Main", {});
    MeshRenderer* box = t.AddMesh("Box", PrimitiveType::Cube, {0, 0, 5}, Color::Red());
    t.Step();
    EXPECT_EQ(t.GetRenderer().MeshRenderers().Size(), 1u);
    Handle<MeshRenderer> kept(box);
    DestroyImmediate(box->Owner());
    EXPECT_EQ(t.GetRenderer().MeshRenderers().Size(), 0u);
    t.Step();
    EXPECT_TRUE(t.GetRenderer().LastFrame().passes[0].meshes.empty());
    EXPECT_FALSE(kept);
}

TEST_F(RendererPlanTest, AComponentOutlivingTheRendererThatListedItIsNoLongerListed) {
    TestWorld plain;
    RegisterRenderComponents();
    auto* mark = plain.GetWorld().CreateObject("Mark")->AddComponent<Decal>();
    auto* light = plain.GetWorld().CreateObject("Lamp")->AddComponent<Light>();
    auto other = std::make_unique<NullRenderer>();
    other->Add(mark);
    other->Add(light);
    ASSERT_TRUE(mark->IsRenderListed());
    other.reset();
    EXPECT_FALSE(mark->IsRenderListed());
    EXPECT_FALSE(light->IsRenderListed());
    // Switching them off afterwards reaches no list.
    mark->SetEnabled(false);
    light->Owner()->SetActive(false);
    EXPECT_FALSE(mark->IsRenderListed());
}

TEST_F(RendererPlanTest, ComponentsEnabledBeforeTheRendererArePickedUp) {
    TestWorld plain;
    RegisterRenderComponents();
    SceneObject* o = plain.GetWorld().CreateObject("Early");
    o->AddComponent<Camera>();
    o->AddComponent<MeshRenderer>();
    auto* r = static_cast<Renderer*>(plain.GetWorld().AddService(std::make_unique<NullRenderer>()));
    plain.Step();
    EXPECT_EQ(r->Cameras().Size(), 1u);
    EXPECT_EQ(r->MeshRenderers().Size(), 1u);
}

TEST_F(RendererPlanTest, TheDecalCapRetiresTheOldestMarks) {
    RenderSettings s;
    s.maxDecals = 3;
    t.GetRenderer().SetSettings(s);
    std::vector<Handle<SceneObject>> marks;
    for (int i = 0; i < 5; ++i) {
        SceneObject* o = t.GetWorld().CreateObject("Mark" + std::to_string(i));
        o->AddComponent<Decal>();
        marks.emplace_back(o);
    }
    EXPECT_EQ(t.GetRenderer().Decals().Size(), 3u);
    t.Step();  // retired marks with destroyObject are destroyed at the end of the frame
    EXPECT_FALSE(marks[0]);
    EXPECT_FALSE(marks[1]);
    EXPECT_TRUE(marks[2]);
    EXPECT_TRUE(marks[4]);

    // A pooled mark only switches itself off, and comes back when enabled again.
    SceneObject* pooled = t.GetWorld().CreateObject("Pooled");
    auto* d = pooled->AddComponent<Decal>();
    d->destroyObject = false;
    t.GetWorld().CreateObject("Newer")->AddComponent<Decal>();
    t.GetWorld().CreateObject("Newest")->AddComponent<Decal>();
    t.GetWorld().CreateObject("Last")->AddComponent<Decal>();
    t.Step();
    ASSERT_TRUE(Handle<Decal>(d));
    EXPECT_FALSE(d->Enabled());
    d->SetEnabled(true);
    EXPECT_TRUE(d->IsRenderListed());
    EXPECT_EQ(t.GetRenderer().Decals().Size(), 3u);
}

TEST_F(RendererPlanTest, DecalsEndAfterTheirLifetimeFadingOut) {
    SceneObject* o = t.GetWorld().CreateObject("Mark");
    auto* d = o->AddComponent<Decal>();
    d->lifetime = 1;
    d->fadeTime = 0.5f;
    Handle<SceneObject> mark(o);
    t.StepSeconds(0.25f, 0.05f);
    EXPECT_FLOAT_EQ(d->Alpha(), 1);
    t.StepSeconds(0.5f, 0.05f);
    EXPECT_GT(d->Alpha(), 0);
    EXPECT_LT(d->Alpha(), 1);
    t.StepSeconds(0.35f, 0.05f);
    EXPECT_FALSE(mark);
}

TEST_F(RendererPlanTest, SceneRenderSettingsAreReadWhenTheSceneLoads) {
    t.UseScenes({{"Level", R"({"settings": {"render": {
        "ambientColor": "#336699", "fog": {"mode": "Exponential", "density": 0.1, "color": [1, 0, 0]},
        "sky": {"top": "#0000FF"}, "maxDecals": 7}}, "objects": []})"},
                 {"Bad", R"({"settings": {"render": {"fog": {"mode": "Sideways", "start": "near"}, "maxDecals": -2}},
                   "objects": []})"}});
    t.LoadScene(0);
    const RenderSettings& s = t.GetRenderer().Settings();
    EXPECT_TRUE(s.fog.enabled);
    EXPECT_EQ(s.fog.mode, FogMode::Exponential);
    EXPECT_EQ(s.fog.color, Color::Red());
    EXPECT_EQ(s.maxDecals, 7);
    EXPECT_EQ(s.sky.top, Color::Blue());
    EXPECT_NEAR(s.ambientColor.g, 0.4f, 1e-6f);

    t.LoadScene(1);
    const RenderSettings& bad = t.GetRenderer().Settings();
    EXPECT_EQ(bad.fog.mode, FogMode::Linear);
    EXPECT_EQ(bad.fog.start, FogSettings{}.start);
    EXPECT_EQ(bad.maxDecals, 0);
    EXPECT_TRUE(t.Logs().Contains("settings.render.fog.mode"));
    EXPECT_TRUE(t.Logs().Contains("settings.render.fog.start"));
    EXPECT_TRUE(t.Logs().Contains("maxDecals"));
}

TEST(FogAndSky, VisibilityFallsWithDistanceInEveryMode) {
    struct Case {
        FogMode mode;
        float near, mid, far;  // expected visibility at 0, 50 and 200 m
    };
    const Case cases[] = {{FogMode::Linear, 1, 0.5f, 0},
                          {FogMode::Exponential, 1, std::exp(-1.0f), std::exp(-4.0f)},
                          {FogMode::ExponentialSquared, 1, std::exp(-1.0f), std::exp(-16.0f)}};
    for (const Case& c : cases) {
        FogSettings fog;
        fog.enabled = true;
        fog.mode = c.mode;
        fog.start = 0;
        fog.end = 100;
        fog.density = 0.02f;
        EXPECT_NEAR(fog.Visibility(0), c.near, 1e-5f);
        EXPECT_NEAR(fog.Visibility(50), c.mid, 1e-5f);
        EXPECT_NEAR(fog.Visibility(200), c.far, 1e-5f);
    }
    FogSettings off;
    EXPECT_EQ(off.Visibility(1e6f), 1);
    SkySettings sky;
    EXPECT_EQ(sky.Sample(1), sky.top);
    EXPECT_EQ(sky.Sample(0), sky.horizon);
    EXPECT_EQ(sky.Sample(-1), sky.bottom);
}

TEST(LightFalloff, PointLightsFadeToNothingAtTheirRange) {
    Light point;
    point.type = LightType::Point;
    point.range = 10;
    EXPECT_FLOAT_EQ(point.Attenuation(0), 1);
    EXPECT_GT(point.Attenuation(5), 0);
    EXPECT_LT(point.Attenuation(5), 1);
    EXPECT_FLOAT_EQ(point.Attenuation(10), 0);
    EXPECT_FLOAT_EQ(point.Attenuation(50), 0);
    point.range = 0;
    EXPECT_FLOAT_EQ(point.Attenuation(1), 0);
}

}  // namespace
