// FPSRigidBodyWalker: moves the player's physics body from the input state: walking and
// strafing, sprinting with stamina, crouching (room permitting), jumping and landing, extra
// gravity, stepping up low ledges, refusing steep slopes, falling damage, going prone, climbing
// (while a ladder or edge volume says so), swimming and drowning (while a water volume sets
// `inWater` and `belowWater`), and riding moving platforms. On "FPS Player"
// beside FPSPlayer and InputControl; the body is a rigid body with frozen rotation and a capsule
// whose object position is the capsule's centre when standing. Raises "SETCROUCH" and, while
// moving, "STARACCURACY". Metres, seconds, degrees.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/content/enum_names.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/vector3.h"

class CameraControl;
class CapsuleCollider;
class FPSPlayer;
class InputControl;
class PlayerWeapons;
class Rigidbody;
class SmoothMouseLook;
class WeaponPivot;

enum class sprintType { hold = 0, toggle = 1, both = 2 };
SORTIE_ENUM_NAMES(sprintType, {"hold", sprintType::hold}, {"toggle", sprintType::toggle}, {"both", sprintType::both})

class FPSRigidBodyWalker : public Behaviour {
public:
    // References, found on the first frame.
    Handle<InputControl> InputComponent;
    Handle<FPSPlayer> FPSPlayerComponent;
    Handle<SmoothMouseLook> SmoothMouseLookComponent;
    Handle<CameraControl> CameraControlComponent;
    Handle<Rigidbody> body;
    Handle<CapsuleCollider> capsule;
    Handle<SceneObject> cameraObj;

    float inputX = 0, inputY = 0, inputXSmoothed = 0, inputYSmoothed = 0;
    float InputLerpSpeed = 12;

    float walkSpeed = 4, sprintSpeed = 9, swimSpeed = 4, jumpSpeed = 4, climbSpeed = 4, moveSpeedMult = 1;
    float speed = 0;
    float limitStrafeSpeed = 1, diagonalStrafeAmt = 0.7071f;
    float backwardSpeedPercentage = 0.6f, crouchSpeedPercentage = 0.55f, proneSpeedPercentage = 0.45f;
    float strafeSpeedPercentage = 0.8f, zoomSpeedPercentage = 0.6f;
    bool zoomSpeed = false;
    float speedAmtX = 1, speedAmtY = 1, crouchSpeedAmt = 1, proneSpeedAmt = 1, zoomSpeedAmt = 1;

    bool allowSprinting = true;
    sprintType sprintMode = sprintType::both;
    float sprintDelay = 0.4f;
    bool limitedSprint = true, sprintRegenWait = true;
    float sprintRegenTime = 3, staminaForSprint = 5, staminaForSprintAmt = 5;
    bool staminaDepleted = false, catchBreathSound = true, breathFxState = false, forwardSprintOnly = true;
    bool sprintReload = false, jumpCancelsSprint = false;
    bool canRun = false, sprintActive = false, cancelSprint = false;
    double sprintStart = -2, sprintEnd = 0, sprintStopTime = 0;
    bool sprintStopState = true, sprintStartState = false, sprintEndState = false;
    std::shared_ptr<const AudioClip> catchBreath;

    bool allowCrouch = true, allowProne = true, allowJumping = true, allowLeaning = true;
    bool crouched = false, crouchRisen = true, crouchState = false;
    double lastCrouchTime = -16;
    float crouchDelay = 0.57f;
    bool prone = false, proneRisen = true, proneState = false, proneMove = false;
    double lastProneTime = -16;
    float proneDelay = 0.8f;
    float standingCamHeight = 0.89f, crouchingCamHeight = 0.45f, proneCamHeight = -0.2f;
    float standingCapsuleheight = 2.0f, crouchingCapsuleHeight = 1.25f;
    float midPos = 0.9f, camDampSpeed = 0.1f, eyeHeight = -0.4f, playerHeightMod = 0;
    float leanAmt = 0, leanPos = 0;

    bool grounded = false, rayTooSteep = false, capsuleTooSteep = false;
    float slopeLimit = 40, maxStepHeight = 0.8f, stepHeight = 0.17f, stepDelay = 0.1f;
    double lastStepTime = -16;
    int clipMask = 1 | 2;
    float capsuleCastHeight = 0, capsuleCastDist = 0.4f, rayCastHeight = 2.6f, capsuleCheckRadius = 0.5f;
    int maxVelocityChange = 5;
    float verticalSpeedLimit = 9;
    double airTime = 0;
    bool falling = false;
    float fallStartLevel = 0, fallingDistance = 0, fallDamageThreshold = 5.5f, fallDamageMultiplier = 2;
    bool jumping = false, jumpBtn = true, jumpfxstate = false, landState = false;
    // Set for the physics step in which the body lands.
    bool justLanded = false;
    double jumpTimer = -16, landStartTime = -16;
    std::shared_ptr<const AudioClip> landfx;
    float antiBunnyHopFactor = 0.35f;
    float cameraSmoothSpeedAmt = 0.075f;
    double stepLiftTime = -16;

    // Water: a water volume sets inWater and belowWater; the motor swims while in water off the
    // ground or under the surface.
    bool inWater = false, holdingBreath = false, belowWater = false, swimming = false, climbing = false;
    bool canWaterJump = true, drowning = false;
    float swimmingVerticalSpeed = 0;
    double swimStartTime = -16, diveStartTime = -16, drownStartTime = -16;
    float holdBreathDuration = 15, drownDamage = 7;
    float verticalSpeedAmt = 4;
    bool noClimbingSfx = false, lowerGunForClimb = true, lowerGunForSwim = true, lowerGunForHold = true;
    // The moving platform or elevator the player stands on and rides, if any.
    bool playerParented = false, parentState = false;
    Handle<Transform> platform;
    bool moving = false, hideWeapon = false, holdingObject = false, lowerMoveFriction = true;

    // Applies fallDamageMultiplier x distance to the player when the multiplier is positive.
    void CalculateFallingDamage(float fallDistance);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void ToggleCrouch(bool wantCrouch);
    void ToggleProne(bool wantProne);
    void UpdateWater(double now, float dt);
    bool RoomToStand() const { return RoomFor(standingCapsuleheight); }
    bool RoomFor(float height) const;
    float FootY() const;
    void CheckGround();
    void TryStepUp();
    // Ground no steeper than slopeLimit.
    bool Walkable(const Vector3& normal) const;
    // Whether walkable ground lower than maxStepHeight lies just beyond `at` along `dir`, and
    // its height above the feet.
    bool StepTopAt(const Vector3& at, const Vector3& dir, float& height) const;
    // The horizontal normal of the wall in the way along `dir` (unit, horizontal), else zero.
    Vector3 WallAhead(const Vector3& dir) const;
    void UpdateSprint(double now);
    bool wasGrounded_ = false;
    bool groundByCast_ = false;  // the ground under the feet was found by the sphere sweep
    bool frictionLowered_ = false;
    double leftGroundTime_ = 0;
    double runStopTime_ = -16;
    double lastDrownDamage_ = -16;
    Handle<Transform> groundTransform_;
    Vector3 platformLastPos_;
    Vector3 rideVelocity_;
};
