// The renderer's frame plan, checked on the null back end: camera order, culling by layer and
// frustum, component lists that never outlive their components, the decal cap and the scene's
// render settings.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/decal.h"
#include "platform/render/light.h"
#include "tests/platform/render/render_test_world.h"

namespace {

// Checks what the renderer would draw by reading the plan and the component lists that a null
// renderer keeps. Enabling, disabling or destroying a component changes the lists, and a world
// step then builds a plan with one pass per enabled camera, each holding the meshes that camera
// shows. Most plan tests therefore change the scene, step and read LastFrame, while list sizes can
// be read without a step. Settings go from the scene's JSON into the renderer on load. Fog, sky
// and light falloff are tested on plain values, with no world.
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
    // Created first but given the higher depth, so creation order cannot pass for depth order.
    weapon->depth = 1;
    weapon->clearFlags = CameraClearFlags::Depth;
    Camera* main = t.AddCamera("Main", {});
    Camera* off = t.AddCamera("Off", {});
    // Would sort ahead of the others if it were not skipped.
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
    // Layer 8 is bit 8: the weapon camera keeps only that bit (256), the main camera all the
    // others.
    main->cullingMask = ~(1 << kWeaponLayer);
    Camera* weapon = t.AddCamera("Weapon", {});
    weapon->depth = 1;
    weapon->cullingMask = 1 << kWeaponLayer;
    MeshRenderer* wall = t.AddMesh("Wall", PrimitiveType::Cube, {0, 0, 10}, Color::Red());
    MeshRenderer* gun = t.AddMesh("Gun", PrimitiveType::Cube, {0, 0, 1}, Color::Blue(), kWeaponLayer);
    MeshRenderer* behind = t.AddMesh("Behind", PrimitiveType::Cube, {0, 0, -10}, Color::Green());
    MeshRenderer* tooFar = t.AddMesh("Far", PrimitiveType::Cube, {0, 0, 5000}, Color::Green());
    // A sphere 1 across spans x from 10 to 11, so culling has to allow for its extent and not just
    // its centre.
    MeshRenderer* edge = t.AddMesh("Edge", PrimitiveType::Sphere, {10.5f, 0, 10}, Color::Green());  // pokes into view
    t.Step();
    // Read again after the second Step below, so the test relies on LastFrame returning the same
    // plan object, refilled each frame.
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
    // A component keeps its own record of being listed, which the dying renderer has to clear.
    // Left set, the SetEnabled and SetActive calls below could reach into a destroyed list.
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
    // The step comes before the reads, so the test leaves open whether the components are picked
    // up when the service is added or in the first frame.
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
    // The list held marks 2, 3 and 4. Pooled pushed out 2, Newer 3 and Newest 4, so Pooled is now
    // the oldest and this one retires it.
    t.GetWorld().CreateObject("Last")->AddComponent<Decal>();
    // Retired at once, not when the frame is drawn.
    EXPECT_TRUE(d->IsRetired());
    EXPECT_FALSE(d->Enabled());
    t.Step();
    ASSERT_TRUE(Handle<Decal>(d));
    EXPECT_FALSE(d->Enabled());
    // Goes back in as the newest, which pushes out Newer and keeps the size at 3.
    d->SetEnabled(true);
    EXPECT_TRUE(d->IsRenderListed());
    EXPECT_EQ(t.GetRenderer().Decals().Size(), 3u);
}

