// PlayerCharacter: the body's animator parameters, bone turns, view meshes and weapon models.
#include "kit/player/player_character.h"

#include <cmath>

#include "kit/camera/camera_control.h"
#include "kit/camera/gun_sway.h"
#include "kit/camera/smooth_mouse_look.h"
#include "kit/motor/fps_rigid_body_walker.h"
#include "kit/motor/input_control.h"
#include "kit/player/fps_player.h"
#include "kit/player/third_person_weapons.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/weapon_behavior.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace {

// The visible body is kept in step with the player by reading the motor, the held weapon and the
// look, without writing to them. Start finds the rig and records the rest pose of three bones.
// Update detects what changed since the last frame, restores the rest pose and feeds both
// animators the same parameters. LateUpdate then moves the body to the player and bends the bones
// by the view's pitch. If the avatar is not usable, the body still follows and its weapon model
// still changes, but animation and bone turns are skipped.
Transform* BoneOr(Handle<Transform>& bone, Transform* root, const std::string& name) {
    if (!bone.Get() && root) bone = root->FindDeep(name);
    return bone.Get();
}

}  // namespace

// Without a main camera that carries a CameraControl all handles stay as they were, and the other
// methods fall back on their null checks.
void PlayerCharacter::FindRig() {
    Camera* main = Camera::Main();
    CameraControl* cam = main ? main->GetComponent<CameraControl>() : nullptr;
    if (!cam) return;
    CameraControlComponent = cam;
    if (SceneObject* player = cam->playerObj.Get()) {
        InputComponent = player->GetComponent<InputControl>();
        FPSPlayerComponent = player->GetComponent<FPSPlayer>();
        FPSWalkerComponent = player->GetComponent<FPSRigidBodyWalker>();
    }
    if (SceneObject* rig = cam->weaponObj.Get()) {
        GunSwayComponent = rig->GetComponent<GunSway>();
        PlayerWeaponsComponent = rig->GetComponent<PlayerWeapons>();
    }
    MouseLookComponent = cam->MouseLookComponent.Get() ? cam->MouseLookComponent.Get()
                                                       : cam->GetComponentInParent<SmoothMouseLook>();
}

void PlayerCharacter::Start() {
    FindRig();
    Transform* root = GetTransform();
    if (!anim.Get()) anim = GetComponentInChildren<Animator>();
    if (!ThirdPersonWeaponsComponent.Get()) ThirdPersonWeaponsComponent = GetComponent<ThirdPersonWeapons>();
    if (SceneObject* fp = fpBodyObj.Get()) {
        if (!fpBodyAnim.Get()) fpBodyAnim = fp->GetComponentInChildren<Animator>(true);
        if (!fpBodyTransform.Get()) fpBodyTransform = fp->GetTransform();
    }
    // Lists filled beforehand are kept; only an empty one is gathered from the children.
    if (skinnedMeshes.empty())
        for (SkinnedMeshRenderer* s : Owner()->GetComponentsInChildren<SkinnedMeshRenderer>(true)) skinnedMeshes.emplace_back(s);
    // A skinned renderer is also a MeshRenderer, so the cast filters it out here; otherwise it
    // would stand in both lists.
    if (meshRenderers.empty())
        for (MeshRenderer* m : Owner()->GetComponentsInChildren<MeshRenderer>(true))
            if (!dynamic_cast<SkinnedMeshRenderer*>(m)) meshRenderers.emplace_back(m);

    Transform* spine = BoneOr(spineBone, root, spineBoneName);
    Transform* chest = BoneOr(chestBone, root, chestBoneName);
    Transform* head = BoneOr(headBone, root, headBoneName);
    Animator* a = anim.Get();
    // The animator, its controller and all three bones are required together. One missing part
    // stops Start here, before the rest pose is read from bones that may be null.
    avatarUsable = a && a->Controller() && spine && chest && head;
    if (!avatarUsable) {
        Log::Error(
            "<color=red>Player model avatar error:</color> Please check your player character setup and animator "
            "avatar reference.");
        return;
    }
    // Recorded before any turn has been applied; Update returns the bones to these values each
    // frame.
    spineRest_ = spine->LocalRotation();
    chestRest_ = chest->LocalRotation();
    headRest_ = head->LocalRotation();
    if (SmoothMouseLook* look = MouseLookComponent.Get()) tpModeState = look->thirdPerson;
    ShowViewMeshes(tpModeState);
    SelectCurrentWeapon();
}

void PlayerCharacter::SelectCurrentWeapon() {
    PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    // -1 stands for having no weapon set. The index is remembered so that Update calls this again
    // only after the current weapon has changed.
    weaponModel = weapons ? weapons->currentWeapon : -1;
    if (ThirdPersonWeapons* models = ThirdPersonWeaponsComponent.Get()) models->ShowOnly(weaponModel);
}

