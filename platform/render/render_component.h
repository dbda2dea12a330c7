// RenderComponent<Self>: the base of every component the renderer draws or reads (cameras,
// mesh renderers, lights, particle systems, lines, decals). It lists the component with the
// world's Renderer service while it is enabled and active, and takes it off again when it is
// disabled or destroyed, so the renderer never holds a component past its end. A subclass
// that overrides OnEnable/OnDisable/OnDestroy calls the base version.
#pragma once

#include "platform/core/behaviour.h"

class Renderer;
class Camera;
class MeshRenderer;
class Light;
class ParticleSystem;
class LineRenderer;
class Decal;

// The renderer service of the component's world, or nullptr (tests without one, tools).
Renderer* FindRenderer(const Component* component);
// Lists or unlists a component with its world's renderer (nothing without one).
void SetRenderListed(Camera* c, bool listed);
void SetRenderListed(MeshRenderer* c, bool listed);
void SetRenderListed(Light* c, bool listed);
void SetRenderListed(ParticleSystem* c, bool listed);
void SetRenderListed(LineRenderer* c, bool listed);
void SetRenderListed(Decal* c, bool listed);

template <class Self>
class RenderComponent : public Behaviour {
public:
    void OnEnable() override { SetRenderListed(static_cast<Self*>(this), true); }
    void OnDisable() override { SetRenderListed(static_cast<Self*>(this), false); }
    void OnDestroy() override { SetRenderListed(static_cast<Self*>(this), false); }
    // True while the renderer lists it.
    bool IsRenderListed() const { return renderSlot_ >= 0; }

private:
    template <class>
    friend class RenderList;
    int renderSlot_ = -1;
    void* renderList_ = nullptr;  // the RenderList<Self> holding it
};
