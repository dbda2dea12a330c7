// FramePlan: what one frame draws, decided by the Renderer before a back end draws it: the
// passes of the enabled cameras in depth order, each with its pixel rectangle, clear flags,
// matrices and the renderers it shows after layer and frustum culling. The back end reads it
// during the render phase; tests read it afterwards (the handles read empty once their
// components are gone).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"
#include "platform/render/camera.h"

class MeshRenderer;
class ParticleSystem;
class LineRenderer;
class Decal;
class Light;

struct VisibleMesh {
    Handle<MeshRenderer> renderer;
    float distance = 0;     // metres from the camera to the mesh's bounds centre
    float pixelRadius = 0;  // the bounding sphere's radius on screen, pixels
    Vector3 center;         // the bounding sphere in world space
    float radius = 0;
};

struct CameraPass {
    Handle<Camera> camera;
    int x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom left
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;
    Matrix4x4 view;        // world -> view (left-handed)
    Matrix4x4 projection;  // view -> OpenGL clip
    Matrix4x4 viewProjection;
    Vector3 position, right, up, forward;  // camera pose in world space
    float nearClip = 0.3f, farClip = 1000;
    std::vector<VisibleMesh> meshes;
    std::vector<Handle<ParticleSystem>> particles;
    std::vector<Handle<LineRenderer>> lines;
    std::vector<Handle<Decal>> decals;
};

struct FramePlan {
    int64_t frame = 0;
    int width = 0, height = 0;  // the render target, pixels
    std::vector<CameraPass> passes;
    std::vector<Handle<Light>> lights;  // enabled lights, in enabling order
};
