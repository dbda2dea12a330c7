// Ironsights: weapon placement, field of view and sights.
#include "kit/camera/ironsights.h"

#include "kit/camera/cam_and_weap_anims.h"
#include "kit/camera/camera_control.h"
#include "kit/camera/smooth_mouse_look.h"
#include "kit/camera/weapon_pivot.h"
#include "kit/motor/fps_rigid_body_walker.h"
#include "kit/motor/input_control.h"
#include "kit/player/fps_player.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/weapon_behavior.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"

namespace {
Vector3 Toward(const Vector3& v, const Vector3& target, float rate) { return Vector3::MoveTowards(v, target, rate); }
}  // namespace

// The search order matters: both cameras, the look and the bob animations are reached through
// CameraControl, so it has to be found first. Handles that find nothing stay empty, and their
// users test Get() before reading them.
void Ironsights::Start() {
    FPSWalker = GetComponent<FPSRigidBodyWalker>();
    FPSPlayerComponent = GetComponent<FPSPlayer>();
    InputComponent = GetComponent<InputControl>();
    World* world = GetWorld();
    if (world) {
        CameraControlComponent = world->FindObjectOfType<CameraControl>();
        PlayerWeaponsComponent = world->FindObjectOfType<PlayerWeapons>();
        WeaponPivotComponent = world->FindObjectOfType<WeaponPivot>();
    }
    if (CameraControl* cam = CameraControlComponent.Get()) {
        MainCamera = cam->GetComponent<Camera>();
        WeaponCamera = cam->WeaponCamera;
        if (Transform* parent = cam->GetTransform()->Parent()) {
            SmoothMouseLookComponent = parent->Owner()->GetComponent<SmoothMouseLook>();
            CamAndWeapAnimsComponent = parent->Owner()->GetComponent<CamAndWeapAnims>();
        }
    }
    AudioSource* s = Owner()->AddComponent<AudioSource>();
    s->spatialBlend = 0;
    s->playOnAwake = false;
    aSource = s;
    nextFov = newFov = defaultFov;
    // Runs last because SetBobState returns early until the look component is known.
    PlayIdleAnim();
}

// Writes the three flags together, and the callers below pass exactly one as true, so no earlier
// state stays set in the animator. That animator sits on the look object, the camera's parent.
void Ironsights::SetBobState(bool idle, bool walking, bool sprinting) {
    SmoothMouseLook* look = SmoothMouseLookComponent.Get();
    if (!look) return;
    if (Animator* a = look->GetComponent<Animator>()) {
        a->SetBool("Walking", walking);
        a->SetBool("Sprinting", sprinting);
        a->SetBool("Idle", idle);
    }
}
void Ironsights::PlayIdleAnim() { SetBobState(true, false, false); }
void Ironsights::PlayWalkingAnim() { SetBobState(false, true, false); }
void Ironsights::PlaySprintingAnim() { SetBobState(false, false, true); }

