// RenderTestWorld: a TestWorld with the render components registered and a renderer service
// (the null one unless a test adds its own), plus short ways to place cameras and primitives.
#pragma once

#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/register_render.h"
#include "tests/support/test_world.h"

class RenderTestWorld : public TestWorld {
public:
    // With `renderer` null a NullRenderer is used.
    explicit RenderTestWorld(std::unique_ptr<Renderer> renderer = nullptr) {
        RegisterRenderComponents();
        renderer_ = static_cast<Renderer*>(
            GetWorld().AddService(renderer ? std::move(renderer) : std::make_unique<NullRenderer>()));
    }

    Renderer& GetRenderer() { return *renderer_; }

    Camera* AddCamera(const std::string& name, const Vector3& position, const Vector3& euler = Vector3::Zero()) {
        SceneObject* o = GetWorld().CreateObject(name);
        o->GetTransform()->SetPosition(position);
        o->GetTransform()->SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }

    MeshRenderer* AddMesh(const std::string& name, PrimitiveType type, const Vector3& position, const Color& color,
                          int layer = 0) {
        SceneObject* o = GetWorld().CreateObject(name);
        o->GetTransform()->SetPosition(position);
        o->SetLayer(layer);
        auto* m = o->AddComponent<MeshRenderer>();
        m->SetMesh(type);
        m->SetColor(color);
        return m;
    }

private:
    Renderer* renderer_ = nullptr;
};
