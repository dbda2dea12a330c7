// WeaponPivot: on the weapon pivot under the rig. Each frame it either returns the pivot (yaw)
// and its child (pitch) toward their neutral pose, or, in free aim, turns them with the look
// input inside the current weapon's dead zone (horizontalDZ, verticalDZUpper, verticalDZLower),
// turning the view instead once a limit is reached. Free aim is the dead-zone mode: the
// dead-zone key toggles `deadzoneLooking`; sprinting, moving prone, climbing and aiming suspend
// it; with `deadzoneZooming` it is on while aiming a weapon whose zoomFOV is wider than
// maxFreeAimFOV. In swayLeadingMode the gun leads the look's turns instead of trailing them. It
// also plays the jump and landing animations ("WeaponJump", "WeaponLand")
// and hands GunSway its sway amount. Degrees.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/vector3.h"

class CamAndWeapAnims;
class GunSway;
class Ironsights;
class Transform;

class WeaponPivot : public Behaviour {
public:
    bool noDeadzoneAiming = false, deadzoneLooking = false, deadzoneZooming = false, swayLeadingMode = false;
    bool swayLeadingFollowCrosshair = true;
    // In swayLeadingMode: how far the gun leads the look (yaw and pitch steps, degrees).
    float leadRoll = 0, leadPitch = 0;
    float verticalSpeed = 1, horizontalSpeed = 1, swayAmount = 1, neutralSpeed = 0.2f, swayAmt = 1;
    float maxFreeAimFOV = 15;
    float animOffsetTarg = 0, animSpeed = 1;
    float x = 0, y = 0;
    // The running sums of x and y (the pivot's and the child's turn away from neutral).
    float sumX = 0, sumY = 0;
    // Free aim is on this frame; and the suspensions that put it back afterwards.
    bool dzAiming = false;
    bool dzSprintState = false, dzProneState = false, dzClimbState = false, dzAimState = false;
    // The point the pivot and its child turn about (this object when empty).
    Handle<Transform> pivot;
    Handle<GunSway> GunSwayComponent;
    Handle<Ironsights> IronsightsComponent;
    Handle<CamAndWeapAnims> CamAndWeapAnimsComponent;
    // Jump and landing animations played (for inspection).
    int jumpAnims = 0, landAnims = 0;

    void PlayJumpAnim();
    void PlayLandAnim();
    void ToggleDeadzoneZooming() { deadzoneZooming = !deadzoneZooming; }
    void ToggleSwayLeadingMode() { swayLeadingMode = !swayLeadingMode; }
    // The world point the pivot turns about.
    Vector3 PivotPoint() const;

    void Start() override;
    void Update() override;

private:
    bool UpdateFreeAim(double now);
    bool wasFreeAim_ = true;
    float xVel_ = 0, yVel_ = 0, leadRollVel_ = 0, leadPitchVel_ = 0;
    double suspendEnd_ = -16;
};
