// SmoothMouseLook: yaw and pitch from the look axes.
#include "kit/camera/smooth_mouse_look.h"

#include "kit/motor/input_control.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"

// The remainder keeps its sign: 725 becomes 5 and -370 becomes -10. With limits of -360 and 360
// the clamp therefore never acts.
float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
    angle = std::fmod(angle, 360.0f);
    return Mathf::Clamp(angle, min, max);
}

void SmoothMouseLook::Start() {
    sensitivityAmt = sensitivity;
    const Vector3 e = GetTransform()->LocalEulerAngles();
    // Only the starting yaw is kept; pitch begins from rotationY.
    originalRotation = Quaternion::Euler(0, e.y, 0);
}

void SmoothMouseLook::Update() {
    const float ts = Time::TimeScale();
    if (ts <= 0 || Time::SmoothDeltaTime() <= 0) return;
    InputControl* input = InputControl::instance;
    const float lookX = input ? input->lookX : 0.0f;
    const float lookY = input ? input->lookY : 0.0f;
    // Holds the old yaw until the last line turns it into this frame's yaw change.
    horizontalDelta = rotationX;
    if (!dzAiming) {
        rotationX += lookX * sensitivityAmt * ts;
        rotationY += (invertVerticalLook ? -1.0f : 1.0f) * lookY * sensitivityAmt * ts;
    }
    if (maximumY - lookY * sensitivityAmt * ts < recoilY) {
        rotationY += recoilY;
        recoilY = 0;
    }
    if (maximumX - lookX * sensitivityAmt * ts < recoilX) {
        rotationX += recoilX;
        recoilX = 0;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    // Shifting both limits by the recoil keeps the sum used below within them: with recoilY 3,
    // rotationY stops at 82 and the total at 85.
    rotationY = ClampAngle(rotationY, minimumY - recoilY, maximumY - recoilY);

    xQuaternion = Quaternion::AngleAxis(rotationX + recoilX, Vector3::Up());
    yQuaternion = Quaternion::AngleAxis(rotationY + recoilY, Vector3::Left());
    const Quaternion target = originalRotation * xQuaternion * yQuaternion;
    Transform* t = GetTransform();
    Quaternion next = target;
    // Dividing by the time scale cancels its effect on the frame time, so at 60 real frames per
    // second the default factor stays near 0.35 in slow motion.
    if (Time::TimeSinceStart() >= playerMovedTime + 0.1)
        next = Quaternion::Slerp(t->LocalRotation(), target, smoothSpeed * Time::SmoothDeltaTime() * 60.0f / ts);
    const Vector3 e = next.EulerAngles();
    t->SetLocalRotation(Quaternion::Euler(e.x, e.y, 0));
    horizontalDelta = Mathf::DeltaAngle(horizontalDelta, rotationX);
}
