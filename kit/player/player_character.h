// PlayerCharacter: the player's full body. Each frame it drives the body's animator (and the
// first-person body's, when there is one) from the motor's and the held weapon's state, turns the
// spine, chest and head toward the look pitch, shows the body's meshes in the third-person view
// and the first-person body otherwise, shows the held weapon's body model, and late in the frame
// follows the player. The body is not part of the player template; a scene or a test adds it.
// The parameters below are the interface to the body's controller:
//   floats "ForwardSpeed", "MoveX", "MoveY", "StrafeAmt", "SwimBlend", "MoveDir";
//   ints "MoveState" (MoveStates), "ArmsState" (ArmsStates), "WeaponType" (WeaponTypes);
//   triggers "Fire", "Reload", "Pull", "Idle", "ProneTransition", "OffhandMeleeBash", "ShotgunAnim".
// A body without an animator controller or without its three bones logs the avatar error once
// and only follows the player. Main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

class Animator;
class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class GunSway;
class InputControl;
class MeshRenderer;
class PlayerWeapons;
class SceneObject;
class SkinnedMeshRenderer;
class SmoothMouseLook;
class ThirdPersonWeapons;
class Transform;

class PlayerCharacter : public Behaviour {
public:
    enum MoveStates { Idle = 0, Walking = 1, Sprinting = 2, Crouching = 3, Prone = 4, Airborne = 5, Swimming = 6, Climbing = 7 };
    enum ArmsStates { ArmsNormal = 0, ArmsAiming = 1, ArmsSprinting = 2, ArmsReloading = 3, ArmsSwitching = 4 };
    enum WeaponTypes { Unarmed = 0, Pistol = 1, Rifle = 2, Shotgun = 3, Thrown = 4 };

    Handle<Animator> anim;
    // Content may name the bones; otherwise they are found below the body by these names.
    Handle<Transform> headBone, chestBone, spineBone;
    std::string headBoneName = "Bip001 Head", chestBoneName = "Bip001 Spine1", spineBoneName = "Bip001 Spine";
    Handle<SceneObject> fpBodyObj;
    Handle<Animator> fpBodyAnim;
    Handle<Transform> fpBodyTransform;
    std::vector<Handle<SkinnedMeshRenderer>> skinnedMeshes;
    std::vector<Handle<MeshRenderer>> meshRenderers;
    bool tpModeState = false;

    // Where the body stands below the player object's centre (the capsule's half height).
    Vector3 bodyOffset{0, -1, 0};
    // Shares of the look pitch the spine, chest and head take.
    float spineTurn = 0.3f, chestTurn = 0.3f, headTurn = 0.4f;

    Handle<CameraControl> CameraControlComponent;
    Handle<InputControl> InputComponent;
    Handle<FPSPlayer> FPSPlayerComponent;
    Handle<FPSRigidBodyWalker> FPSWalkerComponent;
    Handle<GunSway> GunSwayComponent;
    Handle<SmoothMouseLook> MouseLookComponent;
    Handle<PlayerWeapons> PlayerWeaponsComponent;
    Handle<ThirdPersonWeapons> ThirdPersonWeaponsComponent;
    // The weapon slot whose body model is shown, -1 before the first selection.
    int weaponModel = -1;
    // False after the avatar error: the bone and mesh steps are skipped.
    bool avatarUsable = false;

    // Shows the body model of the weapon the weapon set holds and hides the others.
    void SelectCurrentWeapon();

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void FindRig();
    void SetParameters(Animator& a, bool fired, bool shotgun, bool reloadStarted, bool pulled, bool stopped,
                       bool proneChanged, bool melee);
    void ShowViewMeshes(bool thirdPerson);
    void FollowPlayer();
    void TurnBones();

    Quaternion spineRest_, chestRest_, headRest_;
    double lastShotSeen_ = -16;
    bool wasReloading_ = false, wasSwitching_ = false, wasMoving_ = false, wasProne_ = false;
    bool meshesShownFor_ = false, meshesShown_ = false;
};
