// RenderComponent<Self>: the base of every component the renderer draws or reads (cameras,
// mesh renderers, lights, particle systems, lines, decals). It lists the component with the
// world's Renderer service while it is enabled and active, and takes it off again when it is
// disabled or destroyed, so the renderer never holds a component past its end. A subclass
// that overrides OnEnable/OnDisable/OnDestroy calls the base version.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/render/render_list.h"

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
    // Switched on again while its list still has it (a pooled copy), it needs no renderer.
    void OnEnable() override {
        if (!RenderList<Self>::Relist(static_cast<Self*>(this))) SetRenderListed(static_cast<Self*>(this), true);
    }
    void OnDisable() override { RenderList<Self>::Unlist(static_cast<Self*>(this)); }
    void OnDestroy() override { RenderList<Self>::Unlist(static_cast<Self*>(this)); }
    // True while the renderer lists it.
    bool IsRenderListed() const { return renderListed_ && renderList_; }

private:
    template <class>
    friend class RenderList;
    void* renderList_ = nullptr;  // the RenderList<Self> holding it or having a change of it queued
    uint64_t renderOrder_ = 0;    // when it was last listed (ordered lists keep this order)
    int renderSlot_ = -1;         // its entry in that list's items, or -1
    bool renderListed_ = false;   // listed, as readers see it
    bool renderQueued_ = false;   // a change waits in that list's queue
    bool renderMoved_ = false;    // switched off and on again while still in the items
};
