// FPSRigidBodyWalker: the player's rigid-body movement.
#include "kit/motor/fps_rigid_body_walker.h"

#include <cmath>

#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "kit/camera/camera_control.h"
#include "kit/camera/smooth_mouse_look.h"
#include "kit/camera/weapon_pivot.h"
#include "kit/effects/play_audio_at_pos.h"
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
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace {
// Drives the player as a rigid body from two callbacks. Update handles posture changes and jumps
// once a frame; FixedUpdate finds the ground, then settles water, falls, sprint, speeds and
// capsule size, and last applies a velocity change. That order matters, because the later stages
// read grounded and swimming. Posture flags set in Update reach the capsule in the next physics
// step, and heights are measured from a foot level that stays put while the capsule shrinks.
float Approach(float current, float target, float rate) { return Mathf::MoveTowards(current, target, rate); }
}  // namespace

void FPSRigidBodyWalker::Start() {
    InputComponent = GetComponent<InputControl>();
    FPSPlayerComponent = GetComponent<FPSPlayer>();
    body = GetComponent<Rigidbody>();
    capsule = GetComponent<CapsuleCollider>();
    if (World* world = GetWorld()) {
        CameraControlComponent = world->FindObjectOfType<CameraControl>();
        SmoothMouseLookComponent = world->FindObjectOfType<SmoothMouseLook>();
    }
    if (SmoothMouseLook* look = SmoothMouseLookComponent.Get()) cameraObj = look->Owner();
    if (CameraControl* cam = CameraControlComponent.Get()) cameraSmoothSpeedAmt = cam->camSmoothSpeed;
    moveSpeedMult = 1;
    staminaForSprintAmt = staminaForSprint;
    // The height above a reference of 2.24, so a capsule of 2.24 gives 0 and leaves the jump speed
    // and capsule rate below unscaled.
    playerHeightMod = standingCapsuleheight - 2.24f;
    if (CapsuleCollider* c = capsule.Get()) {
        c->SetHeight(standingCapsuleheight);
        c->SetCenter(Vector3::Zero());
        // Slightly narrower than the body, so that sweeps do not begin in contact with a wall
        // beside it.
        capsuleCheckRadius = c->Radius() * 0.9f;
    }
    capsuleCastHeight = standingCapsuleheight * 0.45f;
    rayCastHeight = standingCapsuleheight * 1.3f;
    // This equals multiplying by the standing height over 2.24: at 2.8 the factor is 1 / (1 - 0.56
    // / 2.8) = 1.25. The field is scaled in place, so running it twice would scale it twice.
    jumpSpeed = jumpSpeed / (1 - playerHeightMod / standingCapsuleheight);
    // UpdateSprint waits this long between the press and the sprint: hold starts at once, while
    // both waits for 0.4.
    switch (sprintMode) {
        case sprintType::hold: sprintDelay = 0; break;
        case sprintType::toggle: sprintDelay = 999; break;
        case sprintType::both: sprintDelay = 0.4f; break;
    }
    midPos = standingCamHeight;
    // Falls are measured from where the player starts.
    fallStartLevel = GetTransform()->Position().y;
    // Contacts would otherwise tip the capsule over; Update sets the yaw through the transform
    // instead.
    if (Rigidbody* rb = body.Get()) rb->SetFreezeRotation(true);
}

// The object's position is the middle of the standing capsule. This holds for a crouch too, since
// FixedUpdate lowers the centre as it shortens the capsule. With a standing height of 2 and y at
// 1, the foot is at 0 in either posture.
float FPSRigidBodyWalker::FootY() const { return GetTransform()->Position().y - standingCapsuleheight * 0.5f; }

// Tests a capsule of the given height standing on the present foot level. clipMask must leave out
// the player's own layer, or the body would block itself.
bool FPSRigidBodyWalker::RoomFor(float height) const {
    const CapsuleCollider* c = capsule.Get();
    const float r = c ? c->Radius() * 0.9f : 0.36f;
    const Vector3 pos = GetTransform()->Position();
    const float foot = FootY();
    // The extra 0.1 keeps the floor from counting as an obstacle. With the foot at 0, radius 0.36
    // and height 2, the sphere centres are at 0.46 and 1.64, so the top reaches 2.
    const Vector3 bottom{pos.x, foot + r + 0.1f, pos.z};
    // A height too small for two separate spheres puts both centres at the same point instead of
    // crossing them.
    const Vector3 top{pos.x, foot + Mathf::Max(height - r, r + 0.1f), pos.z};
    return !Physics::CheckCapsule(bottom, top, r, clipMask, QueryTriggerInteraction::Ignore);
}