// Switching components on and off only queues the change; a read of the list takes the queue in.
// Whatever the changes between two reads, the reader sees what it would have seen had each been
// applied at once: the ordered list (decals) in the order they were last switched on, the other
// lists (meshes) with the same members. Pooled copies switch on and off, and on again, by the
// hundred in a frame; some get destroyed in between.
TEST_F(RendererPlanTest, ListChangesQueuedBetweenReadsLeaveTheListsAsIfAppliedAtOnce) {
    RenderSettings s;
    // Far above the six decals, so the cap retires none and cannot upset the expected order.
    s.maxDecals = 100;
    t.GetRenderer().SetSettings(s);
    constexpr int kCount = 6;
    std::vector<Handle<Decal>> marks;
    std::vector<Handle<MeshRenderer>> meshes;
    for (int i = 0; i < kCount; ++i) {
        SceneObject* o = t.GetWorld().CreateObject("Copy" + std::to_string(i));
        auto* d = o->AddComponent<Decal>();
        d->destroyObject = false;
        // A lifetime of 0 does not expire, so the Step at the end must leave the lists as they
        // are.
        d->lifetime = 0;
        marks.emplace_back(d);
        meshes.emplace_back(t.AddMesh("Mesh" + std::to_string(i), PrimitiveType::Cube, {}, Color::Red()));
    }
    // What the lists must read: listed decals by the time they were last switched on.
    std::vector<int> expectedDecals;
    std::vector<int> expectedMeshes;
    // New components start enabled, so both lists begin full and in creation order.
    for (int i = 0; i < kCount; ++i) expectedDecals.push_back(i), expectedMeshes.push_back(i);
    // Turns the handles back into copy numbers and compares them with the expected lists. Sizes
    // are compared too, because an entry that matches no handle would drop out of the translated
    // list unseen. Each call is also a read, so it takes in the queued changes.
    auto check = [&](int step) {
        std::vector<int> decals;
        for (auto& h : t.GetRenderer().Decals().Items())
            for (int i = 0; i < kCount; ++i)
                if (h == marks[i]) decals.push_back(i);
        EXPECT_EQ(decals, expectedDecals) << "after step " << step;
        EXPECT_EQ(t.GetRenderer().Decals().Size(), expectedDecals.size()) << "after step " << step;
        std::vector<int> shown;
        for (auto& h : t.GetRenderer().MeshRenderers().Items())
            for (int i = 0; i < kCount; ++i)
                if (h == meshes[i]) shown.push_back(i);
        // Mesh order is not promised, so both sides are sorted.
        std::sort(shown.begin(), shown.end());
        std::vector<int> want = expectedMeshes;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(shown, want) << "after step " << step;
        EXPECT_EQ(t.GetRenderer().MeshRenderers().Size(), want.size()) << "after step " << step;
        for (int i = 0; i < kCount; ++i) {
            const bool listed = std::find(expectedDecals.begin(), expectedDecals.end(), i) != expectedDecals.end();
            if (Decal* d = marks[i].Get()) {
                EXPECT_EQ(d->IsRenderListed(), listed) << "decal " << i << ", step " << step;
            }
        }
    };
    check(-1);
    uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed, so a failing step repeats on every run.
    // Unsigned overflow wraps at 32 bits, and the low 8 bits are dropped because they repeat with
    // short periods. The result lies from 0 to n - 1.
    auto next = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int step = 0; step < 400; ++step) {
        const int i = static_cast<int>(next(kCount));
        // Of the 20 values, 0 destroys, 1 to 3 only check, and 4 to 19 switch: the 8 even ones on,
        // the 8 odd ones off. Several changes can thus pile up between two reads.
        const uint32_t what = next(20);
        if (what == 0) {
            // A copy destroyed at once, switched on or not.
            if (SceneObject* o = marks[i] ? marks[i]->Owner() : nullptr) DestroyImmediate(o);
            if (MeshRenderer* m = meshes[i].Get()) DestroyImmediate(m->Owner());
            std::erase(expectedDecals, i);
            std::erase(expectedMeshes, i);
        } else if (what < 4) {
            check(step);
        } else if (Decal* d = marks[i].Get()) {
            const bool on = what % 2 == 0;
            // Decals by their object (a pooled copy's activation), meshes by their own switch.
            d->Owner()->SetActive(on);
            // Needs no null check: a copy's decal and mesh are destroyed in the same branch, so a
            // live decal means a live mesh.
            meshes[i]->SetEnabled(on);
            const bool was = std::find(expectedDecals.begin(), expectedDecals.end(), i) != expectedDecals.end();
            // Switching on what is already on keeps its place; only off and then on moves it to
            // the end. From 0, 1, 2, switching 1 off and on gives 0, 2, 1.
            if (on && !was) expectedDecals.push_back(i);
            if (!on) std::erase(expectedDecals, i);
            if (on && std::find(expectedMeshes.begin(), expectedMeshes.end(), i) == expectedMeshes.end())
                expectedMeshes.push_back(i);
            if (!on) std::erase(expectedMeshes, i);
        }
    }
    // Takes in whatever was queued since the last check. The frame stepped after it must change
    // nothing.
    check(400);
    t.Step();
    check(401);
}

TEST_F(RendererPlanTest, DecalsEndAfterTheirLifetimeFadingOut) {
    SceneObject* o = t.GetWorld().CreateObject("Mark");
    auto* d = o->AddComponent<Decal>();
    d->lifetime = 1;
    d->fadeTime = 0.5f;
    Handle<SceneObject> mark(o);
    // Alpha is full at 0.25 s and partial at 0.75 s, and the object is gone by 1.1 s, so the 0.5 s
    // fade lies within the 1 s lifetime and is not added to it.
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
    // Green is 0x66 = 102, and 102 / 255 = 0.4.
    EXPECT_NEAR(s.ambientColor.g, 0.4f, 1e-6f);

    t.LoadScene(1);
    const RenderSettings& bad = t.GetRenderer().Settings();
    // Each bad value falls back by itself: an unknown mode to Linear, text for a number to the
    // default, a negative cap to 0. The first scene's Exponential and 7 do not carry over.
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
    // Linear gives (100 - 50) / 100 = 0.5 and is held at 0 past the end. Density times distance is
    // 0.02 * 50 = 1 and 0.02 * 200 = 4, hence e^-1 and e^-4, or e^-1 and e^-16 when squared.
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
    // The argument runs from 1 at the top through 0 at the horizon to -1 at the bottom.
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
    // A range of 0 must give no light at all, which a plain division by the range would not
    // deliver.
    point.range = 0;
    EXPECT_FLOAT_EQ(point.Attenuation(1), 0);
}

}  // namespace
