// GunSway: on the weapon rig: turns the rig with the look every frame, trails the weapon behind
// fast turns (the sway offsets Ironsights adds: proportional to the turn rate, clamped by
// state) and rolls it with each shot's kick.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/vector3.h"

class Ironsights;
class PlayerWeapons;
class FPSRigidBodyWalker;
class SmoothMouseLook;

class GunSway : public Behaviour {
public:
    Handle<Ironsights> IronsightsComponent;
    Handle<PlayerWeapons> PlayerWeaponsComponent;
    Handle<FPSRigidBodyWalker> FPSWalkerComponent;
    Handle<SmoothMouseLook> SmoothMouseLookComponent;
    Handle<Transform> cameraObj;
    float dampSpeed = 0.001f;
    float swingAmt = 0.035f, swingSpeed = 9, swayAmount = 1, swayVal = 1;
    float localSide = 0, localRaise = 0;
    Vector3 targetRotation, targetRotation2;
    float zDamp = 0;
    bool dzAiming = false;

    void Start() override;
    void Update() override;

private:
    float velX_ = 0, velY_ = 0, velZ_ = 0;
    bool primed_ = false;
};
