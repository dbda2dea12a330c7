// WeaponPivot: neutral return, free aim inside the weapon's dead zone, and the jump and landing
// animations.
#include "kit/camera/weapon_pivot.h"

#include "kit/camera/cam_and_weap_anims.h"
#include "kit/camera/gun_sway.h"
#include "kit/camera/ironsights.h"
#include "kit/camera/smooth_mouse_look.h"
#include "kit/motor/fps_rigid_body_walker.h"
#include "kit/motor/input_control.h"
#include "kit/player/fps_player.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/weapon_behavior.h"
#include "platform/anim/animator.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"

namespace {
// Degrees below which a turn is not made.
constexpr float kNoTurn = 1e-4f;

// A local angle as a signed value in -180..180.
float Signed(float degrees) { return Mathf::DeltaAngle(0.0f, degrees); }
}  // namespace

void WeaponPivot::Start() {
    GunSwayComponent = GetComponentInParent<GunSway>();
    if (GunSway* sway = GunSwayComponent.Get()) swayAmt = sway->swayAmount;
    if (World* world = GetWorld()) {
        IronsightsComponent = world->FindObjectOfType<Ironsights>();
        CamAndWeapAnimsComponent = world->FindObjectOfType<CamAndWeapAnims>();
    }
}

void WeaponPivot::PlayJumpAnim() {
    ++jumpAnims;
    if (Animator* a = GetComponent<Animator>()) a->SetTrigger("WeaponJump");
}

void WeaponPivot::PlayLandAnim() {
    ++landAnims;
    if (Animator* a = GetComponent<Animator>()) a->SetTrigger("WeaponLand");
}

Vector3 WeaponPivot::PivotPoint() const {
    const Transform* p = pivot.Get();
    return p ? p->Position() : GetTransform()->Position();
}

bool WeaponPivot::UpdateFreeAim(double now) {
    InputControl* input = InputControl::instance;
    FPSPlayer* player = input ? input->FPSPlayerComponent.Get() : nullptr;
    FPSRigidBodyWalker* motor = player ? player->GetComponent<FPSRigidBodyWalker>() : nullptr;
    SmoothMouseLook* look = motor ? motor->SmoothMouseLookComponent.Get() : nullptr;
    PlayerWeapons* set = player ? player->PlayerWeaponsComponent.Get() : nullptr;
    WeaponBehavior* w = set ? set->CurrentWeaponBehavior() : nullptr;
    if (!input || !motor || noDeadzoneAiming || (look && look->thirdPerson)) return false;
    if (input->deadzonePress) deadzoneLooking = !deadzoneLooking;
    // Sprinting, moving prone, climbing and aiming suspend free looking; after a sprint or a
    // prone move it comes back 0.1 s after the weapon's sprint recovery.
    const bool zoomed = player->zoomed;
    const bool wasSuspended = dzSprintState || dzProneState;
    dzSprintState = motor->sprintActive;
    dzProneState = motor->proneMove;
    dzClimbState = motor->climbing;
    dzAimState = zoomed;
    if (wasSuspended && !dzSprintState && !dzProneState)
        suspendEnd_ = (w ? w->recoveryTime + w->recoveryTimeAmt : now) + 0.1;
    const bool suspended = dzSprintState || dzProneState || dzClimbState || dzAimState || now < suspendEnd_;
    bool on = deadzoneLooking && !suspended;
    if (deadzoneZooming && zoomed && w && !w->zoomIsBlock && w->zoomFOV > maxFreeAimFOV) on = true;
    return on;
}

