// WeaponPivot: on the weapon pivot under the rig: returns the pivot and its child to their
// neutral pose, plays the jump and landing animations ("WeaponJump", "WeaponLand"), and hands
// GunSway its sway amount. The free-aim mode it carries stays off (nothing switches it on).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class GunSway;

class WeaponPivot : public Behaviour {
public:
    bool noDeadzoneAiming = false, deadzoneLooking = false, deadzoneZooming = false, swayLeadingMode = false;
    float verticalSpeed = 1, horizontalSpeed = 1, swayAmount = 1, neutralSpeed = 0.2f, swayAmt = 1;
    float maxFreeAimFOV = 15;
    float animOffsetTarg = 0, animSpeed = 1;
    float x = 0, y = 0;
    Handle<GunSway> GunSwayComponent;
    // Jump and landing animations played (for inspection).
    int jumpAnims = 0, landAnims = 0;

    void PlayJumpAnim();
    void PlayLandAnim();
    void ToggleDeadzoneZooming() { deadzoneZooming = !deadzoneZooming; }
    void ToggleSwayLeadingMode() { swayLeadingMode = !swayLeadingMode; }

    void Start() override;
    void Update() override;
};