void PlayerCharacter::ShowViewMeshes(bool thirdPerson) {
    // Renderers are touched only when the view mode changes. meshesShownFor_ is needed for the
    // very first call, when meshesShown_ does not yet describe what is on screen.
    if (meshesShownFor_ && meshesShown_ == thirdPerson) return;
    meshesShownFor_ = true;
    meshesShown_ = thirdPerson;
    for (auto& s : skinnedMeshes)
        if (SkinnedMeshRenderer* r = s.Get()) r->SetEnabled(thirdPerson);
    for (auto& m : meshRenderers)
        if (MeshRenderer* r = m.Get()) r->SetEnabled(thirdPerson);
    if (SceneObject* fp = fpBodyObj.Get()) fp->SetActive(!thirdPerson);
}

void PlayerCharacter::Update() {
    FPSRigidBodyWalker* motor = FPSWalkerComponent.Get();
    PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    WeaponBehavior* held = weapons ? weapons->CurrentWeaponBehavior() : nullptr;
    InputControl* input = InputComponent.Get();

    // Edges of the weapon's and the motor's state since the last frame.
    const bool fired = held && held->lastShotTime > lastShotSeen_;
    // Shots are noticed by a newer time stamp, so two shots between frames still give one "Fire"
    // trigger.
    if (held) lastShotSeen_ = held->lastShotTime;
    const bool shotgun = fired && held->projectileCount > 1;
    const bool reloading = held && held->reloading;
    const bool switching = weapons && weapons->switching;
    const bool moving = motor && motor->moving;
    const bool prone = motor && motor->prone;
    const bool reloadStarted = reloading && !wasReloading_;
    const bool pulled = switching && !wasSwitching_;
    const bool stopped = !moving && wasMoving_;
    const bool proneChanged = prone != wasProne_;
    const bool melee = input && input->meleePress;
    // The remembered states are overwritten only after all edges have been worked out. Doing it
    // earlier would make old and new equal, and no reload, weapon change or stop would ever be
    // seen.
    wasReloading_ = reloading;
    wasSwitching_ = switching;
    wasMoving_ = moving;
    wasProne_ = prone;

    // Placed before the avatar test, so the weapon model stays right even when the body cannot be
    // animated.
    if (weapons && weapons->currentWeapon != weaponModel) SelectCurrentWeapon();
    if (!avatarUsable) return;
    if (SmoothMouseLook* look = MouseLookComponent.Get()) tpModeState = look->thirdPerson;
    ShowViewMeshes(tpModeState);

    // Back to the rest pose before the animator writes (it leaves bones it does not animate alone).
    if (Transform* t = spineBone.Get()) t->SetLocalRotation(spineRest_);
    if (Transform* t = chestBone.Get()) t->SetLocalRotation(chestRest_);
    if (Transform* t = headBone.Get()) t->SetLocalRotation(headRest_);

    // The edges are passed in because they exist for one frame only: the first-person body gets
    // the same triggers as the full one.
    if (Animator* a = anim.Get()) SetParameters(*a, fired, shotgun, reloadStarted, pulled, stopped, proneChanged, melee);
    if (Animator* a = fpBodyAnim.Get())
        SetParameters(*a, fired, shotgun, reloadStarted, pulled, stopped, proneChanged, melee);
}