// Covers rising from prone to a crouch, crouching from standing, and standing up. Where there is
// no room it returns before touching any flag or time, so a refused change does not start the
// delay again.
void FPSRigidBodyWalker::ToggleCrouch(bool wantCrouch) {
    if (wantCrouch && prone) {
        // From prone up to a crouch, when a crouching capsule fits.
        if (!RoomFor(crouchingCapsuleHeight)) return;
        prone = false;
        crouched = true;
        camDampSpeed = 0.15f;
        // Both posture times are stamped on this path, so proneDelay also runs from here.
        lastProneTime = Time::TimeSinceStart();
        EventManagement::PlayEvent(EventName::SETCROUCH, std::string("true"));
    } else if (wantCrouch) {
        crouched = true;
        camDampSpeed = 0.1f;
        sprintActive = false;
        canRun = false;
        EventManagement::PlayEvent(EventName::SETCROUCH, std::string("true"));
    } else {
        if (!RoomToStand()) return;
        crouched = false;
        camDampSpeed = 0.2f;
        EventManagement::PlayEvent(EventName::SETCROUCH, std::string("false"));
    }
    lastCrouchTime = Time::TimeSinceStart();
}

// Lying down needs no room check; getting up goes straight to standing and therefore needs the
// full height. Crouched is cleared because the two postures exclude each other.
void FPSRigidBodyWalker::ToggleProne(bool wantProne) {
    if (wantProne) {
        prone = true;
        crouched = false;
        camDampSpeed = 0.15f;
        sprintActive = false;
        canRun = false;
        EventManagement::PlayEvent(EventName::SETCROUCH, std::string("false"));
    } else {
        if (!RoomToStand()) return;
        prone = false;
        camDampSpeed = 0.2f;
    }
    lastProneTime = Time::TimeSinceStart();
}

