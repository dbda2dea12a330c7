// BM_RenderLevel720p: one 1280 x 720 frame of a level-sized scene drawn offscreen on the
// software renderer: 2,000 primitive objects, one directional light, linear fog, 200
// particles, the main camera and the weapon camera over it (with a three-part gun), including
// the frame's planning, the GPU work (glFinish) and the present. BM_RenderLevel720pShadowMap
// draws it with the sun's shadow map; BM_SkinnedCharacters8 adds eight animated soldiers to it,
// and BM_RenderLevelHud720p the in-level HUD over them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include <epoxy/gl.h>

#include "bench/support/busy_hud.h"
#include "foundation/event_management.h"
#include "foundation/register_foundation.h"
#include "platform/anim/animation_service.h"
#include "platform/anim/animator.h"
#include "platform/anim/register_anim.h"
#include "platform/content/resources.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"
#include "platform/math/random.h"
#include "platform/model/gltf_reader.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/register_render.h"
#include "screens/hud/img_game_window.h"

namespace {

// The software renderer's thread count is fixed so that figures mean the same on an 8-core
// machine; it is read when the GL context is made.
void FixSoftwareRendererThreads() { setenv("LP_NUM_THREADS", "8", 1); }

constexpr int kObjects = 2000;
constexpr int kParticles = 200;
constexpr int kWeaponLayer = 8;

void BuildLevel(World& world) {
    Random::InitState(12345);
    // A level's mix: mostly boxes (walls, crates, steps), then barrels and pillars, a few round props.
    const PrimitiveType kinds[] = {PrimitiveType::Cube,     PrimitiveType::Cube,     PrimitiveType::Cube,
                                   PrimitiveType::Cube,     PrimitiveType::Cube,     PrimitiveType::Cube,
                                   PrimitiveType::Cylinder, PrimitiveType::Cylinder, PrimitiveType::Sphere,
                                   PrimitiveType::Capsule};
    SceneObject* ground = world.CreateObject("Ground");
    ground->GetTransform()->SetLocalScale({20, 1, 20});
    auto* floor = ground->AddComponent<MeshRenderer>();
    floor->SetMesh(PrimitiveType::Plane);
    floor->SetColor({0.45f, 0.42f, 0.38f, 1});
    // A 50 x 40 grid of crates, pillars, barrels and props in front of the camera.
    for (int i = 0; i < kObjects - 1; ++i) {
        SceneObject* o = world.CreateObject("Prop");
        const float x = static_cast<float>(i % 50) * 4 - 100 + Random::Range(-1.0f, 1.0f);
        const float z = static_cast<float>(i / 50) * 4 + 4 + Random::Range(-1.0f, 1.0f);
        const float h = Random::Range(0.5f, 3.0f);
        o->GetTransform()->SetPosition({x, h * 0.5f, z});
        o->GetTransform()->SetEulerAngles({0, Random::Range(0.0f, 90.0f), 0});
        o->GetTransform()->SetLocalScale({Random::Range(0.5f, 2.0f), h, Random::Range(0.5f, 2.0f)});
        auto* m = o->AddComponent<MeshRenderer>();
        m->SetMesh(kinds[i % 10]);
        m->SetColor({Random::Range(0.3f, 1.0f), Random::Range(0.3f, 1.0f), Random::Range(0.3f, 1.0f), 1});
    }
    SceneObject* sun = world.CreateObject("Sun");
    sun->GetTransform()->SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>()->intensity = 0.8f;

    SceneObject* smoke = world.CreateObject("Smoke");
    smoke->GetTransform()->SetPosition({0, 1, 12});
    smoke->GetTransform()->SetEulerAngles({-90, 0, 0});
    auto* ps = smoke->AddComponent<ParticleSystem>();
    ps->Stop(true);
    ps->maxParticles = kParticles;
    ps->startLifetime = 1e6f;
    ps->startSpeed = 0.5f;
    ps->startSize = 0.6f;
    ps->startColor = Color{0.8f, 0.8f, 0.8f, 0.5f};
    ps->shapeRadius = 2;
    ps->Emit(kParticles);

    SceneObject* eye = world.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition({0, 1.7f, -2});
    eye->GetTransform()->SetEulerAngles({8, 0, 0});
    auto* main = eye->AddComponent<Camera>();
    main->fieldOfView = 75;
    main->farClipPlane = 300;
    main->cullingMask = ~(1 << kWeaponLayer);
    SceneObject* weaponEye = world.CreateObject("Weapon Camera", eye->GetTransform());
    weaponEye->GetTransform()->SetLocalPosition(Vector3::Zero());
    weaponEye->GetTransform()->SetLocalRotation(Quaternion::Identity());
    auto* weapon = weaponEye->AddComponent<Camera>();
    weapon->depth = 1;
    weapon->clearFlags = CameraClearFlags::Depth;
    weapon->cullingMask = 1 << kWeaponLayer;
    weapon->fieldOfView = 55;
    weapon->nearClipPlane = 0.05f;
    const Vector3 parts[3][2] = {{{0.25f, -0.25f, 0.6f}, {0.08f, 0.1f, 0.6f}},
                                 {{0.25f, -0.35f, 0.45f}, {0.06f, 0.2f, 0.08f}},
                                 {{0.25f, -0.2f, 0.95f}, {0.03f, 0.03f, 0.3f}}};
    for (auto& [position, size] : parts) {
        SceneObject* part = world.CreateObject("Gun", weaponEye->GetTransform());
        part->SetLayer(kWeaponLayer);
        part->GetTransform()->SetLocalPosition(position);
        part->GetTransform()->SetLocalScale(size);
        part->AddComponent<MeshRenderer>()->SetColor({0.15f, 0.15f, 0.17f, 1});
    }
}

// Opens the offscreen 1280 x 720 renderer into `world` (made current) with the level's fog and
// builds the level; null, with the benchmark skipped, when no GL context can be made.
GlRenderer* OpenFoggedLevel(World& world, benchmark::State& state, ShadowMode shadows = ShadowMode::Blob) {
    WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    auto renderer = GlRenderer::Create(SdlWindow::Open(options));
    if (!renderer) {
        state.SkipWithError("no offscreen OpenGL 3.3 context");
        return nullptr;
    }
    GlRenderer* gl = renderer.get();
    World::SetCurrent(&world);
    world.AddService(std::move(renderer));
    RenderSettings settings;
    settings.fog.enabled = true;
    settings.fog.start = 20;
    settings.fog.end = 160;
    settings.shadows = shadows;
    gl->SetSettings(settings);
    BuildLevel(world);
    return gl;
}

// Times whole frames, each finished on the GPU; the first (it uploads meshes and textures) is
// left out.
void TimeFrames(World& world, benchmark::State& state) {
    world.Step(1.0f / 60, 1.0 / 60);
    glFinish();
    for (auto _ : state) {
        world.Step(1.0f / 60, 1.0 / 60);
        glFinish();
    }
}

void BM_RenderLevel720p(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    FixSoftwareRendererThreads();
    RegisterRenderComponents();
    World world;
    GlRenderer* gl = OpenFoggedLevel(world, state);
    if (!gl) return;
    TimeFrames(world, state);
    state.counters["drawCalls"] = gl->LastStats().drawCalls;
    state.counters["meshes"] = gl->LastStats().meshInstances;
    state.counters["occluded"] = gl->LastStats().occludedMeshes;
    state.counters["triangles"] = static_cast<double>(gl->LastStats().meshTriangles);
    World::SetCurrent(nullptr);
}
// The same frame with the sun's shadow map (1024 texels a side over the first 40 m).
void BM_RenderLevel720pShadowMap(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    FixSoftwareRendererThreads();
    RegisterRenderComponents();
    World world;
    GlRenderer* gl = OpenFoggedLevel(world, state, ShadowMode::Map);
    if (!gl) return;
    TimeFrames(world, state);
    state.counters["drawCalls"] = gl->LastStats().drawCalls;
    state.counters["shadowCasters"] = gl->LastStats().shadowCasters;
    state.counters["shadowTriangles"] = static_cast<double>(gl->LastStats().shadowTriangles);
    World::SetCurrent(nullptr);
}
BENCHMARK(BM_RenderLevel720pShadowMap)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same frame on the null back end: the engine's share (frame loop, culling, planning).
void BM_PlanLevel720p(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    RegisterRenderComponents();
    World world;
    World::SetCurrent(&world);
    world.AddService(std::make_unique<NullRenderer>());
    BuildLevel(world);
    world.Step(1.0f / 60, 1.0 / 60);
    for (auto _ : state) world.Step(1.0f / 60, 1.0 / 60);
    World::SetCurrent(nullptr);
}
BENCHMARK(BM_PlanLevel720p)->Unit(benchmark::kMillisecond);

// Adds eight soldiers running among the props, each a skinned model moved by its animator;
// false, with the benchmark skipped, when the model cannot be read.
bool AddSoldiers(World& world, benchmark::State& state) {
    const char* assets = std::getenv("SORTIE_ASSETS");
    const std::string file =
        std::string(assets ? assets : SORTIE_SOURCE_ASSETS) + "/Resources/Models/Characters/Soldier.glb";
    const auto bytes = Resources::ReadFile(file);
    const std::shared_ptr<const Model> soldier = bytes ? ReadGltf(file, *bytes) : nullptr;
    if (!soldier) {
        state.SkipWithError(("cannot read " + file).c_str());
        return false;
    }
    world.AddService(std::make_unique<AnimationService>());
    const auto controller = AnimatorController::Parse(
        std::string(R"({ "states": [ { "name": "run", "clip": "run" } ] })"), "bench.controller",
        [soldier](const std::string& name) { return soldier->FindClip(name); });
    for (int i = 0; i < 8; ++i) {
        SceneObject* s = soldier->Instantiate(world);
        s->GetTransform()->SetPosition(
            {static_cast<float>(i % 4) * 2.5f - 3.75f, 0, 5.0f + static_cast<float>(i / 4) * 3});
        s->GetTransform()->SetEulerAngles({0, 180.0f + static_cast<float>(i) * 20, 0});
        auto* animator = s->AddComponent<Animator>();
        animator->SetController(controller);
        animator->Play("run", -1, static_cast<float>(i) / 8);
    }
    return true;
}

// BM_SkinnedCharacters8: the same level with eight soldiers running among the props, drawn at
// 1280 x 720 (animation included).
void BM_SkinnedCharacters8(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    FixSoftwareRendererThreads();
    RegisterRenderComponents();
    RegisterAnimComponents();
    World world;
    GlRenderer* gl = OpenFoggedLevel(world, state);
    if (!gl || !AddSoldiers(world, state)) return;
    TimeFrames(world, state);
    state.counters["drawCalls"] = gl->LastStats().drawCalls;
    state.counters["triangles"] = static_cast<double>(gl->LastStats().meshTriangles);
    state.counters["occludedSkinned"] = gl->LastStats().occludedSkinned;
    World::SetCurrent(nullptr);
}
BENCHMARK(BM_SkinnedCharacters8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_RenderLevel720p)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// BM_RenderLevelHud720p: the soldiers' level with the in-level HUD over it (eight radar blips moving, the read-outs
// changing, the stick held), the UI's layout and drawing included, under the engine's default shadow detail (the one
// the game ships with). BM_RenderLevelHud720pShadowMap draws the same frame in the sun's shadow map, and
// BM_RenderLevelHud720pTurning with the player's view sweeping a few degrees to and fro, so that nothing the
// renderer keeps while the camera holds still is kept.
void RenderLevelHud(benchmark::State& state, ShadowMode shadows, bool turning = false) {
    Log::SetConsoleEnabled(false);
    FixSoftwareRendererThreads();
    RegisterRenderComponents();
    RegisterAnimComponents();
    RegisterUiComponents();
    RegisterFoundationComponents();
    MemoryPreferences prefs;
    Prefs::SetBackend(&prefs);
    World world;
    GlRenderer* gl = OpenFoggedLevel(world, state, shadows);
    if (!gl || !AddSoldiers(world, state)) {
        Prefs::SetBackend(nullptr);
        return;
    }
    world.AddService(std::make_unique<UiSystem>());
    BusyHud hud(PanelManager::Open<ImgGameWindow>(PanelLayer::Common));
    world.Step(1.0f / 60, 1.0 / 60);
    glFinish();
    Transform* view = Camera::Main() ? Camera::Main()->GetTransform() : nullptr;
    int frame = 0;
    for (auto _ : state) {
        hud.NextFrame();
        if (turning && view) view->SetEulerAngles({8, 4 * std::sin(0.1f * static_cast<float>(++frame)), 0});
        world.Step(1.0f / 60, 1.0 / 60);
        glFinish();
    }
    state.counters["drawCalls"] = gl->LastStats().drawCalls;
    state.counters["shadowCasters"] = gl->LastStats().shadowCasters;
    state.counters["shadowTriangles"] = static_cast<double>(gl->LastStats().shadowTriangles);
    state.counters["triangles"] = static_cast<double>(gl->LastStats().meshTriangles);
    EventManagement::Clear();
    World::SetCurrent(nullptr);
    Prefs::SetBackend(nullptr);
}
void BM_RenderLevelHud720p(benchmark::State& state) { RenderLevelHud(state, RenderSettings{}.shadows); }
void BM_RenderLevelHud720pShadowMap(benchmark::State& state) { RenderLevelHud(state, ShadowMode::Map); }
void BM_RenderLevelHud720pTurning(benchmark::State& state) { RenderLevelHud(state, RenderSettings{}.shadows, true); }
BENCHMARK(BM_RenderLevelHud720p)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderLevelHud720pShadowMap)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderLevelHud720pTurning)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
