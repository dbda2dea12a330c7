// Renderer: the rendering service. It keeps the lists of enabled cameras, mesh renderers,
// lights, particle systems, lines and decals (components list themselves while enabled), the
// scene's render settings (read when a scene loads) and the UI draw source. In the render
// phase it plans the frame (cameras by depth, layer and frustum culling, see FramePlan), asks
// the UI for its draw list and hands both to its back end: GlRenderer draws them, NullRenderer
// draws nothing (logic tests, headless). Add it to the world before creating objects;
// components enabled earlier are picked up on the first frame. Main thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/core/engine_service.h"
#include "platform/render/camera.h"
#include "platform/render/decal.h"
#include "platform/render/frame_plan.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_list.h"
#include "platform/render/render_settings.h"
#include "platform/render/ui_draw_list.h"

class World;

class Renderer : public EngineService {
public:
    Renderer();
    ~Renderer() override;
    const char* ServiceName() const override { return "Renderer"; }

    void OnSceneLoaded(World& world, Scene& scene) override;
    void OnRender(World& world) override;

    const RenderSettings& Settings() const { return settings_; }
    // Replaces the render settings until the next scene load.
    void SetSettings(const RenderSettings& settings);

    // The UI system that fills the draw list after the cameras (not owned; clear it with
    // nullptr before the source ends).
    void SetUiDrawSource(UiDrawSource* source) { uiSource_ = source; }
    UiDrawSource* GetUiDrawSource() const { return uiSource_; }
    const UiDrawList& LastUiDrawList() const { return uiList_; }

    // What the last frame drew.
    const FramePlan& LastFrame() const { return plan_; }
    int64_t FramesRendered() const { return framesRendered_; }

    // The component lists (registration order for cameras and decals).
    const RenderList<Camera>& Cameras() const { return cameras_; }
    const RenderList<MeshRenderer>& MeshRenderers() const { return meshes_; }
    const RenderList<Light>& Lights() const { return lights_; }
    const RenderList<ParticleSystem>& ParticleSystems() const { return particles_; }
    const RenderList<LineRenderer>& Lines() const { return lines_; }
    const RenderList<Decal>& Decals() const { return decals_; }

    // Called by the components (RenderComponent) when they are enabled and disabled.
    void Add(Camera* c) { cameras_.Add(c); }
    void Remove(Camera* c) { cameras_.Remove(c); }
    void Add(MeshRenderer* c) { meshes_.Add(c); }
    void Remove(MeshRenderer* c) { meshes_.Remove(c); }
    void Add(Light* c) { lights_.Add(c); }
    void Remove(Light* c) { lights_.Remove(c); }
    void Add(ParticleSystem* c) { particles_.Add(c); }
    void Remove(ParticleSystem* c) { particles_.Remove(c); }
    void Add(LineRenderer* c) { lines_.Add(c); }
    void Remove(LineRenderer* c) { lines_.Remove(c); }
    // Over the decal cap, the oldest marks are retired.
    void Add(Decal* c) {
        if (c->IsRetired()) return;
        decals_.Add(c);
        if (decals_.ListedCount() > static_cast<size_t>(std::max(0, settings_.maxDecals))) EnforceDecalCap();
    }
    void Remove(Decal* c) { decals_.Remove(c); }

protected:
    // Draws the planned frame and the UI list. Called once per frame in the render phase.
    virtual void DrawFrame(World& world, const FramePlan& plan, const UiDrawList& ui) = 0;
    // The render target size in pixels; by default the screen size of the device.
    virtual void TargetSize(int& width, int& height) const;
    // Called before planning each frame; false skips this frame (a minimised window).
    virtual bool BeginFrame() { return true; }

private:
    void PickUpEnabledComponents(World& world);
    void PlanFrame();
    void PlanPass(Camera* camera, CameraPass& pass);
    void EnforceDecalCap();
    // Takes the settings and gives the decal list its cap.
    void UseSettings(const RenderSettings& settings);

    RenderSettings settings_;
    UiDrawSource* uiSource_ = nullptr;
    UiDrawList uiList_;
    FramePlan plan_;
    int64_t framesRendered_ = 0;
    bool pickedUp_ = false;
    bool settingsGiven_ = false;

    RenderList<Camera> cameras_{this, true};
    RenderList<MeshRenderer> meshes_{this};
    RenderList<Light> lights_{this, true};
    RenderList<ParticleSystem> particles_{this};
    RenderList<LineRenderer> lines_{this};
    RenderList<Decal> decals_{this, true};

    struct MeshBounds {
        Vector3 center;
        float radius = 0;
        int layer = 0;
        bool drawable = false;
    };
    std::vector<MeshBounds> meshBounds_;  // parallel to meshes_, refreshed each frame
};