void FPSRigidBodyWalker::Update() {
    InputControl* input = InputComponent.Get();
    if (!input) return;
    const double now = Time::TimeSinceStart();
    Transform* t = GetTransform();
    if (CapsuleCollider* c = capsule.Get()) capsuleCheckRadius = c->Radius() * 0.9f;

    // The body turns with the look's yaw only.
    if (SceneObject* cam = cameraObj.Get()) t->SetRotation(Quaternion::Euler(0, cam->GetTransform()->EulerAngles().y, 0));

    // Crouch: each pulse toggles, once per press and not sooner than crouchDelay after the last.
    if (allowCrouch && !swimming && !climbing) {
        if (input->crouchHold) {
            // crouchState remembers that this press was handled. A press that comes within
            // crouchDelay is used up as well, so the flag has to drop and rise again before
            // another toggle.
            if (!crouchState) {
                crouchState = true;
                if (now > lastCrouchTime + crouchDelay) ToggleCrouch(!crouched);
            }
        } else {
            crouchState = false;
            if (crouched && sprintActive && RoomToStand()) ToggleCrouch(false);
        }
    }
    // A sprint, climb or swim stands the player up when there is room.
    if (!input->crouchHold && crouched && (climbing || swimming) && RoomToStand()) ToggleCrouch(false);
    // Unlike the crouch flag, which can raise a prone player to a crouch, this goes straight to
    // standing.
    if (!input->proneHold && prone && (sprintActive || climbing || swimming) && RoomToStand()) ToggleProne(false);

    // Prone: pulses of the prone flag, like crouching, at most once per proneDelay.
    if (allowProne && !swimming && !climbing) {
        if (input->proneHold) {
            if (!proneState) {
                proneState = true;
                if (now > lastProneTime + proneDelay) ToggleProne(!prone);
            }
        } else {
            proneState = false;
        }
    }

    // midPos is set in FixedUpdate, so these flags follow a posture change only after the next
    // physics step.
    crouchRisen = midPos > 0.5f * crouchingCamHeight;
    proneRisen = midPos > 0.95f * standingCamHeight;
    proneMove = false;

    // The inputs come from the last physics step, after its dead zone; small values up to 0.15 do
    // not count as moving.
    moving = Mathf::Abs(inputY) > 0.15f || Mathf::Abs(inputX) > 0.15f;
    proneMove = prone && moving;
    if (moving) {
        float spread = 1.0f;
        int row = 0;
        if (PlayerWeapons* set = FPSPlayerComponent ? FPSPlayerComponent->PlayerWeaponsComponent.Get() : nullptr)
            if (WeaponBehavior* w = set->CurrentWeaponBehavior()) {
                spread = w->spreadPerShot;
                row = w->weaponID;
            }
        const float bodySpeed = body ? body->Velocity().Magnitude() : 0.0f;
        const auto& table = Configure::Weapons();
        // An ID outside the table gives no recoil, which makes the accuracy value 0.
        const float recoil = (row >= 0 && row < static_cast<int>(table.size())) ? table[row].recoil : 0.0f;
        // A spread of 2 at speed 4 with recoil 0.5 sends (2 + 2) * 0.5 = 2. Nothing is sent while
        // standing still.
        EventManagement::PlayEvent(EventName::STARACCURACY, (spread + 0.5f * bodySpeed) * recoil);
    }
    if (CapsuleCollider* c = capsule.Get()) {
        // Low friction lets a moving body slide along what it touches, and high friction holds a
        // standing one on a slope. The flag limits the writes to the moments of change.
        if (lowerMoveFriction && moving && !frictionLowered_) {
            c->material.staticFriction = c->material.dynamicFriction = 0.01f;
            c->material.frictionCombine = PhysicMaterialCombine::Minimum;
            frictionLowered_ = true;
        } else if (!moving && frictionLowered_) {
            c->material.staticFriction = c->material.dynamicFriction = 1.0f;
            c->material.frictionCombine = PhysicMaterialCombine::Maximum;
            frictionLowered_ = false;
        }
    }

    if (!grounded) {
        // Leaving the ground for up to 0.2 seconds, as on a bump, does not clear the state.
        if (now - leftGroundTime_ > 0.2) landState = false;
    }

    // Landing after a jump.
    if (grounded && jumping && now > jumpTimer + 0.1) {
        if (!inWater && landfx && CameraControlComponent) {
            PlayAudioAtPos::PlayClipAt(landfx, CameraControlComponent->GetTransform()->Position(), 1.0f, 0.0f, 1.0f,
                                       1.0f, 500.0f);
        }
        if (World* world = GetWorld())
            if (WeaponPivot* pivot = world->FindObjectOfType<WeaponPivot>()) pivot->PlayLandAnim();
        if (CameraControl* cam = CameraControlComponent.Get())
            if (Animator* anim = cam->GetComponent<Animator>()) anim->SetTrigger("CamLand");
        jumping = false;
    }

    // Jump.
    if (!input->jumpHold && now > landStartTime + antiBunnyHopFactor) jumpBtn = true;
    const bool aiming = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    // Grounded means walkable ground under the body; a steep face beside the feet does not
    // take it away.
    const bool footing = grounded || inWater;
    if (allowJumping && input->jumpPress && !aiming && jumpBtn && !crouched && !prone && !belowWater &&
        (!inWater || canWaterJump) && !climbing && now > landStartTime + antiBunnyHopFactor && footing) {
        jumpTimer = now;
        if (World* world = GetWorld())
            if (WeaponPivot* pivot = world->FindObjectOfType<WeaponPivot>()) pivot->PlayJumpAnim();
        if (CameraControl* cam = CameraControlComponent.Get())
            if (Animator* anim = cam->GetComponent<Animator>()) anim->SetTrigger("CamJump");
        if (Rigidbody* rb = body.Get()) {
            Vector3 v = rb->Velocity();
            // Vertical speed is removed first, so that a jump is no higher or lower for the motion
            // before it.
            v.y = 0;
            rb->SetVelocity(v);
            // The launch speed that reaches height jumpSpeed under plain gravity: 1.25 with
            // gravity -10 gives sqrt(25) = 5. FixedUpdate adds the same gravity again in the air,
            // so the real rise is about half of that.
            rb->AddForce(Vector3{0, std::sqrt(-2.0f * jumpSpeed * Physics::Gravity().y), 0}, ForceMode::VelocityChange);
        }
        jumping = true;
        jumpBtn = false;
        grounded = false;
        // Stamped here because FixedUpdate will already find grounded false and would not notice
        // the moment of leaving.
        leftGroundTime_ = now;
    }
}