void WeaponPivot::Update() {
    const float sdt = Time::SmoothDeltaTime();
    if (Time::TimeScale() <= 0 || sdt <= 0 || Time::DeltaTime() <= 0) return;
    const double now = Time::TimeSinceStart();
    dzAiming = UpdateFreeAim(now);
    InputControl* input = InputControl::instance;
    FPSPlayer* player = input ? input->FPSPlayerComponent.Get() : nullptr;
    SmoothMouseLook* look = nullptr;
    if (player)
        if (auto* motor = player->GetComponent<FPSRigidBodyWalker>()) look = motor->SmoothMouseLookComponent.Get();
    if (player) player->dzAiming = dzAiming;
    Ironsights* sights = IronsightsComponent.Get();
    if (sights) sights->dzAiming = dzAiming;
    GunSway* sway = GunSwayComponent.Get();
    PlayerWeapons* set = player ? player->PlayerWeaponsComponent.Get() : nullptr;
    WeaponBehavior* w = set ? set->CurrentWeaponBehavior() : nullptr;

    Transform* t = GetTransform();
    Transform* child = t->ChildCount() > 0 ? t->GetChild(0) : nullptr;
    if (!dzAiming) {
        if (wasFreeAim_) {
            if (look) look->dzAiming = false;
            if (sway) sway->dzAiming = false;
        }
        const float f = Mathf::Min(1.0f, 0.005f * sdt * 60.0f);
        // Only what is off centre is moved: every move re-marks the whole weapon rig below it.
        if (t->LocalPosition() != Vector3::Zero()) t->SetLocalPosition(Vector3::Lerp(t->LocalPosition(), Vector3::Zero(), f));
        if (child && child->LocalPosition() != Vector3::Zero())
            child->SetLocalPosition(Vector3::Lerp(child->LocalPosition(), Vector3::Zero(), f));
        const bool zoomed = player && player->zoomed;
        // Back toward neutral; the bob's yaw swing joins it while not aiming.
        float bobYaw = 0;
        if (!zoomed)
            if (CamAndWeapAnims* anims = CamAndWeapAnimsComponent.Get(); anims && sights)
                bobYaw = anims->weapAngleAnim.x * sights->weapAngleBobAmt.x;
        // The child's neutral pitch is the one the sights give it from the bob and animations.
        const float yaw = Signed(t->LocalEulerAngles().y);
        const float pitch = child ? Mathf::DeltaAngle(sights ? sights->pivotAmt : 0.0f, child->LocalEulerAngles().x) : 0.0f;
        float leadX = 0, leadY = 0;
        if (!swayLeadingMode) {
            if (player) player->raycastCrosshair = false;
            if (sway) sway->swayAmount = swayAmt;
            leadRoll = leadPitch = 0;
        } else {
            // The gun leads the turn instead of trailing it (the trailing sway only while aiming
            // or sprinting), and the crosshair may follow where it points.
            if (player) player->raycastCrosshair = swayLeadingFollowCrosshair;
            const FPSRigidBodyWalker* motor = player ? player->GetComponent<FPSRigidBodyWalker>() : nullptr;
            if (sway) sway->swayAmount = zoomed || (motor && motor->sprintActive) ? swayAmt : 0.0f;
            const float lookX = input ? input->lookX : 0.0f;
            const float lookY = input ? input->lookY : 0.0f;
            leadRoll = Mathf::SmoothDamp(leadRoll, lookX * swayAmount, leadRollVel_, 0.1f, Mathf::Infinity, sdt);
            leadPitch = Mathf::SmoothDamp(leadPitch, -lookY * swayAmount, leadPitchVel_, 0.1f, Mathf::Infinity, sdt);
            leadX = leadRoll;
            leadY = leadPitch;
        }
        x = Mathf::SmoothDamp(x, -yaw * neutralSpeed - bobYaw + leadX, xVel_, sdt, Mathf::Infinity, sdt);
        y = Mathf::SmoothDamp(y, -pitch * neutralSpeed + leadY, yVel_, sdt, Mathf::Infinity, sdt);
        if (swayLeadingMode) {
            // The lead stays inside the weapon's dead zone.
            const float h = w ? w->horizontalDZ : 10.0f;
            const float up = w ? w->verticalDZUpper : 10.0f;
            const float down = w ? w->verticalDZLower : 10.0f;
            x = Mathf::Clamp(yaw + x, -h, h) - yaw;
            y = Mathf::Clamp(pitch + y, -up, down) - pitch;
        }
        sumX = yaw;
        sumY = pitch;
    } else {
        const float lookX = input ? input->lookX : 0.0f;
        const float lookY = input ? input->lookY : 0.0f;
        x = lookX * horizontalSpeed;
        y = -lookY * verticalSpeed;
        if (look) look->dzAiming = true;
        if (sway) sway->dzAiming = true;
        // Inside the weapon's dead zone the gun turns; at its edge the view does.
        const float h = w ? w->horizontalDZ : 10.0f;
        const float up = w ? w->verticalDZUpper : 10.0f;
        const float down = w ? w->verticalDZLower : 10.0f;
        const float ts = Time::TimeScale();
        if (sumX + x > h || sumX + x < -h) {
            x = Mathf::Clamp(sumX + x, -h, h) - sumX;
            if (look) look->rotationX += lookX * look->sensitivityAmt * ts;
        }
        if (sumY + y < -up || sumY + y > down) {
            y = Mathf::Clamp(sumY + y, -up, down) - sumY;
            if (look) look->rotationY += lookY * look->sensitivityAmt * ts;
        }
        sumX += x;
        sumY += y;
    }
    wasFreeAim_ = dzAiming;
    // Turns too small to see are not made (each would re-mark the rig below).
    const Vector3 point = PivotPoint();
    if (Mathf::Abs(x) > kNoTurn) t->RotateAround(point, t->Up(), x);
    if (child && Mathf::Abs(y) > kNoTurn) child->RotateAround(point, t->Right(), y);
}