// Each frame first eases the gun and the field of view toward targets stored by the previous
// frame, then picks the posture offsets, places the gun, and last works out new targets (nextPos,
// nextFov, the damp times). Targets written here therefore show one frame later. The posture and
// jump blocks have to run before nextPos is built, since it sums bobMove, sideMove, idleX, idleY
// and jumpmove.
void Ironsights::Update() {
    const float dt = Time::DeltaTime();
    const float sdt = Time::SmoothDeltaTime();
    // A paused or zero-length frame changes nothing, which keeps the damping below from working
    // with a zero time step.
    if (Time::TimeScale() <= 0 || dt <= 0 || sdt <= 0) return;
    FPSRigidBodyWalker* motor = FPSWalker.Get();
    FPSPlayer* player = FPSPlayerComponent.Get();
    PlayerWeapons* set = PlayerWeaponsComponent.Get();
    WeaponBehavior* w = set ? set->CurrentWeaponBehavior() : nullptr;
    SmoothMouseLook* look = SmoothMouseLookComponent.Get();
    InputControl* input = InputComponent.Get();
    // A null set gives a null w, so this test also covers set, which is used unchecked further
    // down. The look is optional and tested at each use.
    if (!motor || !player || !w || !input) return;
    const double now = Time::TimeSinceStart();
    reloading = w->reloading;
    const bool zoomed = player->zoomed;

    // Eases the smoothing time itself at one unit per second: going from 0.18 to 0.09 on aiming
    // takes 0.09 s, so the gun's speed does not jump.
    yDampSpeedAmt = Mathf::MoveTowards(yDampSpeedAmt, yDampSpeed, dt);
    // For 0.1 s after playerMovedTime, a standing player's gun is put straight at its target
    // instead of gliding there. SmoothMouseLook skips its smoothing over the same interval, so
    // view and gun arrive together.
    const bool justMoved = look && now < look->playerMovedTime + 0.1 && !motor->moving;
    if (justMoved) {
        newPos = nextPos;
        zPosRec = zPosRecNext;
    } else {
        newPos.x = Mathf::SmoothDamp(newPos.x, nextPos.x, posVel_.x, yDampSpeedAmt, Mathf::Infinity, sdt);
        newPos.y = Mathf::SmoothDamp(newPos.y, nextPos.y, posVel_.y, yDampSpeedAmt, Mathf::Infinity, sdt);
        newPos.z = Mathf::SmoothDamp(newPos.z, nextPos.z, posVel_.z, zDampSpeed, Mathf::Infinity, sdt);
        zPosRec = Mathf::SmoothDamp(zPosRec, zPosRecNext, zRecVel_, 0.25f, Mathf::Infinity, sdt);
    }

    // Field of view: the weapon camera keeps its difference to the main camera's last value (a
    // scope's narrow view would take it to nothing or below, so it keeps a degree).
    if (Camera* main = MainCamera.Get()) {
        newFov = Mathf::SmoothDamp(main->fieldOfView, nextFov, fovVelocity_, FovSmoothSpeed, Mathf::Infinity, sdt);
        // With the default difference of 20, a main view of 75 gives 55, and one of 15 would give
        // -5 and is held at 1. This has to run before the main camera receives newFov.
        if (Camera* weaponCam = WeaponCamera.Get())
            weaponCam->fieldOfView = Mathf::Max(1.0f, main->fieldOfView - weaponCamFovDiff);
        main->fieldOfView = newFov;
    }

    // Recoil pull-back for 0.1 s after a shot.
    if (now < w->shootStartTime + 0.1) zPosRecNext = zoomed ? w->kickBackAmtZoom : w->kickBackAmtUnzoom;
    else zPosRecNext = w->pullBackAmt != 0 ? w->pullBackAmt * w->fireHoldMult : 0.0f;

    // Posture placement.
    const bool crouchedLow = motor->crouched || motor->midPos < 0.85f * motor->standingCamHeight;
    if (!motor->moving) {
        if (motor->grounded) PlayIdleAnim();
        nextFov = defaultFov;
        horizontalGunPosAmt = w->unzoomXPosition;
        // Standing still ignores this offset, since horizontalGunPosAmt was just set without it.
        // The slow drain of 0.25 per second only decides where the offset resumes on the next
        // move.
        if (sprintXPositionAmt > 0) sprintXPositionAmt = Mathf::Max(0.0f, sprintXPositionAmt - 0.25f * dt);
        if (!reloading && crouchedLow && !zoomed) {
            bobMove = w->crouchYPosition;
            sideMove = w->crouchXPosition;
        } else {
            bobMove = sideMove = 0;
        }
        float k = 0.0012f, a = w->idleSwayAmt;
        if (zoomed && w->meleeSwingDelay == 0) {
            k = 0.0005f;
            a = w->zoomIdleSwayAmt;
        }
        const float tt = static_cast<float>(Time::TimeSinceStart());
        // The two sines run at different rates, about 5.0 s and 4.2 s per cycle, so the gun drifts
        // along a loop rather than a line. With idleSwayAmt 1 and no zoom it strays at most 0.0012
        // units on each axis.
        idleX = Mathf::Sin(tt * 1.25f) * k * a;
        idleY = Mathf::Sin(tt * 1.5f) * k * a;
    } else {
        idleX = idleY = 0;
        const bool sprintPlace = motor->sprintActive && !motor->crouched && !motor->cancelSprint &&
                                 motor->midPos >= motor->standingCamHeight;
        if (sprintPlace && motor->fallingDistance < 0.75f && !zoomed && !motor->jumping) {
            if (!reloading || motor->sprintReload) {
                if (motor->grounded) PlaySprintingAnim();
                else PlayIdleAnim();
                const bool forward = motor->forwardSprintOnly ? motor->inputY != 0 : motor->moving;
                nextFov = forward && !motor->prone ? sprintFov : defaultFov;
                if (!reloading) {
                    sprintXPositionAmt = Mathf::MoveTowards(sprintXPositionAmt, w->sprintXPosition, 16 * dt);
                    horizontalGunPosAmt = w->unzoomXPosition + sprintXPositionAmt;
                    if (gunRunUp < 1.4f) gunRunUp += 0.25f * dt;
                    bobMove = gunup + w->sprintYPosition;
                    sideMove = 0;
                } else {
                    bobMove = sideMove = 0;
                    gunRunUp = 1;
                    sprintXPositionAmt = Mathf::MoveTowards(sprintXPositionAmt, 0, 16 * dt);
                    horizontalGunPosAmt = w->unzoomXPosition + sprintXPositionAmt;
                }
            } else {
                // Reached when a reload runs while sprintReload is off: the gun dips by 0.01 and
                // the view returns to its default, while sideMove and horizontalGunPosAmt keep
                // their last values.
                bobMove = -0.01f;
                gunRunUp = 1;
                nextFov = defaultFov;
                switchMove = 0;
            }
        } else {
            if (motor->grounded) PlayWalkingAnim();
            else PlayIdleAnim();
            gunRunUp = 1;
            sprintXPositionAmt = Mathf::MoveTowards(sprintXPositionAmt, 0, 16 * dt);
            nextFov = defaultFov;
            horizontalGunPosAmt = w->unzoomXPosition + sprintXPositionAmt;
            if (!reloading) {
                // sideMove is left alone because the aimed nextPos does not include it.
                if (zoomed && w->meleeSwingDelay == 0) bobMove = 0;
                else if (!crouchedLow) {
                    bobMove = w->walkYPosition;
                    sideMove = 0;
                } else {
                    bobMove = w->crouchWalkYPosition;
                    sideMove = w->crouchXPosition;
                }
            } else {
                bobMove = sideMove = 0;
            }
        }
    }

    // Gun position, written only once the level has run 0.3 s.
    Vector3 weapPosAnim;
    if (CamAndWeapAnims* anims = CamAndWeapAnimsComponent.Get()) weapPosAnim = anims->weapPosAnim;
    // zPosRec is added here rather than into nextPos, so the recoil keeps its own 0.25 s smoothing
    // and does not disturb the move between aimed and unaimed depth.
    tempGunPos = Vector3{newPos.x + weapPosAnim.x * weapPositionBobAmt.x, newPos.y + weapPosAnim.y * weapPositionBobAmt.y,
                         newPos.z + zPosRec - weapPosAnim.z * weapPositionBobAmt.z};
    if (!w->unarmed && Time::TimeSinceLevelLoad() > 0.3) w->GetTransform()->SetLocalPosition(tempGunPos);
    if (Transform* gunParent = w->GetTransform()->Parent()) {
        // The gun's parent recenters slowly and pitches with the bob and the pivot's animation.
        const float f = Mathf::Min(1.0f, 0.005f * sdt * 60.0f);
        // Moved only when off centre: each move re-marks the whole weapon below it.
        if (gunParent->LocalPosition() != Vector3::Zero())
            gunParent->SetLocalPosition(Vector3::Lerp(gunParent->LocalPosition(), Vector3::Zero(), f));
        Vector3 weapAngleAnim;
        if (CamAndWeapAnims* anims = CamAndWeapAnimsComponent.Get()) weapAngleAnim = anims->weapAngleAnim;
        WeaponPivot* wp = WeaponPivotComponent.Get();
        // For example, an animation value of 0.5 with weight 1 and an animOffsetTarg of 0.1 gives
        // 0.5 * 6.5 + 0.1 * 6 = 3.85 degrees.
        const float target = weapAngleAnim.y * weapAngleBobAmt.y * 6.5f + (wp ? wp->animOffsetTarg : 0.0f) * 6.0f;
        // WeaponPivot takes pivotAmt as its child's neutral pitch, so this value must keep
        // matching the pitch applied below, or the pivot would pull against the bob.
        pivotAmt = Mathf::SmoothDampAngle(pivotAmt, target, pivotVel_, 0.04f, Mathf::Infinity, sdt);
        // Turned by the change since the last frame, so that the free-aim pitch of the weapon
        // pivot rides on top of it.
        // A turn too small to see waits until it adds up.
        rotateAmtNeutral = Mathf::DeltaAngle(appliedPivotAmt_, pivotAmt);
        if (Mathf::Abs(rotateAmtNeutral) > 1e-4f) {
            // Advanced only when the turn is made, so skipped changes stay in the next difference:
            // two frames of 0.00006 give 0.00012, which passes the 0.0001 threshold.
            appliedPivotAmt_ = pivotAmt;
            const Vector3 point = wp ? wp->PivotPoint() : gunParent->Position();
            gunParent->RotateAround(point, gunParent->Right(), rotateAmtNeutral);
        }
    }

    // Jump dip.
    if (motor->jumping || motor->fallingDistance > 1.25f) {
        if (zoomed) jumpmove = -0.01f;
        else jumpmove = now < motor->airTime + 0.175 ? 0.015f : -0.1f;
    } else {
        jumpmove = 0;
    }

    // With inputX 0.3, inputY 0.5 and deadzone 0.2 this is max(0.3, 0.7) = 0.7. With no input it
    // falls to the deadzone value, and sprinting counts as full input.
    moveInputSpeed = motor->sprintActive ? 1.0f
                                         : Mathf::Min(1.0f, Mathf::Max(Mathf::Abs(motor->inputX),
                                                                       Mathf::Abs(motor->inputY) + input->deadzone));
    moveInputAmt = Mathf::MoveTowards(moveInputAmt, moveInputSpeed, 3.5f * dt);

    const bool readied = set->switchTime + w->readyTimeAmt < now;
    // zoomed alone is not enough: a reload, a weapon that is not ready yet, slot 0 or hit points
    // of 1 or less keep the unaimed placement while zoomed stays true.
    const bool aimed = zoomed && player->hitPoints > 1 && readied && !reloading && set->currentWeapon != 0 &&
                       w->reloadLastStartTime + w->reloadLastTime < now;
    if (aimed) {
        strafeSideAmt = Mathf::MoveTowards(strafeSideAmt, reloading ? 0.0f : w->strafeSideZoom, 16 * dt);
        // side and raise count for two thirds here, so 0.03 becomes 0.02. sideMove and the lean
        // are left out, which holds the sights in line.
        nextPos = Vector3{idleX + w->zoomXPosition + side / 1.5f + motor->inputX * 0.1f * strafeSideAmt,
                          idleY + w->zoomYPosition + raise / 1.5f + bobMove + switchMove + climbMove + jumpAmt + jumpmove,
                          w->zoomZPosition};
        nextFov = w->zoomFOV;
        // zoomSfxState is true while unaimed, so the sound plays once per change and not on each
        // aimed frame. It flips even with no clip set.
        if (zoomSfxState && w->meleeSwingDelay == 0 && !w->unarmed) {
            if (AudioSource* s = aSource.Get())
                if (sightsUpSnd) {
                    s->pitch = Time::TimeScale();
                    s->PlayOneShot(sightsUpSnd, 1.0f);
                }
            zoomSfxState = false;
        }
        zDampSpeed = 0.15f;
        yDampSpeed = 0.09f;
        FovSmoothSpeed = 0.09f;
        motor->zoomSpeed = true;
        // Computed from the base sensitivity each frame, because scaling sensitivityAmt in place
        // would shrink it further every time. With 4 and 0.5 it stays at 2.
        if (look && !w->zoomIsBlock) look->sensitivityAmt = look->sensitivity * w->zoomSensitivity;
        camPositionBobAmt = Toward(camPositionBobAmt, zoomPositionBob, 24 * sdt);
        camAngleBobAmt = Toward(camAngleBobAmt, zoomAngleBob, 24 * sdt);
        weapPositionBobAmt = Toward(weapPositionBobAmt, w->zoomBobPosition, 24 * sdt);
        weapAngleBobAmt = Toward(weapAngleBobAmt, w->zoomBobAngles, 24 * sdt);
        bobSpeed = Mathf::MoveTowards(bobSpeed, (motor->crouched ? zoomBobSpeedCrouch : zoomBobSpeed) * swimBobSpeedAmt * moveInputAmt,
                                      16 * sdt);
    } else {
        FovSmoothSpeed = 0.18f;
        zDampSpeed = 0.1f;
        yDampSpeed = set->switching ? 0.2f : 0.18f;
        nextPos = Vector3{side + idleX + sideMove + horizontalGunPosAmt + motor->leanAmt / 60.0f +
                              motor->inputX * 0.1f * strafeSideAmt,
                          raise + idleY + bobMove + climbMove + switchMove + jumpAmt + jumpmove + w->unzoomYPosition,
                          w->unzoomZPosition};
        motor->zoomSpeed = false;
        if (!zoomSfxState && w->meleeSwingDelay == 0 && !w->unarmed) {
            if (AudioSource* s = aSource.Get())
                if (sightsDownSnd) {
                    s->pitch = Time::TimeScale();
                    s->PlayOneShot(sightsDownSnd, 1.0f);
                }
            zoomSfxState = true;
        }
        if (look) look->sensitivityAmt = look->sensitivity;
        // Unlike the sprint placement above, this also ends when fire is held, so the bob leaves
        // its sprint values while shooting.
        const bool sprintBob = motor->sprintActive && !motor->cancelSprint && !motor->crouched &&
                               motor->midPos >= motor->standingCamHeight && !zoomed && !input->fireHold &&
                               !(motor->forwardSprintOnly && motor->inputY == 0);
        if (sprintBob) {
            strafeSideAmt = Mathf::MoveTowards(strafeSideAmt, reloading ? 0.0f : w->strafeSideSprint, 16 * dt);
            camPositionBobAmt = Toward(camPositionBobAmt, sprintPositionBob, 16 * sdt);
            camAngleBobAmt = Toward(camAngleBobAmt, sprintAngleBob, 16 * sdt);
            weapPositionBobAmt = Toward(weapPositionBobAmt, w->sprintBobPosition, 24 * sdt);
            weapAngleBobAmt = Toward(weapAngleBobAmt, w->sprintBobAngles, 24 * sdt);
            bobSpeed = Mathf::MoveTowards(bobSpeed * moveInputAmt, sprintBobSpeed, 16 * sdt);
            // Must follow the nextPos assignment above, which put unzoomZPosition here.
            if (!reloading) nextPos.z = w->sprintZPosition;
        } else {
            strafeSideAmt = Mathf::MoveTowards(strafeSideAmt, reloading ? 0.0f : w->strafeSideUnzoom, 16 * dt);
            // With crouched off and midPos under 85% of standingCamHeight, neither this case nor
            // the next one runs, and the bob weights and speed hold their last values.
            if (!motor->crouched && motor->midPos >= 0.85f * motor->standingCamHeight) {
                camPositionBobAmt = Toward(camPositionBobAmt, walkPositionBob, 16 * sdt);
                camAngleBobAmt = Toward(camAngleBobAmt, walkAngleBob, 16 * sdt);
                weapPositionBobAmt = Toward(weapPositionBobAmt, w->walkBobPosition, 24 * sdt);
                weapAngleBobAmt = Toward(weapAngleBobAmt, w->walkBobAngles, 24 * sdt);
                bobSpeed = Mathf::MoveTowards(bobSpeed, walkBobSpeed * swimBobSpeedAmt * moveInputAmt, 16 * sdt);
            } else if (motor->crouched) {
                camPositionBobAmt = Toward(camPositionBobAmt, crouchPositionBob, 16 * sdt);
                camAngleBobAmt = Toward(camAngleBobAmt, crouchAngleBob, 16 * sdt);
                weapPositionBobAmt = Toward(weapPositionBobAmt, w->crouchBobPosition, 24 * sdt);
                weapAngleBobAmt = Toward(weapAngleBobAmt, w->crouchBobAngles, 24 * sdt);
                bobSpeed = Mathf::MoveTowards(bobSpeed * moveInputAmt, crouchBobSpeed, 16 * sdt);
            }
        }
    }
    // This is the animator whose flags SetBobState sets, so bobSpeed scales the playback of the
    // idle, walking and sprinting states alike.
    if (look)
        if (Animator* a = look->GetComponent<Animator>()) a->speed = bobSpeed;
}
