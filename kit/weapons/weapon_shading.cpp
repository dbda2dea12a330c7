// WeaponBehavior's shading toward the sun: with the weapon drawn by its own camera, a ray from
// the eyes toward the sun darkens the held weapon (and the arms holding it) while something of
// the level hides the sun, fading in and out over a quarter of a second.
#include "kit/camera/camera_control.h"
#include "kit/motor/fps_rigid_body_walker.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/weapon_behavior.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"

namespace {

// How far the sun is looked for, and how fast the shade follows (per second).
constexpr float kSunRayLength = 200.0f;
constexpr float kShadeSpeed = 4.0f;

}  // namespace

void WeaponBehavior::RestoreShading() {
    for (auto& [handle, own] : shadedRenderers_)
        if (MeshRenderer* r = handle.Get()) r->SetColor(own);
    shadedRenderers_.clear();
    shadeAmt_ = 0;
}

void WeaponBehavior::ShadeTowardSun(float dt) {
    PlayerWeapons* set = PlayerWeaponsComponent.Get();
    CameraControl* cam = CameraControlComponent.Get();
    Transform* sun = set && cam && shadeByRaycast ? set->sunLightObj.Get() : nullptr;
    if (!sun) {
        if (!shadedRenderers_.empty()) RestoreShading();
        return;
    }
    if (shadedRenderers_.empty())
        for (MeshRenderer* r : Owner()->GetComponentsInChildren<MeshRenderer>(true))
            if (r->material.lit) shadedRenderers_.emplace_back(r, r->GetColor());
    // The level's solids are what the player walks on and against.
    const FPSRigidBodyWalker* motor = FPSWalkerComponent.Get();
    const int solids = motor ? motor->clipMask : Physics::DefaultRaycastLayers;
    const bool shaded = Physics::Raycast(cam->GetTransform()->Position(), -sun->Forward(), kSunRayLength, solids,
                                         QueryTriggerInteraction::Ignore);
    shadeAmt_ = Mathf::MoveTowards(shadeAmt_, shaded ? 1.0f : 0.0f, kShadeSpeed * dt);
    const Color tint = Color::Lerp(Color::White(), set->shadeColor, shadeAmt_);
    for (auto& [handle, own] : shadedRenderers_)
        if (MeshRenderer* r = handle.Get()) r->SetColor(own * tint);
}
