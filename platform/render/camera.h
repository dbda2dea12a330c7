// Camera: a view into the world drawn by the renderer. Cameras draw in increasing `depth`; a
// camera with a higher depth that clears depth only (the held weapon's camera) draws over the
// ones before it. `cullingMask` picks the layers it shows; `rect` is its part of the screen in
// viewport fractions. The projection maths works headless (no renderer needed): screen points
// are pixels with the origin at the bottom left, viewport points are 0..1, and the z of a
// projected point is its distance in metres in front of the camera (negative behind it).
// Angles in degrees. Main thread.
#pragma once

#include <vector>

#include "platform/content/field_codec.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/ray.h"
#include "platform/math/rect.h"
#include "platform/math/vector4.h"
#include "platform/render/render_component.h"

enum class CameraClearFlags {
    Skybox,      // the sky gradient of the scene's render settings, and depth
    SolidColor,  // backgroundColor, and depth
    Depth,       // depth only: draws over the cameras before it
    Nothing,
};

SORTIE_ENUM_NAMES(CameraClearFlags, {"Skybox", CameraClearFlags::Skybox}, {"SolidColor", CameraClearFlags::SolidColor},
                  {"Depth", CameraClearFlags::Depth}, {"Nothing", CameraClearFlags::Nothing})

class Camera : public RenderComponent<Camera> {
public:
    float fieldOfView = 60;      // vertical, degrees; used clamped to [1, 179]
    float nearClipPlane = 0.3f;  // metres
    float farClipPlane = 1000;   // metres
    float depth = 0;             // draw order: lower first
    int cullingMask = -1;        // bit n shows layer n; -1 shows every layer
    Rect rect{0, 0, 1, 1};       // viewport fractions, origin bottom left
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    // The first enabled, active camera tagged "MainCamera" (in the order cameras were enabled),
    // or nullptr. Valid for the current call only.
    static Camera* Main();
    // Every enabled, active camera of the current world, in drawing order.
    static std::vector<Camera*> AllCameras();

    bool ShowsLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(cullingMask) >> layer) & 1u);
    }

    // The camera's part of the screen in pixels (origin bottom left), from `rect` and the
    // screen size.
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // World -> view space (left-handed, camera looking down +Z); the scale of the camera's
    // object is ignored.
    Matrix4x4 WorldToCameraMatrix() const;
    // View space -> OpenGL clip space (see Matrix4x4::Perspective).
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // z is the distance in front of the camera, in metres.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point (z of the argument is ignored).
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // The rect as [x, y, width, height] for content files.
    Vector4 RectValues() const { return {rect.x, rect.y, rect.width, rect.height}; }
    void SetRectValues(const Vector4& v) { rect = {v.x, v.y, v.z, v.w}; }

private:
    float SafeFov() const;
    float SafeNear() const;
    float SafeFar() const;
};
