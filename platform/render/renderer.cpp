// Renderer: component lists, render settings and frame planning shared by the back ends.
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"

// The world is asked on every call and nothing is cached here. SetListed therefore tries the
// component's own list first.
Renderer* FindRenderer(const Component* component) {
    World* world = component ? component->GetWorld() : nullptr;
    return world ? world->GetService<Renderer>() : nullptr;
}

namespace {
// Taking off goes straight to the list that holds it; listing goes back to the renderer whose
// list still has it queued (a pooled copy switched off and on within a frame) or else needs the
// world's renderer.
template <class T>
void SetListed(T* c, bool listed) {
    // Both static calls work from the list pointer stored in the component. Listing goes through
    // Renderer::Add rather than straight to the list, so a decal still meets the retired check and
    // the cap.
    if (!listed) RenderList<T>::Unlist(c);
    else if (Renderer* home = RenderList<T>::OwnerOf(c)) home->Add(c);
    else if (Renderer* r = FindRenderer(c)) r->Add(c);
}

// A point p is on the inner side when Dot(normal, p) + d is at least 0. With a unit normal that
// sum is the signed distance to the plane.
struct Plane {
    Vector3 normal;
    float d = 0;
};

// The six clip planes of a view-projection matrix (pointing inwards, normalised).
void FrustumPlanes(const Matrix4x4& m, Plane (&planes)[6]) {
    // A clip-space point is inside when -w <= x <= w, and likewise for y and z. The left half, x +
    // w >= 0, is row 3 plus row 0 applied to the point; the right half is row 3 minus row 0.
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const Vector3 n{raw[i].x, raw[i].y, raw[i].z};
        const float len = n.Magnitude();
        // Dividing by the length lets SphereVisible compare the result with a radius in world
        // units. A plane without a direction becomes one that rejects nothing, since 0 + 1 is
        // never below -r for a radius of 0 or more.
        planes[i] = len > 0 ? Plane{n / len, raw[i].w / len} : Plane{Vector3::Zero(), 1};
    }
}

// A sphere is dropped only when it lies wholly behind one plane: a centre 2 units behind is kept
// with radius 3 and dropped with radius 1. Near a frustum corner a sphere just outside can still
// pass, which costs a draw but loses nothing visible.
bool SphereVisible(const Plane (&planes)[6], const Vector3& c, float r) {
    for (const Plane& p : planes)
        if (Vector3::Dot(p.normal, c) + p.d < -r) return false;
    return true;
}

// The null test comes first because a handle whose component has ended yields null, so callers can
// pass Get() directly and use the pointer after this returns true.
template <class T>
bool ShownBy(const Camera* camera, const T* c) {
    return c && c->IsActiveAndEnabled() && camera->ShowsLayer(c->Owner()->Layer());
}
}  // namespace

void SetRenderListed(Camera* c, bool listed) { SetListed(c, listed); }
void SetRenderListed(MeshRenderer* c, bool listed) { SetListed(c, listed); }
void SetRenderListed(Light* c, bool listed) { SetListed(c, listed); }
void SetRenderListed(ParticleSystem* c, bool listed) { SetListed(c, listed); }
void SetRenderListed(LineRenderer* c, bool listed) { SetListed(c, listed); }
void SetRenderListed(Decal* c, bool listed) { SetListed(c, listed); }

// The decal list starts without a limit, so the default settings are applied here to give it a cap
// before a scene loads.
Renderer::Renderer() { UseSettings(settings_); }
Renderer::~Renderer() = default;

void Renderer::SetSettings(const RenderSettings& settings) {
    UseSettings(settings);
    // Keeps PickUpEnabledComponents from replacing these settings with the active scene's on the
    // first frame.
    settingsGiven_ = true;
    EnforceDecalCap();
}

void Renderer::OnSceneLoaded(World& /*world*/, Scene& scene) {
    UseSettings(RenderSettings::FromSceneSettings(scene.Settings(), "scene '" + scene.Name() + "'"));
    settingsGiven_ = true;
    EnforceDecalCap();
}

