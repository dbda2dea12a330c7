// SmoothMouseLook: the look rotation of the camera object (the main camera's parent) from the
// HUD's look deltas (InputControl lookX, lookY, which keep acting each frame until the next
// "ROTATE"), with pitch limits, the weapons' recoil offsets and smoothing. Degrees.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/quaternion.h"

class SmoothMouseLook : public Behaviour {
public:
    float sensitivity = 4;
    float sensitivityAmt = 4;
    float minimumX = -360, maximumX = 360, minimumY = -85, maximumY = 85;
    float rotationX = 0, rotationY = 0;
    float recoilX = 0, recoilY = 0;
    Quaternion xQuaternion, yQuaternion, originalRotation;
    float smoothSpeed = 0.35f;
    double playerMovedTime = -16;
    float horizontalDelta = 0;
    float inputY = 0;
    bool dzAiming = false, invertVerticalLook = false, thirdPerson = false, tpIdleCamRotate = false;

    // Reduces the angle modulo 360 and clamps it to min..max.
    static float ClampAngle(float angle, float min, float max);

    void Start() override;
    void Update() override;
};