// Numbers and states are written on each call, while the triggers at the end fire only for the
// edges worked out by Update. A missing motor, player or weapon set falls back to idle, normal and
// unarmed values.
void PlayerCharacter::SetParameters(Animator& a, bool fired, bool shotgun, bool reloadStarted, bool pulled,
                                    bool stopped, bool proneChanged, bool melee) {
    FPSRigidBodyWalker* motor = FPSWalkerComponent.Get();
    FPSPlayer* player = FPSPlayerComponent.Get();
    PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    WeaponBehavior* held = weapons ? weapons->CurrentWeaponBehavior() : nullptr;

    Vector3 local;
    if (motor) {
        if (Rigidbody* body = motor->body.Get())
            local = motor->GetTransform()->InverseTransformDirection(body->Velocity());
    }
    const float moveX = motor ? motor->inputXSmoothed : 0.0f;
    const float moveY = motor ? motor->inputYSmoothed : 0.0f;
    // Speed over the ground, without the vertical part: a local velocity of (3, -5, 4) gives 5.
    // The value has no sign, so walking backwards also counts as positive.
    a.SetFloat("ForwardSpeed", std::sqrt(local.x * local.x + local.z * local.z));
    a.SetFloat("MoveX", moveX);
    a.SetFloat("MoveY", moveY);
    a.SetFloat("StrafeAmt", local.x);
    a.SetFloat("SwimBlend", motor && motor->swimming ? 1.0f : 0.0f);
    // The arguments are x before y, so the angle is measured from straight ahead: (0, 1) gives 0,
    // (1, 0) gives 90, (1, 1) gives 45 and (0, -1) gives 180. No input also gives 0, the same as
    // forward.
    a.SetFloat("MoveDir", (moveX == 0 && moveY == 0) ? 0.0f : std::atan2(moveX, moveY) * Mathf::Rad2Deg);

    // Several motor flags can be set at once, and the first match wins. A player on a ladder is
    // off the ground but must count as Climbing and not Airborne, and one who walks while crouched
    // is Crouching and not Walking.
    int moveState = Idle;
    if (motor) {
        if (motor->climbing) moveState = Climbing;
        else if (motor->swimming) moveState = Swimming;
        else if (!motor->grounded) moveState = Airborne;
        else if (motor->prone) moveState = Prone;
        else if (motor->crouched) moveState = Crouching;
        else if (motor->sprintActive) moveState = Sprinting;
        else if (motor->moving) moveState = Walking;
    }
    a.SetInt("MoveState", moveState);

    // Again the first match wins: reloading while still zoomed shows the reload, and aiming beats
    // sprinting.
    int arms = ArmsNormal;
    if (weapons && weapons->switching) arms = ArmsSwitching;
    else if (held && held->reloading) arms = ArmsReloading;
    else if (player && player->zoomed) arms = ArmsAiming;
    else if (motor && motor->sprintActive) arms = ArmsSprinting;
    a.SetInt("ArmsState", arms);

    int type = Unarmed;
    if (held) {
        // `held` comes from `weapons`, so `weapons` is not null here. The grenade slot is tested
        // first, before the properties of the weapon can class it as something else.
        if (weapons->currentWeapon == weapons->grenadeWeapon) type = Thrown;
        else if (held->projectileCount > 1) type = Shotgun;
        else if (held->pistolSprintAnim) type = Pistol;
        else type = Rifle;
    }
    a.SetInt("WeaponType", type);

    if (fired) a.SetTrigger("Fire");
    // A shotgun's shot sets this in addition to "Fire", since `shotgun` is only true when `fired`
    // is.
    if (shotgun) a.SetTrigger("ShotgunAnim");
    if (reloadStarted) a.SetTrigger("Reload");
    if (pulled) a.SetTrigger("Pull");
    if (stopped) a.SetTrigger("Idle");
    if (proneChanged) a.SetTrigger("ProneTransition");
    if (melee) a.SetTrigger("OffhandMeleeBash");
}

// Only yaw is taken over, so the body stays upright while the view looks up or down; the pitch
// goes to TurnBones. The look's yaw is preferred to the player's own when there is a look.
void PlayerCharacter::FollowPlayer() {
    FPSPlayer* player = FPSPlayerComponent.Get();
    if (!player) return;
    const Vector3 at = player->GetTransform()->Position() + bodyOffset;
    float yaw = player->GetTransform()->EulerAngles().y;
    if (SmoothMouseLook* look = MouseLookComponent.Get()) yaw = look->GetTransform()->EulerAngles().y;
    const Quaternion facing = Quaternion::Euler(0, yaw, 0);
    GetTransform()->SetPositionAndRotation(at, facing);
    // A first-person body under this object has already moved with it, so only a separate one is
    // placed here.
    if (Transform* fp = fpBodyTransform.Get(); fp && fp != GetTransform() && !fp->IsChildOf(GetTransform()))
        fp->SetPositionAndRotation(at, facing);
}

// Turns are multiplied onto the current rotation, so they rely on Update having put the bones back
// to rest. Without that, a bone the animator does not drive would bend further on each frame.
void PlayerCharacter::TurnBones() {
    SmoothMouseLook* look = MouseLookComponent.Get();
    if (!look) return;
    // Positive pitch looks up; a negative turn about the body's right axis lifts the bone.
    const float pitch = look->rotationY;
    const Vector3 right = GetTransform()->Right();
    const std::pair<Transform*, float> turns[] = {
        {spineBone.Get(), spineTurn}, {chestBone.Get(), chestTurn}, {headBone.Get(), headTurn}};
    // Spine, chest and head are turned in this order, each starting from its rotation after the
    // previous turn. When each bone hangs under the one before, the turns add up: shares of 0.3,
    // 0.3 and 0.4 at a pitch of 30 turn by 9, 9 and 12 degrees, and the head ends up following the
    // full 30.
    for (const auto& [bone, share] : turns)
        if (bone) bone->SetRotation(Quaternion::AngleAxis(-pitch * share, right) * bone->Rotation());
}

// The body is placed first because TurnBones uses its right axis. An unusable avatar is left
// unbent, as it has no recorded rest pose to return to.
void PlayerCharacter::LateUpdate() {
    FollowPlayer();
    if (avatarUsable) TurnBones();
}
