// Ironsights: places the held weapon in front of the camera every frame (aimed or unaimed,
// walking, sprinting or crouched offsets, the recoil pull-back after a shot, idle sway, landing
// and jump dips, the animated bob), drives the field of view of the main and weapon cameras,
// the look sensitivity while aiming and the sights sounds. On the player object. Values move
// toward their targets at fixed rates or by critically damped springs, without allocation.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/vector3.h"

class AudioSource;
class Camera;
class CamAndWeapAnims;
class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponBehavior;
class WeaponPivot;

class Ironsights : public Behaviour {
public:
    Handle<SmoothMouseLook> SmoothMouseLookComponent;
    Handle<CamAndWeapAnims> CamAndWeapAnimsComponent;
    Handle<PlayerWeapons> PlayerWeaponsComponent;
    Handle<FPSRigidBodyWalker> FPSWalker;
    Handle<FPSPlayer> FPSPlayerComponent;
    Handle<InputControl> InputComponent;
    Handle<WeaponPivot> WeaponPivotComponent;
    Handle<CameraControl> CameraControlComponent;
    Handle<Camera> MainCamera, WeaponCamera;
    Handle<AudioSource> aSource;

    float defaultFov = 75, sprintFov = 85, weaponCamFovDiff = 20;
    float nextFov = 75, newFov = 75, FovSmoothSpeed = 0.15f;
    int zoomMode = 2;  // 0 hold, 1 toggle, 2 both
    float zoomSensitivity = 0.5f;
    bool dzAiming = false, reloading = false, zoomSfxState = true;
    std::shared_ptr<const AudioClip> sightsUpSnd, sightsDownSnd;

    Vector3 nextPos, newPos, tempGunPos;
    float zPosRecNext = 0, zPosRec = 0;
    float yDampSpeed = 0.18f, yDampSpeedAmt = 0.18f, zDampSpeed = 0.1f;
    float horizontalGunPosAmt = -0.02f, sprintXPositionAmt = 0, gunup = 0.015f, gunRunUp = 1;
    float bobMove = 0, sideMove = 0, switchMove = 0, climbMove = 0, jumpmove = 0, jumpAmt = 0;
    float idleX = 0, idleY = 0, side = 0, raise = 0, strafeSideAmt = 0, pivotAmt = 0, rotateAmtNeutral = 0;

    Vector3 walkPositionBob{1, 1, 1}, walkAngleBob{1, 1, 1};
    Vector3 sprintPositionBob{1, 1, 1}, sprintAngleBob{1, 1, 1};
    Vector3 crouchPositionBob{1, 1, 1}, crouchAngleBob{1, 1, 1};
    Vector3 zoomPositionBob{1, 1, 1}, zoomAngleBob{1, 1, 1};
    float walkBobSpeed = 1, sprintBobSpeed = 1, crouchBobSpeed = 1, zoomBobSpeed = 1, zoomBobSpeedCrouch = 1;
    float swimBobSpeedFactor = 0.6f, swimBobSpeedAmt = 1, moveInputSpeed = 0, moveInputAmt = 0;
    Vector3 camPositionBobAmt{1, 1, 1}, camAngleBobAmt{1, 1, 1}, weapPositionBobAmt{1, 1, 1}, weapAngleBobAmt{1, 1, 1};
    float bobSpeed = 1;  // the camera object's animator speed
    float sprintStrafeRoll = 2, walkStrafeRoll = 1, lookRoll = 1, rollReturnSpeed = 4, rollReturnSpeedSwim = 2;

    void PlayIdleAnim();
    void PlayWalkingAnim();
    void PlaySprintingAnim();

    void Start() override;
    void Update() override;

private:
    void SetBobState(bool idle, bool walking, bool sprinting);
    Vector3 fovVel_, posVel_;
    float fovVelocity_ = 0, zVel_ = 0, zRecVel_ = 0, pivotVel_ = 0, appliedPivotAmt_ = 0;
};