void Renderer::UseSettings(const RenderSettings& settings) {
    settings_ = settings;
    // SetSettings does not go through the scene reader's checks, so maxDecals may be negative
    // here. Cast directly to size_t it would wrap to a huge number and lift the cap.
    decals_.SetCap(static_cast<size_t>(std::max(0, settings_.maxDecals)));
}

void Renderer::EnforceDecalCap() {
    const size_t cap = static_cast<size_t>(std::max(0, settings_.maxDecals));
    // Marks that ended without leaving do not count. Oldest first; retiring one may switch others
    // off, so the list is read again each time.
    decals_.Prune();
    while (decals_.Size() > cap) {
        Decal* oldest = decals_.Items().front().Get();
        // An empty handle cannot be retired; pruning removes it, so the loop still gets shorter.
        if (!oldest) {
            decals_.Prune();
            continue;
        }
        // Removed before it is retired, so the list shrinks whatever Retire does, and a further
        // Unlist from there finds nothing to take off.
        decals_.Remove(oldest);
        oldest->Retire();
    }
}

void Renderer::TargetSize(int& width, int& height) const {
    width = std::max(1, Screen::Width());
    height = std::max(1, Screen::Height());
}

void Renderer::PickUpEnabledComponents(World& world) {
    // Covers a renderer that has had neither a scene load nor SetSettings before its first frame.
    if (!settingsGiven_)
        UseSettings(RenderSettings::FromSceneSettings(world.ActiveScene().Settings(),
                                                      "scene '" + world.ActiveScene().Name() + "'"));
    world.VisitObjects([](SceneObject* o) {
        for (auto& comp : o->Components()) {
            auto* b = dynamic_cast<Behaviour*>(comp.get());
            // A component already listed may come through here again without harm, as Add ignores
            // it. One that is being destroyed is skipped, or it would be listed again after
            // leaving.
            if (!b || !b->IsActiveAndEnabled() || b->IsDestroyRequested()) continue;
            if (auto* c = dynamic_cast<Camera*>(b)) SetListed(c, true);
            else if (auto* m = dynamic_cast<MeshRenderer*>(b)) SetListed(m, true);
            else if (auto* l = dynamic_cast<Light*>(b)) SetListed(l, true);
            else if (auto* p = dynamic_cast<ParticleSystem*>(b)) SetListed(p, true);
            else if (auto* r = dynamic_cast<LineRenderer*>(b)) SetListed(r, true);
            else if (auto* d = dynamic_cast<Decal*>(b)) SetListed(d, true);
        }
    });
}

void Renderer::OnRender(World& world) {
    if (!pickedUp_) {
        pickedUp_ = true;
        PickUpEnabledComponents(world);
    }
    // A skipped frame leaves the plan, the UI list and the frame count as they were, so LastFrame
    // still tells of the last planned one. The first pick-up has already happened by then.
    if (!BeginFrame()) return;
    PlanFrame();
    uiList_.Clear();
    // The UI is built after planning because it needs the target size that PlanFrame stores.
    if (uiSource_) uiSource_->BuildUiDrawList(uiList_, plan_.width, plan_.height);
    DrawFrame(world, plan_, uiList_);
    ++framesRendered_;
}