// Sets grounded and the platform for the rest of the physics step. A slightly narrowed sphere
// looks for ground first, and a ray from the middle of the body has the last word when the sphere
// met a steep face.
void FPSRigidBodyWalker::CheckGround() {
    const Vector3 pos = GetTransform()->Position();
    const CapsuleCollider* c = capsule.Get();
    const float r = (c ? c->Radius() : 0.4f) * 0.9f;
    RaycastHit hit;
    // Lets the bottom of the sphere go 0.1 below the feet. Standing 2 with radius 0.4 gives r 0.36
    // and reach 0.74, so it ends 1.1 below the middle, with the feet at 1.
    const float reach = standingCapsuleheight * 0.5f - r + 0.1f;
    rayTooSteep = capsuleTooSteep = false;
    bool onGround = false;
    if (Physics::SphereCast(pos, r, Vector3::Down(), hit, reach, clipMask, QueryTriggerInteraction::Ignore)) {
        if (Walkable(hit.normal)) onGround = true;
        else capsuleTooSteep = true;
    }
    // Recorded before the ray can overrule it, since the landing step suspends gravity only for
    // ground that the sphere found.
    groundByCast_ = onGround;
    if (capsuleTooSteep) {
        // The sphere touched a steep face beside the feet (the foot of a wall or a steep ramp);
        // the ground straight under the body decides.
        RaycastHit under;
        if (Physics::Raycast(pos, Vector3::Down(), under, standingCapsuleheight * 0.5f + 0.1f, clipMask,
                             QueryTriggerInteraction::Ignore)) {
            if (Walkable(under.normal)) {
                onGround = true;
                // The hit is replaced as well, so the platform test below looks at the ground that
                // was accepted and not at the steep face.
                hit = under;
            } else {
                rayTooSteep = true;
            }
        }
    }
    grounded = onGround;
    // A kinematic body under the feet (a platform or an elevator) carries the player.
    Transform* ride = nullptr;
    if (onGround)
        if (Rigidbody* under = hit.rigidbody.Get(); under && under->IsKinematic()) ride = hit.transform.Get();
    if (ride != platform.Get()) {
        platform = ride;
        // Measuring starts afresh on a new platform; otherwise the gap between two platforms would
        // be taken for movement.
        if (ride) platformLastPos_ = ride->Position();
    }
    playerParented = ride != nullptr;
}

bool FPSRigidBodyWalker::Walkable(const Vector3& normal) const {
    // The half degree absorbs small errors in the normals: a limit of 45 accepts slopes up to
    // 45.5.
    return Vector3::Angle(normal, Vector3::Up()) <= slopeLimit + 0.5f;
}

// Writes the height above the foot whenever the ray meets something, even if the result is false.
// With the foot at 0 and a limit of 0.5, the ray falls from 0.52: a top at 0.3 passes, and the
// bare floor at 0 fails the 0.01 test.
bool FPSRigidBodyWalker::StepTopAt(const Vector3& at, const Vector3& dir, float& height) const {
    // Straight down from just above the step height, a little beyond the face met: the top of
    // a step is walkable ground lower than maxStepHeight (a steep ramp has no such top).
    const float foot = FootY();
    // The small advance along the movement puts the ray over the tread instead of on the edge of
    // the riser.
    const Vector3 probe = Vector3{at.x, foot + maxStepHeight + 0.02f, at.z} + dir * 0.05f;
    RaycastHit top;
    if (!Physics::Raycast(probe, Vector3::Down(), top, maxStepHeight + 0.02f, clipMask,
                          QueryTriggerInteraction::Ignore))
        return false;
    height = top.point.y - foot;
    return Walkable(top.normal) && height > 0.01f && height < maxStepHeight;
}

// Returns the wall's horizontal unit normal, or zero for a free way. With zero the caller's dot
// product is 0 and its target stays unchanged. The direction must have unit length.
Vector3 FPSRigidBodyWalker::WallAhead(const Vector3& dir) const {
    // A capsule a little narrower than the body, reaching capsuleCastHeight above and below its
    // middle (clear of the ground), swept capsuleCastDist along the movement. A face too steep
    // to walk that is no step to climb is a wall.
    const CapsuleCollider* c = capsule.Get();
    const float h = c ? c->Height() : standingCapsuleheight;
    const float r = capsuleCheckRadius;
    // The half-span stays above the radius so that the two sphere centres cannot swap places. A
    // span of 0.9 with radius 0.36 puts them 0.54 above and below the middle.
    const float half = Mathf::Max(capsuleCastHeight, r + 0.01f);
    const float foot = FootY();
    const Vector3 pos = GetTransform()->Position();
    const Vector3 middle{pos.x, foot + h * 0.5f, pos.z};
    RaycastHit hit;
    if (!Physics::CapsuleCast(middle - Vector3::Up() * (half - r), middle + Vector3::Up() * (half - r), r, dir, hit,
                              capsuleCastDist, clipMask, QueryTriggerInteraction::Ignore))
        return Vector3::Zero();
    if (Walkable(hit.normal)) return Vector3::Zero();
    Vector3 across{hit.normal.x, 0, hit.normal.z};
    if (across.SqrMagnitude() < 0.01f) return Vector3::Zero();  // an overhang, not a wall
    float stepHeightThere = 0;
    // Only a face met below step height can be a step, so higher hits skip the extra ray.
    if (hit.point.y - foot < maxStepHeight && StepTopAt(hit.point, dir, stepHeightThere)) return Vector3::Zero();
    return across.Normalized();
}

