// Camera: projection maths and the main-camera look-up.
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/application.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"

namespace {
// Converts points between world, viewport and screen, and finds the cameras in use. Going out, a
// point passes through the view matrix, the projection and the divide by w, then through PixelRect
// to pixels; coming back, depth is scaled by the half-angle tangent, with no matrix inverse. Both
// directions take the angle from SafeFov and the aspect from PixelRect, and must go on doing so or
// a round trip would drift. Nothing is cached, so a changed field counts from the next call.
constexpr float kMinDepthW = 1e-6f;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    World* world = World::Current();
    if (!world) return out;
    if (Renderer* r = world->GetService<Renderer>()) {
        for (auto& h : r->Cameras().Items())
            if (Camera* c = h.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    } else {
        for (Camera* c : world->FindObjectsOfType<Camera>())
            if (c->IsActiveAndEnabled()) out.push_back(c);
    }
    // Stable, so cameras of equal depth keep the order they were found in.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::Main() {
    World* world = World::Current();
    if (!world) return nullptr;
    if (Renderer* r = world->GetService<Renderer>()) {
        for (auto& h : r->Cameras().Items())
            if (Camera* c = h.Get(); c && c->IsActiveAndEnabled() && c->Owner()->CompareTag("MainCamera")) return c;
        // With a renderer its list is the whole answer; the world search below serves only worlds
        // without one.
        return nullptr;
    }
    for (Camera* c : world->FindObjectsOfType<Camera>())
        if (c->IsActiveAndEnabled() && c->Owner()->CompareTag("MainCamera")) return c;
    return nullptr;
}

// The tangent of the half angle is 0 at 0 degrees and unbounded near 180, hence the limits; NaN
// and infinity become 60.
float Camera::SafeFov() const { return std::isfinite(fieldOfView) ? Mathf::Clamp(fieldOfView, 1.0f, 179.0f) : 60.0f; }
float Camera::SafeNear() const { return nearClipPlane > 1e-4f && std::isfinite(nearClipPlane) ? nearClipPlane : 1e-4f; }
float Camera::SafeFar() const {
    const float n = SafeNear();
    return farClipPlane > n * 1.001f && std::isfinite(farClipPlane) ? farClipPlane : n * 1000.0f;
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(std::max(1, Screen::Width()));
    const float h = static_cast<float>(std::max(1, Screen::Height()));
    const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    // The edges are clamped, not the size, so a rect partly off screen is cut rather than moved: x
    // -0.25 with width 0.5 on 800 pixels covers 0 to 200. A negative size gives an empty rect.
    const float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

int Camera::PixelWidth() const { return std::max(1, Mathf::RoundToInt(PixelRect().width)); }
int Camera::PixelHeight() const { return std::max(1, Mathf::RoundToInt(PixelRect().height)); }

float Camera::Aspect() const {
    const Rect r = PixelRect();
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform* t = GetTransform();
    if (!t) return Matrix4x4::Identity();
    // Moves first, then turns, the reverse of how the camera was placed: an unrotated camera at z
    // -10 sees the world origin at z 10.
    return Matrix4x4::Rotate(t->Rotation().Inverse()) * Matrix4x4::Translate(-t->Position());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(SafeFov(), Aspect(), SafeNear(), SafeFar());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4{view.x, view.y, view.z, 1};
    float w = clip.w;
    // A point level with the camera has w near 0; limiting its size but keeping its sign avoids
    // dividing by zero without flipping sides.
    if (std::fabs(w) < kMinDepthW) w = w < 0 ? -kMinDepthW : kMinDepthW;
    // The z is the view distance, not clip depth, so ViewportToWorldPoint can take the result
    // back.
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect r = PixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const float halfHeight = std::tan(SafeFov() * Mathf::Deg2Rad * 0.5f);
    const float halfWidth = halfHeight * Aspect();
    // At 90 degrees halfHeight is 1; with aspect 2, viewport (1, 0.5) at distance 10 becomes local
    // (20, 0, 10).
    const Vector3 local{(v.x * 2 - 1) * halfWidth * v.z, (v.y * 2 - 1) * halfHeight * v.z, v.z};
    const Transform* t = GetTransform();
    return t ? t->Position() + t->Rotation() * local : local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    const Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, SafeNear()});
    const Transform* t = GetTransform();
    const Vector3 eye = t ? t->Position() : Vector3::Zero();
    // SafeNear is above 0, so the near point never falls on the eye and the direction has a
    // length.
    return Ray(nearPoint, nearPoint - eye);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }
