// GunSway: rig rotation, turn-rate sway and shot roll.
#include "kit/camera/gun_sway.h"

#include "kit/camera/camera_control.h"
#include "kit/camera/ironsights.h"
#include "kit/camera/smooth_mouse_look.h"
#include "kit/motor/fps_rigid_body_walker.h"
#include "kit/motor/input_control.h"
#include "kit/player/fps_player.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/weapon_behavior.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"

// Turns the rig to the camera's pitch and yaw and derives sway from how far a damped copy of those
// angles lags behind. Start takes the camera reference from the mouse look; without a reference
// Update sets swayVal and returns. The offsets are computed, clamped and handed to Ironsights
// before the damped copy moves on, because moving it first would remove the lag being measured.
void GunSway::Start() {
    PlayerWeaponsComponent = GetComponent<PlayerWeapons>();
    if (World* world = GetWorld()) {
        SmoothMouseLookComponent = world->FindObjectOfType<SmoothMouseLook>();
        IronsightsComponent = world->FindObjectOfType<Ironsights>();
        FPSWalkerComponent = world->FindObjectOfType<FPSRigidBodyWalker>();
    }
    if (SmoothMouseLook* look = SmoothMouseLookComponent.Get()) cameraObj = look->GetTransform();
}

void GunSway::Update() {
    FPSPlayer* player = IronsightsComponent ? IronsightsComponent->FPSPlayerComponent.Get() : nullptr;
    const bool zoomed = player && player->zoomed;
    swayVal = zoomed ? swayAmount * 0.5f : swayAmount;
    const float dt = Time::DeltaTime();
    if (Time::TimeScale() <= 0 || dt <= 0) return;
    Transform* cam = cameraObj.Get();
    if (!cam) return;
    PlayerWeapons* set = PlayerWeaponsComponent.Get();
    WeaponBehavior* w = set ? set->CurrentWeaponBehavior() : nullptr;
    FPSRigidBodyWalker* motor = FPSWalkerComponent.Get();
    const float unzoomed = w ? w->swayAmountUnzoomed : 1.0f;
    const float zoomedAmt = w ? w->swayAmountZoomed : 1.0f;
    // The order sets the priority: canRun wins over aiming, and reloading while zoomed falls
    // through to the unzoomed values. With swayAmount 1 and multipliers of 1 the limits are 0.02,
    // 0.0125 (swayVal is halved by zoom) and 0.035.
    if (motor && motor->canRun) {
        swingAmt = swayVal * 0.02f * unzoomed;
        swingSpeed = swayVal * 0.000025f * unzoomed;
    } else if (zoomed && w && !w->reloading) {
        swingAmt = swayVal * 0.025f * zoomedAmt;
        swingSpeed = swayVal * 0.0001f * zoomedAmt;
    } else {
        swingAmt = swayVal * 0.035f * unzoomed;
        swingSpeed = swayVal * 0.00015f * unzoomed;
    }

    const Vector3 e = cam->EulerAngles();
    targetRotation = Vector3{e.x, e.y, 0};
    // Without this the first frame would measure the lag from angle zero and could throw the
    // weapon to its sway limit.
    if (!primed_) {
        targetRotation2 = targetRotation;
        primed_ = true;
    }
    SmoothMouseLook* look = SmoothMouseLookComponent.Get();
    // Within this delay after playerMovedTime the offsets are not recomputed; the last ones are
    // clamped to the current limits and passed on.
    if (!look || Time::TimeSinceStart() > look->playerMovedTime + 0.2 * Time::TimeScale()) {
        if (dzAiming && InputControl::instance) {
            localRaise = InputControl::instance->lookY * -0.002f;
            localSide = InputControl::instance->lookX * -0.002f;
        } else {
            // Dividing by dt turns the lag into a turn rate. At swingSpeed 0.00015 and dt 0.02, a
            // lag of 2 degrees gives 0.015, while 10 degrees gives 0.075 and is clamped to 0.035.
            // DeltaAngle makes 359 to 1 count as 2 degrees.
            localRaise = swingSpeed / dt * Mathf::DeltaAngle(targetRotation2.x, targetRotation.x);
            localSide = -swingSpeed / dt * Mathf::DeltaAngle(targetRotation2.y, targetRotation.y);
        }
    }
    localSide = Mathf::Clamp(localSide, -swingAmt, swingAmt);
    localRaise = Mathf::Clamp(localRaise, -swingAmt, swingAmt);
    if (Ironsights* sights = IronsightsComponent.Get()) {
        sights->side = localSide;
        sights->raise = localRaise;
    }
    targetRotation2.x = Mathf::SmoothDampAngle(targetRotation2.x, targetRotation.x, velX_, dampSpeed, Mathf::Infinity, dt);
    targetRotation2.y = Mathf::SmoothDampAngle(targetRotation2.y, targetRotation.y, velY_, dampSpeed, Mathf::Infinity, dt);
    // The target falls back to 0 when shooting ends, so the kick eases out through the same
    // damping.
    const float rollTarget = (w && w->shooting) ? w->randZkick : 0.0f;
    zDamp = Mathf::SmoothDampAngle(zDamp, rollTarget, velZ_, 0.075f, Mathf::Infinity, dt);
    // Lean rolls the rig by 10 degrees per unit against its sign: leanPos 0.5 gives -5 degrees
    // before the kick is added.
    GetTransform()->SetLocalRotation(
        Quaternion::Euler(targetRotation.x, targetRotation.y, targetRotation.z - 10 * (motor ? motor->leanPos : 0.0f) + zDamp));
}