// Raises the body part of the way up a low ledge in front of it. The checks run from cheap to
// costly, and each failure leaves position, velocity and timers untouched.
void FPSRigidBodyWalker::TryStepUp() {
    const double now = Time::TimeSinceStart();
    if (now < lastStepTime + stepDelay) return;
    Rigidbody* rb = body.Get();
    if (!rb) return;
    // The direction comes from smoothed input and not from velocity, so a player stopped dead
    // against a step can still climb it.
    Vector3 dir = GetTransform()->Rotation() * Vector3{inputXSmoothed, 0, inputYSmoothed};
    dir.y = 0;
    if (dir.SqrMagnitude() < 1e-4f) return;
    dir.Normalize();
    const Vector3 pos = GetTransform()->Position();
    const float foot = FootY();
    const float r = capsule ? capsule->Radius() : 0.4f;
    const float ahead = r + 0.2f;
    RaycastHit low;
    // The ray runs just above the floor and reaches 0.2 past the body: 0.6 for a radius of 0.4.
    if (!Physics::Raycast(Vector3{pos.x, foot + 0.05f, pos.z}, dir, low, ahead, clipMask,
                          QueryTriggerInteraction::Ignore))
        return;
    if (Walkable(low.normal)) return;  // a ramp to walk up, not a step
    float remaining = 0;
    if (!StepTopAt(Vector3{pos.x, foot, pos.z} + dir * low.distance, dir, remaining)) return;
    // Nothing in the way at the step's height.
    if (Physics::Raycast(Vector3{pos.x, foot + maxStepHeight + 0.02f, pos.z}, dir, ahead, clipMask,
                         QueryTriggerInteraction::Ignore))
        return;
    // The times are set only when a lift takes place; stepLiftTime makes FixedUpdate change the
    // camera smoothing for 0.3 seconds.
    lastStepTime = now;
    stepLiftTime = now;
    // Half the remaining height is climbed at a time: 0.3 left lifts by 0.17, and the 0.13 then
    // left lifts by 0.085. The 0.02 lets the series clear the edge instead of only nearing it.
    GetTransform()->SetPosition(pos + Vector3{0, remaining * 0.5f + 0.02f, 0});
    Vector3 v = rb->Velocity();
    // A downward speed would take back the lift; an upward one is kept.
    if (v.y < 0) v.y = 0;
    rb->SetVelocity(v);
}

// Works out whether the sprint runs in this step, then spends or restores stamina from the
// outcome. It needs the inputs and grounded of the current step, so FixedUpdate calls it after
// setting both.
void FPSRigidBodyWalker::UpdateSprint(double now) {
    InputControl* input = InputComponent.Get();
    const bool forward = inputY > 0 || !forwardSprintOnly;
    const bool aimFire = FPSPlayerComponent && FPSPlayerComponent->zoomed && input->fireHold;
    // Backward or mainly sideways input: a stick at x 0.9 and y 0.5 cancels the sprint, while x
    // 0.9 and y 0.8 does not.
    const bool sideways = forwardSprintOnly && (input->moveY < -Mathf::Abs(input->deadzone) ||
                                                (Mathf::Abs(input->moveX) > 0.75f && Mathf::Abs(input->moveY) < 0.75f));
    const bool canStart = allowSprinting && input->sprintHold && forward && !crouched && !swimming && !climbing &&
                          (!limitedSprint || !staminaDepleted) && moving;
    // Once cancelled, the sprint stays off until the button is released, even if the cause passes
    // sooner.
    if (aimFire || sideways) cancelSprint = true;
    else if (!input->sprintHold) cancelSprint = false;

    if (canStart && !cancelSprint) {
        if (!sprintStartState) {
            sprintStartState = true;
            sprintStart = now;
        }
        // The wait shrinks with the time scale: at 0.5 a delay of 0.4 becomes 0.2.
        if (now >= sprintStart + sprintDelay * Time::TimeScale()) sprintActive = true;
    } else {
        sprintStartState = false;
        // Stamped only at the change from running to not running, since the recovery wait counts
        // from that moment.
        if (sprintActive) runStopTime_ = now;
        sprintActive = false;
    }
    canRun = sprintActive;
    if (sprintActive && FPSPlayerComponent) FPSPlayerComponent->zoomed = false;

    if (limitedSprint) {
        // Sprinting in the air neither spends stamina nor restores it, because the other branch
        // needs the sprint to be off.
        if (sprintActive && grounded) {
            staminaForSprintAmt -= Time::DeltaTime();
            if (staminaForSprintAmt <= 0) {
                staminaForSprintAmt = 0;
                // This bars a new sprint in canStart until the recovery below clears it, not
                // merely until some stamina is back.
                staminaDepleted = true;
                sprintActive = canRun = false;
                runStopTime_ = now;
                if (catchBreathSound && catchBreath && !breathFxState) {
                    breathFxState = true;
                    PlayAudioAtPos::PlayClipAt(catchBreath, GetTransform()->Position(), 1.0f, 0.0f);
                }
            }
        } else if (!sprintActive) {
            // With the wait, stamina stays where it is for sprintRegenTime and then fills at once.
            // Without it, one unit returns per second, and an emptied supply of 5 needs 5 seconds
            // before sprinting is allowed again.
            if (sprintRegenWait) {
                if (staminaDepleted && now > runStopTime_ + sprintRegenTime) {
                    staminaForSprintAmt = staminaForSprint;
                    staminaDepleted = false;
                    breathFxState = false;
                } else if (!staminaDepleted && now > runStopTime_ + sprintRegenTime) {
                    staminaForSprintAmt = staminaForSprint;
                }
            } else {
                staminaForSprintAmt = Mathf::Min(staminaForSprint, staminaForSprintAmt + Time::DeltaTime());
                if (staminaForSprintAmt >= staminaForSprint) staminaDepleted = false;
            }
        }
    }
}

