// ReconfigureRig: the one- and two-camera setups of the weapon rig.
#include "kit/player/reconfigure_rig.h"

#include "kit/camera/camera_control.h"
#include "kit/weapons/weapon_behavior.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

void ReconfigureRig::Start() {
    if (!mainCamera.Get()) mainCamera = Camera::Main();
    Camera* main = mainCamera.Get();
    CameraControl* cam = main ? main->GetComponent<CameraControl>() : nullptr;
    if (cam) {
        if (!weaponCamera.Get()) weaponCamera = cam->WeaponCamera;
        if (!weaponRig.Get())
            if (SceneObject* rig = cam->weaponObj.Get()) weaponRig = rig->GetTransform();
    }
    if (weaponBehaviors.empty())
        if (Transform* rig = weaponRig.Get())
            for (WeaponBehavior* w : rig->Owner()->GetComponentsInChildren<WeaponBehavior>(true))
                weaponBehaviors.emplace_back(w);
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
    TwoCamState = true;
    OneCamState = false;
}

void ReconfigureRig::Update() {
    if (TwoCameraSetup && !TwoCamState) ApplyTwoCameras();
    else if (!TwoCameraSetup && !OneCamState) ApplyOneCamera();
}
