// FPSPlayer: the player's state on "FPS Player": hit points from the health talent, damage,
// medkit healing, trigger pick-ups, death into the level's failure and revive, aiming down the
// sights with its "AIM_ON"/"AIM_OFF" and "HIDE_WEAPON"/"SHOW_WEAPON" events, pain and hit-marker
// sounds. It is the hub through which the kit's components find each other. Main thread.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

class AudioSource;
class CameraControl;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponBehavior;
class WeaponEffects;

class FPSPlayer : public Behaviour {
public:
    float hitPoints = 100;
    float maximumHitPoints = 200;
    bool invulnerable = false;
    bool showHpUnderZero = true;
    bool removeRigRoot = true;
    double timeLastDamaged = 0;
    double gotHitTimer = 0;

    bool zoomed = false;
    bool zoomStartState = false, zoomEndState = false;
    double zoomStart = 0, zoomEnd = 0, zoomStopTime = 0;
    float zoomDelay = 0.4f;
    bool zoomBtnState = false;
    bool blockState = false;

    double hitTime = -16;
    bool hitMarkerState = false;

    bool regenerateHealth = false;
    float maxRegenHealth = 100, healthRegenDelay = 7, healthRegenRate = 25;
    bool usePlayerHunger = false, usePlayerThirst = false;
    bool allowBulletTime = true, bulletTimeActive = false;
    float bulletTimeSpeed = 0.35f, sloMoMoveSpeed = 2.0f;
    float initialFixedTime = 0.02f;
    bool restarting = false;
    bool menuDisplayed = false;

    bool crosshairEnabled = true;
    Vector3 camCrosshairPos{0.5f, 0.5f, 0};
    bool raycastCrosshair = false;
    int rayMask = 1 | (1 << 9);
    float reachDistance = 2.1f;
    bool dzAiming = false;

    std::shared_ptr<const AudioClip> painLittle, painBig, painDrown, die, dieDrown, hitMarker;
    Handle<AudioSource> otherfx, hitmarkfx;

    // Found on the first frame.
    Handle<InputControl> InputComponent;
    Handle<FPSRigidBodyWalker> FPSWalkerComponent;
    Handle<PlayerWeapons> PlayerWeaponsComponent;
    Handle<WeaponEffects> WeaponEffectsComponent;
    Handle<SmoothMouseLook> MouseLookComponent;
    Handle<CameraControl> CameraControlComponent;
    Handle<Ironsights> IronsightsComponent;

    // The weapon being held, or null.
    WeaponBehavior* WeaponBehaviorComponent() const;

    void ApplyDamage(float damage, Transform* attacker = nullptr, bool isMeleeAttack = false);
    void Heal();
    void HealPlayer(float amount);
    void Revive();
    void Die();
    void UpdateHitTime();
    void RestartMap();
    // ApplyDamage with its arguments packed as {float damage, Transform* attacker, bool melee}
    // (the attacker may be null, the melee flag left out); anything else is logged and ignored.
    void ApplyDamageEmerald(const std::vector<std::any>& args);

    // The "HEAL" handler.
    void OnHealEvent();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider* other) override;
    void OnDestroy() override;

private:
    void FindRig();
    bool hitMarkerPlayed_ = true;
};