void FPSRigidBodyWalker::FixedUpdate() {
    // Nothing is moved or timed while time stands still.
    if (Time::TimeScale() <= 0) return;
    InputControl* input = InputComponent.Get();
    Rigidbody* rb = body.Get();
    if (!input || !rb) return;
    const double now = Time::TimeSinceStart();
    const float dt = Time::DeltaTime();
    const Vector3 pos = GetTransform()->Position();
    // A body without an FPSPlayer counts as alive.
    const bool alive = !FPSPlayerComponent || FPSPlayerComponent->hitPoints >= 1;

    // The wall check's sweep: its half-span by posture, its reach by the body's height.
    if (const CapsuleCollider* c = capsule.Get()) capsuleCastHeight = c->Height() * (prone ? 0.4f : 0.45f);
    if (!crouched && !prone) capsuleCastDist = 0.2f * playerHeightMod + 0.5f;

    const bool before = grounded;
    justLanded = false;
    // Taken before CheckGround, which may change the platform. Only a ride that was there in the
    // previous step has a position to measure from.
    Transform* wasRiding = platform.Get();
    CheckGround();
    if (before && !grounded) leftGroundTime_ = now;
    // The ride's own velocity joins the walking velocity, so the player keeps its place on it.
    rideVelocity_ = Vector3::Zero();
    if (Transform* ride = platform.Get(); ride && ride == wasRiding && dt > 0) {
        // A platform that moved 0.04 in a step of 0.02 seconds gives 2. The vertical part is
        // dropped, as the walking change below does not drive y.
        rideVelocity_ = (ride->Position() - platformLastPos_) / dt;
        rideVelocity_.y = 0;
        platformLastPos_ = ride->Position();
    }
    UpdateWater(now, dt);

    // Input after the dead zone.
    inputY = Mathf::Abs(input->moveY) > input->deadzone ? input->moveY : 0.0f;
    inputX = Mathf::Abs(input->moveX) > input->deadzone ? input->moveX : 0.0f;
    if (!alive) inputX = inputY = 0;
    // A forward sprint runs at full input even if the stick is pushed only partly. The flag is
    // still that of the previous step.
    if (sprintActive && forwardSprintOnly) inputY = 1;
    const float lerp = swimming ? 3.0f : InputLerpSpeed;
    // Each step closes a share of the gap: swimming, with a step of 0.02, it is 6 percent, so the
    // body answers slowly in water.
    inputXSmoothed = Mathf::Lerp(inputXSmoothed, inputX, dt * lerp);
    inputYSmoothed = Mathf::Lerp(inputYSmoothed, inputY, dt * lerp);

    // Falls and landings.
    if (climbing || swimming) {
        // Climbing and swimming are no falls.
        falling = false;
        fallingDistance = 0;
        fallStartLevel = pos.y;
    } else if (!grounded) {
        // The fall begins at the first step found moving down, so after a jump it is measured from
        // near the top and not from the take-off.
        if (rb->Velocity().y < 0 && !falling) {
            falling = true;
            fallStartLevel = pos.y;
        }
        if (falling) fallingDistance = Mathf::Max(0.0f, fallStartLevel - pos.y);
        airTime = now;
    } else if (!wasGrounded_) {
        landStartTime = now;
        justLanded = groundByCast_;
        // Past the threshold the whole distance counts: a fall from 10 to 4 with a threshold of 5
        // passes on 6, not 1. Water takes the damage away.
        if (falling && fallStartLevel - pos.y > fallDamageThreshold && !inWater)
            CalculateFallingDamage(fallStartLevel - pos.y);
        falling = false;
        fallingDistance = 0;
        fallStartLevel = pos.y;
    }
    // Updated after the branches above, so the landing branch runs for one step only.
    wasGrounded_ = grounded;

    UpdateSprint(now);

    // Speed ramps.
    const bool running = sprintActive && !cancelSprint;
    // Speed changes by at most 12 per second here, so going from 4 to 7 takes a quarter of a
    // second.
    if (running) speed = Approach(speed, sprintSpeed, 12 * dt);
    else speed = Approach(speed, (inWater ? swimSpeed : walkSpeed) * moveSpeedMult, 16 * dt);
    // These factors multiply together in the target speed below. Each moves by at most 1 per
    // second, so a drop from 1 to 0.5 takes half a second.
    zoomSpeedAmt = Approach(zoomSpeedAmt, zoomSpeed ? zoomSpeedPercentage : 1.0f, dt);
    crouchSpeedAmt = Approach(crouchSpeedAmt, crouched ? crouchSpeedPercentage : 1.0f, dt);
    proneSpeedAmt = Approach(proneSpeedAmt, prone ? proneSpeedPercentage : 1.0f, dt);
    speedAmtY = Approach(speedAmtY, inputY < 0 ? backwardSpeedPercentage : 1.0f, dt);
    // The strafe factor applies to pure sideways input; a diagonal is slowed by limitStrafeSpeed
    // instead.
    speedAmtX = Approach(speedAmtX, (inputY == 0 && inputX != 0) ? strafeSpeedPercentage : 1.0f, dt);

    // Capsule height: the capsule shrinks and grows about a fixed bottom.
    if (CapsuleCollider* c = capsule.Get()) {
        const float rate = 4.0f * (playerHeightMod / 2.24f + 1.0f);
        const float target = crouched ? crouchingCapsuleHeight : standingCapsuleheight;
        // Prone takes its height at once, crouching shrinks at the full rate, and rising is a
        // little slower.
        const float h = prone     ? crouchingCapsuleHeight / 1.15f
                        : crouched ? Approach(c->Height(), target, rate * dt)
                                   : Approach(c->Height(), target, 0.9f * rate * dt);
        if (h != c->Height()) {
            c->SetHeight(h);
            // The centre sinks by half of the height lost: from 2 to 1.2 it moves down 0.4, and
            // the bottom stays at -1.
            c->SetCenter(Vector3{0, -(standingCapsuleheight - h) * 0.5f, 0});
        }
        midPos = prone ? proneCamHeight : crouched ? crouchingCamHeight : standingCamHeight;
    }

    if (grounded && (Mathf::Abs(inputXSmoothed) > 0.05f || Mathf::Abs(inputYSmoothed) > 0.05f)) TryStepUp();
    if (CameraControl* cam = CameraControlComponent.Get())
        cam->camSmoothSpeed = (now < stepLiftTime + 0.3) ? 0.12f : cameraSmoothSpeedAmt;

    // Movement.
    limitStrafeSpeed = (inputX != 0 && inputY != 0) ? diagonalStrafeAmt : 1.0f;
    FPSPlayer* player = FPSPlayerComponent.Get();
    // The body is driven on the ground, on a ladder, in water and for a short time after leaving
    // the ground. Within that time the test further down stops the steering after 0.2 seconds, and
    // the body keeps its momentum.
    if ((grounded || climbing || swimming || now - leftGroundTime_ < 0.45) && alive && !(player && player->restarting)) {
        const Vector3 local{inputXSmoothed * limitStrafeSpeed, 0, inputYSmoothed * limitStrafeSpeed};
        Vector3 target = GetTransform()->Rotation() * local *
                         (speed * speedAmtX * speedAmtY * crouchSpeedAmt * proneSpeedAmt * zoomSpeedAmt);
        // Walking into a wall or a slope too steep to walk pushes nothing into it (pushed, the
        // body would ride up the steep face); along it the player slides.
        if (target.SqrMagnitude() > 1e-6f) {
            const Vector3 wall = WallAhead(target.Normalized());
            // Removes only the part that points into the wall: a target of (3, 0, 4) against the
            // normal (0, 0, -1) has -4 into it and becomes (3, 0, 0).
            if (const float into = Vector3::Dot(target, wall); into < 0) target -= wall * into;
        }
        // Only the difference from the present velocity is added, so the body settles at the
        // target and does not keep accelerating. The clamps limit how much of it one step may
        // correct.
        Vector3 change = target + rideVelocity_ - rb->Velocity();
        const float m = static_cast<float>(maxVelocityChange);
        change.x = Mathf::Clamp(change.x, -m, m);
        change.z = Mathf::Clamp(change.z, -m, m);
        // Walking leaves vertical speed to gravity and jumps; climbing and swimming replace this
        // value below.
        change.y = 0;
        if (!grounded && !climbing && !swimming && now - leftGroundTime_ >= 0.2) change = Vector3::Zero();
        if (climbing) {
            // Up the ladder while the stick is pushed forward; the jump and crouch flags climb up
            // and down at 0.75 x climbSpeed.
            float up = inputY > 0 ? verticalSpeedAmt : 0.0f;
            if (input->jumpHold || input->jumpPress) up = 0.75f * climbSpeed;
            else if (input->crouchHold) up = -0.75f * climbSpeed;
            // Subtracting the present vertical speed makes the body take the climbing speed at
            // once and hang still when up is 0.
            change.y = up - rb->Velocity().y;
        } else if (swimming) {
            change.y = swimmingVerticalSpeed - rb->Velocity().y;
        }
        rb->AddForce(change, ForceMode::VelocityChange);
    }
    if (!alive)
        if (SmoothMouseLook* look = SmoothMouseLookComponent.Get()) look->SetEnabled(false);

    // Extra gravity standing and in the air: twice the world's gravity.
    if (!climbing && !swimming && ((!crouched && !prone) || !grounded))
        rb->AddForce(Physics::Gravity() * rb->Mass(), ForceMode::Force);
    // The world's gravity is off while climbing or swimming, and for the step of a landing on
    // ground the sweep found (the body comes to rest on it instead of bouncing).
    if (const bool gravity = !climbing && !swimming && !justLanded; rb->UseGravity() != gravity)
        rb->SetUseGravity(gravity);

    Vector3 v = rb->Velocity();
    // The velocity is written back only when its vertical part is outside the limits; sideways
    // speed is left as it is.
    if (v.y > verticalSpeedLimit || v.y < -500) {
        v.y = Mathf::Clamp(v.y, -500.0f, verticalSpeedLimit);
        rb->SetVelocity(v);
    }
}

