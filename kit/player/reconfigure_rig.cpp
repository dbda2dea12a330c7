// ReconfigureRig: the one- and two-camera setups of the weapon rig.
#include "kit/player/reconfigure_rig.h"

#include "kit/camera/camera_control.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/weapon_behavior.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace {
// Switches the weapon rig between its two setups through a pair of state flags. Start fills the
// empty handles, Update compares the wanted setup with the flags, and the matching Apply method
// sets cameras and rig scale, then ends in ApplyShading. Start has to run first, as the later
// steps skip a handle that is still empty.
PlayerWeapons* WeaponSetOf(Transform* rig) { return rig ? rig->Owner()->GetComponent<PlayerWeapons>() : nullptr; }
}  // namespace

void ReconfigureRig::Start() {
    if (!mainCamera.Get()) mainCamera = Camera::Main();
    Camera* main = mainCamera.Get();
    CameraControl* cam = main ? main->GetComponent<CameraControl>() : nullptr;
    if (cam) {
        if (!weaponCamera.Get()) weaponCamera = cam->WeaponCamera;
        if (!weaponRig.Get())
            if (SceneObject* rig = cam->weaponObj.Get()) weaponRig = rig->GetTransform();
    }
    // Recorded once, before ApplyShading fills the list; tested later, weapons found under the rig
    // would pass for ones content named, and the list would not be rebuilt.
    weaponsFromRig_ = weaponBehaviors.empty();
}

void ReconfigureRig::ApplyShading() {
    Transform* rig = weaponRig.Get();
    PlayerWeapons* set = WeaponSetOf(rig);
    if (weaponsFromRig_ && rig) {
        weaponBehaviors.clear();
        for (WeaponBehavior* w : rig->Owner()->GetComponentsInChildren<WeaponBehavior>(true))
            weaponBehaviors.emplace_back(w);
    }
    // Remembering the size lets Update run this once per change: when 5 slots become 6, the sizes
    // differ for one frame.
    if (set) weaponSlotsSeen_ = set->weaponOrder.size();
    const bool byRay = TwoCamState && shadeWeaponByRaycast;
    if (byRay && set && !set->sunLightObj.Get())
        if (World* world = GetWorld())
            for (Light* light : world->FindObjectsOfType<Light>())
                if (light->type == LightType::Directional) {
                    set->sunLightObj = light->GetTransform();
                    break;
                }
    for (auto& h : weaponBehaviors)
        if (WeaponBehavior* w = h.Get()) w->shadeByRaycast = byRay;
}

void ReconfigureRig::ApplyOneCamera() {
    if (Camera* main = mainCamera.Get()) {
        main->cullingMask = mainOneCamMask;
        main->nearClipPlane = oneCamNearPlane;
    }
    if (Camera* weapon = weaponCamera.Get()) weapon->SetEnabled(false);
    if (Transform* rig = weaponRig.Get()) rig->SetLocalScale(Vector3::One() * oneCamWeaponScale);
    OneCamState = true;
    TwoCamState = false;
    ApplyShading();
}

void ReconfigureRig::ApplyTwoCameras() {
    if (Camera* main = mainCamera.Get()) {
        main->cullingMask = mainTwoCamMask;
        main->nearClipPlane = twoCamNearPlane;
    }
    if (Camera* weapon = weaponCamera.Get()) {
        weapon->SetEnabled(true);
        weapon->nearClipPlane = weaponCamNearPlane;
    }
    if (Transform* rig = weaponRig.Get()) rig->SetLocalScale(Vector3::One() * twoCamWeaponScale);
    // The flags come before ApplyShading, which reads TwoCamState to choose the shading mode. They
    // also stop Update from applying the same setup again next frame.
    TwoCamState = true;
    OneCamState = false;
    ApplyShading();
}

void ReconfigureRig::Update() {
    if (TwoCameraSetup && !TwoCamState) ApplyTwoCameras();
    else if (!TwoCameraSetup && !OneCamState) ApplyOneCamera();
    else if (PlayerWeapons* set = WeaponSetOf(weaponRig.Get()); set && set->weaponOrder.size() != weaponSlotsSeen_)
        ApplyShading();  // a weapon joined (or left) the set
}
