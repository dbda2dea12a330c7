// WeaponBehavior: one held weapon: magazine and reserve from the weapon table with the talent
// bonuses, fire timing against the audio clock, spread and kick, instant hits and their
// effects, reloading (by magazine or one round at a time), the thrown grenade's pull and
// release, projectiles from the object pool, muzzle flash, tracers and shells. The weapon set
// creates one per table row and activates one at a time; the HUD drives it through
// InputControl.fireHold and reloadPress. Reports "SHOW_AMMO", "CHANGE_WEAPON_ICON",
// "NOMAGAZINE", "STARACCURACY" and "CHANGE_WEAPON". Seconds, metres, degrees.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/raycast_hit.h"

class AudioSource;
class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class Light;
class MeshRenderer;
class ParticleSystem;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponEffects;

class WeaponBehavior : public Behaviour {
public:
    // Identity and ownership.
    int weaponID = 0;
    int weaponNumber = 0;
    bool haveWeapon = true, cycleSelect = true, droppable = true, addsToTotalWeaps = true;
    bool verticalWeapon = false;
    bool pistolSprintAnim = false;

    // Ammunition and damage.
    int bulletsLeft = 0, bulletsPerClip = 30, bulletsToReload = 50, ammo = 150, maxAmmo = 999;
    int damage = 10;
    float damageAmt = 0;
    int force = 200;
    float range = 100;
    float fireRate = 0.097f;
    int projectileCount = 1;
    int projectilePoolIndex = 0;
    float projectileForce = 0, minimumProjForce = 1.5f;
    bool pullProjectileForce = false;
    float projRotUp = 0, projRotSide = 0;
    float fuseTime = 2.0f;
    bool doReload = true, nonReloadWeapon = false, unarmed = false;

    // Fire modes.
    bool semiAuto = false, semiState = false, burstFire = false;
    int burstShots = 3, burstShotsFired = 0;
    bool burstState = false, burstHold = false, fireModeSelectable = false;
    bool fireOnRelease = false, fireOnReleaseState = false, doReleaseFire = false;
    bool pullAnimState = false, releaseAnimState = false;
    float pullTime = 0.5f, releaseTime = 0.5f, maxHoldTime = 3.0f;
    double pullTimer = 0.5, releaseTimer = 0.5;
    float fireHoldTimer = 0, fireHoldMult = 0;
    bool canShoot = true, shooting = false, disableFiring = false, fireableUnderwater = true;
    double shootStartTime = -16;

    // Spread and recoil.
    float shotSpread = 0.02f, shotSpreadAmt = 0, spreadPerShot = 1.0f;
    bool useRecoilIncrease = false;
    int shotsBeforeRecoil = 3;
    float aimDirRecoilIncrease = 1, viewKickIncrease = 1;
    int bulletsJustFired = 0;
    bool useWeaponKick = true;
    float kickUp = 1, kickSide = 0.5f, kickRoll = 1;
    float kickUpAmt = 0, kickSideAmt = 0, kickRollAmt = 0;
    Quaternion kickRotation;
    float randZkick = 0;
    bool useViewClimb = true;
    float viewClimbUp = 1, viewClimbSide = 1, viewClimbRight = 0;
    // The last kick's random draws (side, up), kept for inspection.
    float lastSideKick = 0, lastUpKick = 0;

    // Reloading.
    int bulletsNeeded = 0, bulletsReloaded = 0;
    float reloadTime = 1.75f, reloadLastTime = 1.2f;
    double reloadStartTime = -16, reloadEndTime = -16, reloadLastStartTime = -16;
    bool reloading = false, lastReload = false, sprintReloadState = false;
    float readyTime = 0.6f, readyTimeAmt = 0.6f, offhandThrowReadyMod = 0.4f;
    bool isOffhandThrow = false;
    double startTime = -16, recoveryTime = -16;
    float recoveryTimeAmt = 0.4f;
    // Set while a cancelled magazine reload's rounds have been credited.
    bool reloadCredited = false;

    // Aiming.
    bool canZoom = true;
    // Aiming looks through a scope: the interface's scope covers the view and the weapon camera
    // goes off ("AIM_ON", "HIDE_WEAPON"). Without one the weapon is aimed down its own sights.
    bool hasScope = true;
    float zoomFOV = 55, zoomFOVDz = 53, zoomFOVTp = 0, zoomSensitivity = 0.3f;
    int bulletMask = 1 | 2 | (1 << 9);
    int liquidMask = 1;
    Vector3 direction, weaponLookDirection{0, 0, 1}, lookDirection{0, 0, 1};
    int hitCount = 0;
    float shotOriginDist = 0.5f;

    // Effects.
    Handle<Transform> muzzleFlash;
    float muzzleFlashReduction = 6.5f;
    Handle<Light> muzzleLightObj;
    float muzzleLightReduction = 100, muzzleLightDelay = 0.1f;
    bool useMuzzleSmoke = false;
    Handle<ParticleSystem> muzzleSmokeParticles;
    float muzzleSmokeAlpha = 0.25f;
    Vector3 muzzleSmokeOffset;
    float smokeForward = 0.5f;
    bool useTracers = true;
    Vector3 tracerOffset;
    float tracerDist = 4, tracerSwimDist = 1, tracerDistTp = 2;
    bool spawnShell = true;
    int shellRBPoolIndex = 0;
    Handle<Transform> shellEjectPosition, shellEjectPositionZoom;
    Vector3 shellScale{1, 1, 1};
    float shellEjectDelay = 0, shellForce = 0.2f, shellUp = 0.75f, shellSide = 1, shellForward = 0.1f;
    float shellRotateUp = 0.25f, shellRotateSide = 0.25f;
    int shellDuration = 5;
    bool useBarrelSmoke = false;
    int barrelSmokeShots = 5;
    float barrelSmokeDuration = 0.35f;
    bool useLight = false, lightOn = false;
    Handle<SceneObject> shellObj;  // the magazine model, hidden while the magazine is empty
    Handle<SceneObject> weaponDropObj;
    float flashAlpha = 0;