void FPSRigidBodyWalker::CalculateFallingDamage(float fallDistance) {
    // A multiplier of zero or less turns falling damage off.
    if (fallDamageMultiplier <= 0) return;
    if (FPSPlayer* player = FPSPlayerComponent.Get()) player->ApplyDamage(fallDamageMultiplier * fallDistance);
}

// Must run after CheckGround, because standing in water with the head out is wading and not
// swimming. It also keeps the breath timers, which depend on belowWater alone.
void FPSRigidBodyWalker::UpdateWater(double now, float dt) {
    const bool wasSwimming = swimming;
    swimming = inWater && (belowWater || !grounded);
    if (swimming && !wasSwimming) swimStartTime = now;
    if (swimming) {
        // Surfacing on the jump flags, diving on the crouch flag, else slowly sinking.
        InputControl* input = InputComponent.Get();
        float target = -0.2f;
        if (input && (input->jumpHold || input->jumpPress)) target = 3.0f;
        else if (input && input->crouchHold) target = -3.0f;
        // The vertical speed moves by at most 4 per second, so rising from rest to 3 takes 0.75
        // seconds.
        swimmingVerticalSpeed = Approach(swimmingVerticalSpeed, target, 4.0f * dt);
    } else {
        swimmingVerticalSpeed = 0;
    }
    // Drowning: under water longer than holdBreathDuration costs drownDamage every 1.75 s.
    if (belowWater) {
        // The dive time is taken once per dive, so the breath runs from the moment of going under.
        if (!holdingBreath) {
            holdingBreath = true;
            diveStartTime = now;
        }
        if (now > diveStartTime + holdBreathDuration) {
            if (!drowning) {
                drowning = true;
                drownStartTime = now;
                // Set back by one interval so that the first damage falls in this same step. With
                // 15 seconds of breath it comes just after 15 and again about 1.75 later.
                lastDrownDamage_ = now - 1.75;
            }
            if (now >= lastDrownDamage_ + 1.75) {
                lastDrownDamage_ = now;
                if (FPSPlayer* player = FPSPlayerComponent.Get()) player->ApplyDamage(drownDamage);
            }
        }
    } else {
        // Coming up for a single step restores the full breath, as the next dive takes a new start
        // time.
        holdingBreath = false;
        drowning = false;
    }
}
