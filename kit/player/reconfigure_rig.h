// ReconfigureRig: chooses how the held weapon is drawn. Two cameras: the main camera leaves the
// weapon layer to the weapon camera, which draws over the world with its own near plane (the
// weapon never pokes into walls); drawn apart from the world the weapon takes none of its
// shadows, so with shadeWeaponByRaycast every weapon is shaded by a ray toward the sun. One
// camera: the main camera draws everything, the weapon camera is off, the weapon rig takes the
// one-camera scale and the weapons are lit as part of the world (no ray shading). The chosen
// setup is applied once, in the first frame after it is chosen (and again when TwoCameraSetup
// changes); weapons that join the set later get the setup's shading mode when they join. It
// finds the main camera, the weapon camera, the weapon rig and the weapons through
// CameraControl when content names none, and the sun as the scene's first directional light.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class Camera;
class Transform;
class WeaponBehavior;

class ReconfigureRig : public Behaviour {
public:
    bool TwoCameraSetup = true;
    // Set once the setup of that name is applied.
    bool OneCamState = false, TwoCamState = false;
    int mainOneCamMask = -1;
    int mainTwoCamMask = -1;
    float oneCamNearPlane = 0.01f, twoCamNearPlane = 0.05f, weaponCamNearPlane = 0.01f;
    float oneCamWeaponScale = 1, twoCamWeaponScale = 1;
    bool shadeWeaponByRaycast = false;

    Handle<Camera> mainCamera;
    Handle<Camera> weaponCamera;
    Handle<Transform> weaponRig;
    std::vector<Handle<WeaponBehavior>> weaponBehaviors;

    void Start() override;
    void Update() override;

private:
    void ApplyOneCamera();
    void ApplyTwoCameras();
    // Gives every weapon the shading mode of the applied setup (finding the weapons under the
    // rig when content named none, and the sun when the weapons shade by ray).
    void ApplyShading();
    bool weaponsFromRig_ = false;
    size_t weaponSlotsSeen_ = 0;
};
