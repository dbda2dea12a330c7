// ReconfigureRig: chooses how the held weapon is drawn. Two cameras: the main camera leaves the
// weapon layer to the weapon camera, which draws over the world with its own near plane (the
// weapon never pokes into walls). One camera: the main camera draws everything, the weapon camera
// is off and the weapon rig takes the one-camera scale. The chosen setup is applied once, in the
// first frame after it is chosen (and again when TwoCameraSetup changes). It finds the main
// camera, the weapon camera and the weapon rig through CameraControl when content names none.
#pragma once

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
};