void Renderer::PlanFrame() {
    plan_.frame = framesRendered_;
    TargetSize(plan_.width, plan_.height);

    // Bounds are worked out once here and shared by all passes. PlanPass pairs them with the
    // meshes by index, so no mesh renderer may be switched on or off until the passes are planned:
    // the next Items() call would take the change in and shift the entries.
    const auto& meshes = meshes_.Items();
    meshBounds_.resize(meshes.size());
    for (size_t i = 0; i < meshes.size(); ++i) {
        MeshBounds& b = meshBounds_[i];
        const MeshRenderer* m = meshes[i].Get();
        b.drawable = m && m->IsActiveAndEnabled() && m->SharedMesh() && !m->SharedMesh()->indices.empty();
        // The other fields of a skipped entry may be left from an earlier frame, so readers must
        // test drawable first.
        if (!b.drawable) continue;
        const Bounds world = m->WorldBounds();
        b.center = world.center;
        b.radius = world.extents.Magnitude();
        b.layer = m->Owner()->Layer();
    }

    std::vector<Camera*> cameras;
    for (auto& h : cameras_.Items())
        if (Camera* c = h.Get(); c && c->IsActiveAndEnabled()) cameras.push_back(c);
    // Lower depths come first. The stable sort keeps cameras of equal depth in the order they were
    // switched on.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Passes are reused from frame to frame to keep their vectors' storage, so PlanPass has to
    // clear the lists it fills.
    plan_.passes.resize(cameras.size());
    for (size_t i = 0; i < cameras.size(); ++i) PlanPass(cameras[i], plan_.passes[i]);

    // Lights are not culled by camera or layer; the active ones are shared by all passes.
    plan_.lights.clear();
    for (auto& h : lights_.Items())
        if (Light* l = h.Get(); l && l->IsActiveAndEnabled()) plan_.lights.push_back(h);
}

void Renderer::PlanPass(Camera* camera, CameraPass& pass) {
    pass.camera = camera;
    const Rect r = camera->PixelRect();
    pass.x = Mathf::RoundToInt(r.x);
    pass.y = Mathf::RoundToInt(r.y);
    // Both edges are rounded and the width taken from them, so viewports sharing an edge meet
    // without a gap or overlap. Two halves of an 801-pixel target split at 400.5 always add up to
    // 801.
    pass.width = std::max(0, Mathf::RoundToInt(r.XMax()) - pass.x);
    pass.height = std::max(0, Mathf::RoundToInt(r.YMax()) - pass.y);
    pass.clearFlags = camera->clearFlags;
    pass.backgroundColor = camera->backgroundColor;
    pass.view = camera->WorldToCameraMatrix();
    pass.projection = camera->ProjectionMatrix();
    pass.viewProjection = pass.projection * pass.view;
    const Transform* t = camera->GetTransform();
    pass.position = t->Position();
    pass.right = t->Right();
    pass.up = t->Up();
    pass.forward = t->Forward();
    pass.nearClip = camera->nearClipPlane;
    pass.farClip = camera->farClipPlane;

    Plane planes[6];
    FrustumPlanes(pass.viewProjection, planes);
    // Turns radius over distance into pixels. With a 90 degree vertical field of view
    // projection(1, 1) is 1, so a 1080-pixel pass gives 540, and a radius of 1 at distance 10
    // comes to 54 pixels.
    const float pixelsPerSlope = pass.projection(1, 1) * static_cast<float>(pass.height) * 0.5f;
    // Keeps the division below from reaching zero when the camera sits at a mesh's centre.
    const float nearest = std::max(camera->nearClipPlane, 1e-3f);
    pass.meshes.clear();
    const auto& meshes = meshes_.Items();
    for (size_t i = 0; i < meshes.size(); ++i) {
        const MeshBounds& b = meshBounds_[i];
        if (!b.drawable || !camera->ShowsLayer(b.layer) || !SphereVisible(planes, b.center, b.radius)) continue;
        const float distance = Vector3::Distance(b.center, pass.position);
        pass.meshes.push_back(
            {meshes[i], distance, b.radius / std::max(distance, nearest) * pixelsPerSlope, b.center, b.radius});
    }
    pass.particles.clear();
    // Particles, lines and decals are filtered by layer and their own state, not by the frustum.
    for (auto& h : particles_.Items())
        if (ParticleSystem* p = h.Get(); ShownBy(camera, p) && p->ParticleCount() > 0) pass.particles.push_back(h);
    pass.lines.clear();
    for (auto& h : lines_.Items())
        if (LineRenderer* l = h.Get(); ShownBy(camera, l) && l->IsVisible()) pass.lines.push_back(h);
    pass.decals.clear();
    for (auto& h : decals_.Items())
        if (Decal* d = h.Get(); ShownBy(camera, d) && d->Alpha() > 0) pass.decals.push_back(h);
}
