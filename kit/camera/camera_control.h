// CameraControl: the main camera's rig logic: the camera object follows the player's eyes with
// smoothing, eye height by posture, animated bob and the landing dip; the aim ray tells the HUD
// whether an enemy is under the crosshair ("FIND_ENEMY"/"NOT_FIND_ENEMY") and runs the defuse
// and rescue progress ("READING", "BOMB_REMOVAL", "HOSTAGE_RESCUE"); "HIDE_WEAPON" and
// "SHOW_WEAPON" switch the weapon camera. The kit's components find the player and the weapon
// rig through its playerObj and weaponObj.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/vector3.h"

class Camera;
class CamAndWeapAnims;
class FPSPlayer;
class FPSRigidBodyWalker;
class Ironsights;
class SmoothMouseLook;

class CameraControl : public Behaviour {
public:
    static constexpr int AimRayMask = (1 << 0) | (1 << 9) | (1 << 30) | (1 << 31);

    Handle<SceneObject> playerObj;
    Handle<SceneObject> weaponObj;
    Handle<Camera> WeaponCamera;
    Handle<Camera> myCamera;
    Handle<FPSPlayer> FPSPlayerComponent;
    Handle<FPSRigidBodyWalker> FPSWalkerComponent;
    Handle<SmoothMouseLook> MouseLookComponent;
    Handle<Ironsights> IronsightsComponent;
    Handle<CamAndWeapAnims> CamAndWeapAnimsComponent;

    Vector3 targetPos, tempLerpPos, camPos, dampVel;
    float camSmoothSpeed = 0.075f;
    float lerpSpeedAmt = 0;
    float dampOrg = 0.89f;
    float dampOrgVel = 0;
    double movingTime = -16;
    Vector3 CameraAnglesAnim;
    float eulerAnglesZ = 0;
    float returnSpeedAmt = 4;

    bool landState = false;
    double landStartTime = -16;
    float landTime = 0.35f, landAmt = 1, landValue = 0, gunDown = 0;

    float interactionTime = 5;
    float curInteractionTime = 0;

    // The aim ray step, run at the end of each frame's camera update.
    void Interaction();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