    // Placement, bob and sway (read by Ironsights, GunSway and WeaponPivot).
    float unzoomXPosition = 0.12f, unzoomYPosition = -0.14f, unzoomZPosition = 0.3f;
    float zoomXPosition = 0, zoomYPosition = -0.09f, zoomZPosition = 0.22f;
    float sprintXPosition = 0.05f, sprintYPosition = -0.03f, sprintZPosition = 0.25f;
    float crouchXPosition = -0.01f, crouchYPosition = -0.01f, crouchWalkYPosition = -0.01f, walkYPosition = 0;
    float strafeSideUnzoom = 1, strafeSideZoom = 0.3f, strafeSideSprint = 1;
    float kickBackAmtUnzoom = -0.04f, kickBackAmtZoom = -0.02f, pullBackAmt = 0;
    float idleSwayAmt = 1, swimIdleSwayAmt = 1, zoomIdleSwayAmt = 1;
    Vector3 walkBobPosition{1, 1, 1}, walkBobAngles{1, 1, 1}, sprintBobPosition{1, 1, 1}, sprintBobAngles{1, 1, 1};
    Vector3 crouchBobPosition{1, 1, 1}, crouchBobAngles{1, 1, 1}, proneBobPosition{1, 1, 1}, proneBobAngles{1, 1, 1};
    Vector3 zoomBobPosition{0.2f, 0.2f, 0.2f}, zoomBobAngles{0.2f, 0.2f, 0.2f};
    float swayAmountUnzoomed = 1, swayAmountZoomed = 1;
    float horizontalDZ = 10, verticalDZUpper = 10, verticalDZLower = 10;
    bool zoomIsBlock = false;
    float meleeSwingDelay = 0;

    // Sound.
    std::shared_ptr<const AudioClip> fireSnd, meleeSnd, reloadSnd, reloadLastSnd, noammoSnd, readySnd, pullSnd;
    float fireVol = 0.9f;
    Handle<AudioSource> firefx, autoFireAsource1, otherfx, autoFireAsource2;
    double nextFireTime = 0, lastFireTime = -16, schedulingTime = 0.05, firingPauseMinimumTime = 0;
    double time = 0, oldTime = -1;
    // Game seconds of the last shot (the fire times above may be on the audio clock).
    double lastShotTime = -16;
    int curAutofireAsource = 0;
    float firePitch = 1;
    bool audioDisabled = false;

    // Found on the first frame.
    Handle<PlayerWeapons> PlayerWeaponsComponent;
    Handle<FPSPlayer> FPSPlayerComponent;
    Handle<FPSRigidBodyWalker> FPSWalkerComponent;
    Handle<InputControl> InputComponent;
    Handle<CameraControl> CameraControlComponent;
    Handle<SmoothMouseLook> MouseLookComponent;
    Handle<WeaponEffects> WeaponEffectsComponent;
    Handle<Ironsights> IronsightsComponent;

    void Init(int ID);
    void InitAKMS();
    void InitializeWeapon(int index);
    void Fire();
    void FireOneShot();
    Vector3 SprayDirection();
    void WeaponKick();
    void HitObject(const RaycastHit& hit, const Vector3& directionArg, bool isSecondCast);
    bool CheckForReload();
    Routine Reload();
    void Pull();
    void CancelWeaponPull(bool neutralAnim);
    void EmitTracers(const Vector3& tracerDirection);
    void MuzzFlash();
    Routine SpawnShell();
    void PlayerAltAutoFireSources(double playTime);

    // The weapon's shading mode, chosen by the rig's camera setup (ReconfigureRig). Drawn by its
    // own camera the weapon takes none of the world's shadows, so it is shaded by a ray toward
    // the sun: darkened to the weapon set's shadeColor while the sun is hidden. Off, it keeps
    // its own colours and the world's lighting.
    bool shadeByRaycast = false;

    // True once the rig has been found and the weapon may run (false: disabled, logged).
    bool Ready() const { return linked_; }
    // Whether the weapon is lowered out of the way (climbing, swimming, carrying or hidden).
    bool Lowered() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool Link();
    void CancelReload();
    void CreditMagazine();
    void StartReload();
    bool linked_ = false;
    bool emptySwitchRaised_ = false;
    bool underwaterClicked_ = false;
    bool firstPullFrame_ = true;
    double lastAudioClock_ = -1;
    double audioClockSeenAt_ = 0;
    bool audioTimedLast_ = false;
    // Shading toward the sun: the weapon's lit renderers with their own colours, and how far
    // they are darkened (0 to 1).
    void ShadeTowardSun(float dt);
    void RestoreShading();
    std::vector<std::pair<Handle<MeshRenderer>, Color>> shadedRenderers_;
    float shadeAmt_ = 0;
};
