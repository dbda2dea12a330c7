// WeaponBehavior: firing, spread, kick, hits, reloading, the grenade's pull and the effects.
#include "kit/weapons/weapon_behavior.h"

#include <cmath>

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/tools_vk.h"
#include "kit/camera/camera_control.h"
#include "kit/camera/ironsights.h"
#include "kit/camera/smooth_mouse_look.h"
#include "kit/effects/apple_fall.h"
#include "kit/effects/breakable_object.h"
#include "kit/effects/explosive_object.h"
#include "kit/effects/mine_explosion.h"
#include "kit/effects/quv_object_pool.h"
#include "kit/effects/weapon_effects.h"
#include "kit/motor/fps_rigid_body_walker.h"
#include "kit/motor/input_control.h"
#include "kit/player/ai.h"
#include "kit/player/fps_player.h"
#include "kit/weapons/bullet.h"
#include "kit/weapons/grenade_object.h"
#include "kit/weapons/missile_link.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/shell_ejection.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace {
// Loaded rounds come first and the reserve second: 12 in the clip and 90 in reserve give "12/90".
std::string AmmoText(int clip, int reserve) { return std::to_string(clip) + "/" + std::to_string(reserve); }

// Does nothing for a null component or when no Animator is found, so callers can fire triggers
// without testing first.
void Trigger(Component* on, const char* name) {
    if (!on) return;
    if (Animator* a = on->GetComponentInChildren<Animator>()) a->SetTrigger(name);
}

// Gives null for a row outside the table, so each caller has to test the result before reading
// from it.
const Weapon* RowAt(int row) {
    const auto& table = Configure::Weapons();
    if (row < 0 || row >= static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<size_t>(row)];
}
}  // namespace

// Gives the weapon a full clip from its own fields; Init and InitAKMS replace the count when they
// find a table row.
void WeaponBehavior::Awake() { bulletsLeft = bulletsPerClip; }

// Copies the shared references from the weapon set and reports whether this weapon can run. Input,
// player and camera are required; the walker, sights and effects may stay null and are tested
// where they are used. It can be called repeatedly, and Update keeps trying until it succeeds.
bool WeaponBehavior::Link() {
    if (!PlayerWeaponsComponent) PlayerWeaponsComponent = GetComponentInParent<PlayerWeapons>(true);
    PlayerWeapons* set = PlayerWeaponsComponent.Get();
    if (!set) return linked_ = false;
    FPSPlayerComponent = set->FPSPlayerComponent;
    FPSWalkerComponent = set->FPSWalkerComponent;
    InputComponent = set->InputComponent;
    CameraControlComponent = set->CameraControlComponent;
    IronsightsComponent = set->IronsightsComponent;
    if (!WeaponEffectsComponent) WeaponEffectsComponent = set->GetComponent<WeaponEffects>();
    if (CameraControl* cam = CameraControlComponent.Get()) MouseLookComponent = cam->MouseLookComponent;
    // Three sources on the rig: fire (and the first automatic-fire source), other, second
    // automatic-fire. Missing ones are added, so nothing is indexed past the end.
    if (!firefx || !otherfx || !autoFireAsource2) {
        auto sources = set->Owner()->GetComponents<AudioSource>();
        while (sources.size() < 3) {
            AudioSource* added = set->Owner()->AddComponent<AudioSource>();
            added->playOnAwake = false;
            added->spatialBlend = 0;
            sources.push_back(added);
        }
        // The first source does double duty: plain one-shot fire and every other scheduled shot
        // play through it. Reload, ready and pull sounds have a source of their own, so stopping
        // them does not cut off gunfire.
        firefx = autoFireAsource1 = sources[0];
        otherfx = sources[1];
        autoFireAsource2 = sources[2];
    }
    return linked_ = InputComponent && FPSPlayerComponent && CameraControlComponent;
}

// Loads the weapon's numbers from its table row, with the player's talents applied to clip size
// and damage. An unknown row changes nothing, not even weaponID, which SprayDirection later uses
// to look up the recoil.
void WeaponBehavior::Init(int ID) {
    const Weapon* row = RowAt(ID);
    if (!row) {
        Log::Warning("WeaponBehavior: no weapon-table row " + std::to_string(ID) + "; weapon left as authored");
        return;
    }
    weaponID = ID;
    // The RPG keeps the clip size from the table; other weapons get the talent-adjusted size, with
    // the fraction cut off.
    bulletsPerClip = row->name == "RPG"
                         ? row->clipSize
                         : Mathf::TruncToInt(ToolsVk::TalentAddition(static_cast<float>(row->clipSize), 1.1f, 1.05f,
                                                                     Configure::ClipSize()));
    // Setting bulletsToReload equal to the clip size selects magazine reloading. A smaller value
    // would make Reload insert rounds in steps.
    bulletsLeft = bulletsToReload = bulletsPerClip;
    damage = Mathf::TruncToInt(ToolsVk::TalentAddition(static_cast<float>(row->damage), 1.1f, 1.05f, Configure::Damage()));
    ammo = maxAmmo = row->ammo;
}

// Takes row 10 as it stands, without talents, and leaves no reserve: the loaded clip is all there
// is, because Reload gives up when ammo is zero.
void WeaponBehavior::InitAKMS() {
    const Weapon* row = RowAt(10);
    weaponID = 10;
    if (!row) return;
    bulletsLeft = bulletsPerClip = bulletsToReload = row->clipSize;
    damage = row->damage;
    ammo = maxAmmo = 0;
}

void WeaponBehavior::Start() {
    if (!Link()) Log::Warning("WeaponBehavior: '" + Owner()->Name() + "' is not under a player's weapon set; disabled");
    ammo = Mathf::Clamp(ammo, 0, maxAmmo);
    // With this limit, bulletsToReload >= bulletsPerClip can only mean equality, which is the test
    // for a magazine weapon throughout.
    bulletsToReload = Mathf::Clamp(bulletsToReload, 0, bulletsPerClip);
    // Delay between the end of a sprint and the first shot Fire allows; pistols recover in half
    // the time.
    recoveryTimeAmt = pistolSprintAnim ? 0.2f : 0.4f;
    if (shootStartTime < -1) shootStartTime = -1;
    // Sources filled in by Link make firefx the same object as autoFireAsource1, so muting that
    // one covers both. The callback holds a handle rather than a raw pointer and tests it, because
    // it may run after the source is gone.
    for (Handle<AudioSource> h : {autoFireAsource1, autoFireAsource2, otherfx})
        AudioController::AddSound(this, [h](bool on) {
            if (AudioSource* s = h.Get()) s->mute = !on;
        });
}

// The fade runs in Update, which stops when the component is disabled. Without this the flash and
// light would stay frozen at their last brightness.
void WeaponBehavior::OnDisable() {
    shooting = false;
    if (MeshRenderer* flash = muzzleFlash ? muzzleFlash->Owner()->GetComponent<MeshRenderer>() : nullptr)
        flash->SetEnabled(false);
    if (Light* l = muzzleLightObj.Get()) l->SetEnabled(false);
}

// Brings the weapon into a clean state for being held: no pull in progress, no leftover sound, and
// a fresh ready delay if a switch is under way. Index 0 skips the icon and ammo events.
void WeaponBehavior::InitializeWeapon(int index) {
    if (!Link()) return;
    if (AudioSource* f = firefx.Get()) {
        f->clip = fireSnd;
        f->spatialBlend = 0;
    }
    // In Fire, a gap longer than this since the last shot restarts the firing schedule at the
    // current time.
    firingPauseMinimumTime = fireRate;
    // This stops otherfx, so it has to come before the ready sound is played on the same source.
    CancelWeaponPull(false);
    if (AudioSource* o = otherfx.Get()) o->Stop();
    emptySwitchRaised_ = false;
    // Only weapons that feed straight from the reserve vanish when it is empty; a weapon with a
    // clip stays visible.
    if (FPSRigidBodyWalker* motor = FPSWalkerComponent.Get())
        motor->hideWeapon = !unarmed && !doReload && ammo < 1;
    PlayerWeapons* set = PlayerWeaponsComponent.Get();
    if (!unarmed && (ammo > 0 || doReload) && Time::TimeSinceLevelLoad() > 2 && set && set->switching) {
        StopRoutine("Reload");
        reloading = false;
        // Fire and the automatic reload both wait until startTime + readyTimeAmt, so setting this
        // starts the draw delay.
        startTime = Time::TimeSinceStart();
        if (!isOffhandThrow) {
            readyTimeAmt = readyTime;
            if (AudioSource* o = otherfx.Get())
                if (readySnd) o->PlayOneShot(readySnd, 1.0f);
            if (!set->offhandThrowActive) Trigger(this, "Ready");
        } else {
            // The flag is spent here, so only one draw is shortened. With readyTime 0.6 and a
            // modifier of 0.5 the weapon is ready after 0.3 seconds, with no ready sound or
            // animation.
            isOffhandThrow = false;
            readyTimeAmt = readyTime * offhandThrowReadyMod;
        }
    }
    if (index != 0) {
        EventManagement::PlayEvent(EventName::CHANGE_WEAPON_ICON, static_cast<float>(weaponID));
        EventManagement::PlayEvent(EventName::SHOW_AMMO, AmmoText(bulletsLeft, ammo));
    }
    if (SceneObject* mag = shellObj.Get()) mag->SetActive(bulletsLeft > 0);
}

// Stops the reload routine and settles what it leaves behind. The reloading flag is cleared last
// because the magazine branch still needs to know whether a reload was running.
void WeaponBehavior::CancelReload() {
    StopRoutine("Reload");
    const bool magazine = bulletsToReload >= bulletsPerClip;
    const double now = Time::TimeSinceStart();
    if (CameraControl* cam = CameraControlComponent.Get())
        if (Animator* a = cam->GetComponent<Animator>()) a->SetTrigger("CamIdle");
    if (magazine) {
        // Past the halfway point the magazine counts as inserted. For a 2 second reload begun at
        // 10.0, cancelling at 11.5 fills the clip, while cancelling at 10.8 moves no rounds.
        if (reloading && now > reloadStartTime + reloadTime * 0.5) CreditMagazine();
    } else {
        // A time far in the past keeps the old insertion from delaying the next shot or reload
        // check.
        reloadStartTime = reloadEndTime = -16;
        bulletsReloaded = 0;
    }
    reloading = false;
}

// Moves rounds from reserve to clip, at most once per reload, guarded by reloadCredited. With a
// clip of 30, 10 loaded and 12 in reserve, 20 are needed, so the result is 22 and 0. With 50 in
// reserve it is 30 and 30.
void WeaponBehavior::CreditMagazine() {
    if (reloadCredited) return;
    reloadCredited = true;
    bulletsNeeded = bulletsPerClip - bulletsLeft;
    if (ammo < bulletsNeeded) {
        bulletsLeft += ammo;
        ammo = 0;
    } else {
        ammo -= bulletsNeeded;
        bulletsLeft = bulletsPerClip;
    }
    EventManagement::PlayEvent(EventName::SHOW_AMMO, AmmoText(bulletsLeft, ammo));
}

// The routine carries a name so that Fire, CancelReload and InitializeWeapon can stop it.
void WeaponBehavior::StartReload() { StartRoutine(Reload(), "Reload"); }

// Handles the player's own reload request. It waits out the interval of the last shot and refuses
// while fire is held. True means that a reload was requested; Reload still has refusals of its
// own.
bool WeaponBehavior::CheckForReload() {
    InputControl* input = InputComponent.Get();
    if (!input) return false;
    if (!reloading && ammo > 0 && doReload && bulletsLeft < bulletsPerClip &&
        Time::TimeSinceStart() > lastShotTime + fireRate && !input->fireHold) {
        sprintReloadState = true;
        StartReload();
        return true;
    }
    return false;
}

// Climbing, swimming and carrying count only if the motor's matching flag asks for it; hideWeapon
// is enough by itself. Without a motor the weapon is never lowered.
bool WeaponBehavior::Lowered() const {
    const FPSRigidBodyWalker* m = FPSWalkerComponent.Get();
    return m && ((m->climbing && m->lowerGunForClimb) || (m->swimming && m->lowerGunForSwim) ||
                 (m->holdingObject && m->lowerGunForHold) || m->hideWeapon);
}

// Works in a fixed order each frame: reload and empty-weapon checks, flash fade, the pull of
// thrown weapons, then the trigger modes and the running burst. It only decides when to ask for a
// shot; Fire applies the timing and may refuse. A paused game skips everything, so no timer or
// fade advances.
void WeaponBehavior::Update() {
    if (Time::TimeScale() <= 0 || Time::DeltaTime() <= 0) return;
    if (!linked_ && !Link()) return;
    InputControl* input = InputComponent.Get();
    FPSPlayer* player = FPSPlayerComponent.Get();
    FPSRigidBodyWalker* motor = FPSWalkerComponent.Get();
    PlayerWeapons* set = PlayerWeaponsComponent.Get();
    CameraControl* cam = CameraControlComponent.Get();
    if (!input || !player || !cam || !set) return;
    const double now = Time::TimeSinceStart();
    const float dt = Time::DeltaTime();

    Transform* camT = cam->GetTransform();
    // WeaponKick turns the camera's own local rotation. Reading the parent, where there is one,
    // keeps that kick out of weaponLookDirection.
    Transform* aimT = camT->Parent() ? camT->Parent() : camT;
    weaponLookDirection = aimT->Forward();

    if (!unarmed && !doReload && ammo < 1 && motor) motor->hideWeapon = true;
    ShadeTowardSun(dt);
    // Pushed forward on each sprinting frame, so Fire's recovery delay starts counting only when
    // the sprint ends.
    if (motor && motor->sprintActive) recoveryTime = now;
    // The weapon is lowered while the player climbs or swims (where the motor asks for it),
    // carries something, or has the weapon hidden.
    if (Ironsights* sights = IronsightsComponent.Get())
        sights->climbMove = Lowered() ? (meleeSwingDelay > 0 ? -1.4f : -0.4f) : 0.0f;

    // A player without hit points neither reloads nor switches away from an empty weapon.
    if (player->hitPoints >= 1) {
        lastReload = reloadLastStartTime + reloadLastTime > now;
        const bool oneRound = bulletsToReload < bulletsPerClip;
        // A hidden weapon drops any reload. Holding fire breaks off only a stepwise one, and only
        // after two full steps: with one round per step, at least two must have gone in, and the
        // latest must be older than reloadTime.
        if (reloading && ((motor && motor->hideWeapon) ||
                          (oneRound && input->fireHold && bulletsReloaded >= 2 * bulletsToReload &&
                           now > reloadEndTime + reloadTime)))
            CancelReload();
        // Waiting out the fire interval lets the last shot finish before the automatic reload or
        // switch begins.
        if (bulletsLeft < 1 && now > lastShotTime + fireRate) {
            if (canShoot || (motor && motor->sprintReload)) {
                if (doReload && ammo > 0 && !reloading && !set->switching && !(motor && motor->hideWeapon) &&
                    startTime + readyTimeAmt < now)
                    StartReload();
            }
            if (ammo < 1 && bulletsLeft < 1 && set->WeaponInSlot(set->ChosenSlot()) != this && !emptySwitchRaised_ &&
                weaponNumber != 0) {
                // Keeps the switch event from being raised again every frame. The flag clears when
                // ammunition appears or the weapon is initialized again.
                emptySwitchRaised_ = true;
                EventManagement::PlayEvent(EventName::CHANGE_WEAPON, static_cast<float>(set->curWeapon));
            }
        }
        if (bulletsLeft > 0 || ammo > 0) emptySwitchRaised_ = false;
    }

    // Muzzle flash and light fade.
    if (Transform* flashT = muzzleFlash.Get())
        if (MeshRenderer* flash = flashT->Owner()->GetComponent<MeshRenderer>()) {
            if (flashAlpha > 0) {
                // The fade is a rate per second, independent of frame rate: from 0.5 with a
                // reduction of 5, the flash is gone in 0.1 seconds.
                flashAlpha = Mathf::Max(0.0f, flashAlpha - muzzleFlashReduction * dt);
                Color c = flash->GetColor();
                c.a = flashAlpha;
                flash->SetColor(c);
            }
            // Stands outside the fade so that a renderer switched on with no alpha left is turned
            // off too.
            if (flashAlpha <= 0 && flash->Enabled()) flash->SetEnabled(false);
        }
    // The light holds full strength for muzzleLightDelay before it dims. From the 8 set in
    // MuzzFlash, a reduction of 80 takes 0.1 seconds.
    if (Light* l = muzzleLightObj.Get())
        if (l->Enabled() && now > shootStartTime + muzzleLightDelay) {
            l->intensity -= muzzleLightReduction * dt;
            if (l->intensity <= 0) {
                l->intensity = 0;
                l->SetEnabled(false);
            }
        }

    if (input->reloadPress) CheckForReload();

    // Thrown weapons: the pull runs while the fire button is up; after pullTime it is released
    // and releaseTime later the throw fires by itself.
    if (fireOnRelease && ammo > 0) {
        // pullAnimState is already set here, so this call skips Pull's starting branch and only
        // adds to the charge.
        if (pullAnimState && !input->fireHold) Pull();
        // The ready delay counts as well, so a throw begun during the draw is not released before
        // the weapon is up.
        if (pullAnimState && now > pullTimer + pullTime && now > startTime + readyTimeAmt) {
            pullAnimState = false;
            releaseAnimState = true;
            releaseTimer = now;
            Trigger(this, "Fire");
        }
        if (releaseAnimState && now > releaseTimer + releaseTime) {
            releaseAnimState = false;
            // Only marks the throw as due. Fire clears the mark once the projectile goes out, so a
            // throw held back by a timing check is tried again next frame.
            doReleaseFire = true;
        }
    }

    if (!input->fireHold) {
        burstHold = false;
        semiState = false;
        // Letting go of the button ends the recoil build-up, so the next shot starts at the lowest
        // spread and climb.
        bulletsJustFired = 0;
        if (now > shootStartTime + fireRate) shooting = false;
    }
    if (fireOnRelease) {
        if (doReleaseFire) Fire();
    } else if (input->fireHold) {
        if (semiAuto) {
            if (!semiState) {
                Fire();
                // Set whether or not Fire let the shot through: one press makes one attempt, and
                // holding the button does not repeat it.
                semiState = true;
            }
        } else if (burstFire) {
            // The latch allows one burst per press. Once started, the burst is driven by
            // burstState below and finishes even if the button is released.
            if (!burstHold) {
                burstHold = true;
                burstState = true;
                burstShotsFired = 0;
            }
        } else {
            Fire();
        }
    }
    if (burstState) {
        // Fire is called every frame and spaces the shots itself. burstShotsFired grows only when
        // a shot really leaves, so refused calls do not shorten the burst.
        if (burstShotsFired >= burstShots || !canShoot || reloading || set->switching || startTime + readyTimeAmt >= now)
            burstState = false;
        else Fire();
    }
}

// Passes a request through ammunition, reload, state and timing checks, and only then commits the
// shot. Up to the commit it changes little besides clock bookkeeping, so it can be called every
// frame.
void WeaponBehavior::Fire() {
    if (!linked_) return;
    // Raised before the return below, so an attempt with both counts empty is announced.
    if (ammo < 1 && bulletsLeft < 1) EventManagement::PlayEvent(EventName::NOMAGAZINE);
    PlayerWeapons* set = PlayerWeaponsComponent.Get();
    if (doReload ? bulletsLeft < 1 : ammo < 1) return;
    const double now = Time::TimeSinceStart();
    const bool oneRound = bulletsToReload < bulletsPerClip;
    // A magazine reload blocks fire completely. A stepwise reload gives way once two steps' worth
    // of rounds are loaded and reloadTime has passed since the last insertion.
    if (reloading) {
        if (!oneRound) return;
        if (bulletsLeft < 2 * bulletsToReload || now < reloadEndTime + reloadTime) return;
    }
    // A due throw ignores canShoot, switching and sprint recovery, because its pull has already
    // run its course. The ready delay below still applies to it.
    if (!doReleaseFire) {
        if (!canShoot || (set && set->switching)) return;
        if (now < recoveryTime + recoveryTimeAmt) return;
    }
    if (!(startTime + readyTimeAmt < now)) return;
    // Under water (holding breath, or lowered for swimming) a weapon not made for it only clicks, once.
    if (const FPSRigidBodyWalker* m = FPSWalkerComponent.Get(); !fireableUnderwater && m &&
                                                                (m->holdingBreath || (m->swimming && m->lowerGunForSwim))) {
        if (!underwaterClicked_) {
            underwaterClicked_ = true;
            if (AudioSource* f = firefx.Get())
                if (noammoSnd) f->PlayOneShot(noammoSnd, 1.0f);
        }
        return;
    }
    underwaterClicked_ = false;

    // Fast weapons are timed on the audio clock, so that scheduled shots keep an even pace. The
    // clock moves in mixing blocks: between blocks it is carried on by the game time since the
    // block was seen, so the shot times never mix the two bases.
    const double clock = Time::AudioClock();
    const bool audioTimed = fireRate < 0.3f && clock > 0;
    if (!audioTimed) {
        time = now;
    } else {
        // When a new mixing block is seen, its clock value and the game time are stored as a pair.
        // If the clock showed 5.00 at game time 20.00, then at 20.01 the estimate is 5.01,
        // although the clock itself has not moved.
        if (clock != lastAudioClock_) {
            lastAudioClock_ = clock;
            audioClockSeenAt_ = now;
        }
        time = lastAudioClock_ + (now - audioClockSeenAt_);
    }
    if (audioTimed != audioTimedLast_) {
        // A change of base starts the schedule afresh.
        audioTimedLast_ = audioTimed;
        // Times from one base mean nothing on the other. A last shot far in the past makes the
        // checks below start again from the current time.
        lastFireTime = -16;
        nextFireTime = 0;
    }

    // Refuses a shot within 80 percent of the interval. At a rate of 0.1 with the last shot at
    // 5.00, calls before 5.08 stop here, however large schedulingTime is.
    if (lastFireTime + 0.8 * fireRate > time) return;
    // After a pause or a late frame the schedule restarts now instead of catching up. In the same
    // example a call at 5.13 moves the next shot from 5.10 to 5.13.
    if (lastFireTime + firingPauseMinimumTime < time) nextFireTime = time;
    // The audio clock does not slow down with the game, so in slow motion the interval must also
    // have passed in game time.
    if (!(Time::TimeScale() >= 1 || shootStartTime + fireRate <= now)) return;
    if (!(nextFireTime - schedulingTime < time)) return;

    firePitch = Random::Range(0.96f, 1.0f);
    // Sample-exact scheduling is used only at normal speed; otherwise the sound is played at once
    // as a one-shot.
    if (audioTimed && Time::TimeScale() == 1) PlayerAltAutoFireSources(nextFireTime);
    else if (AudioSource* f = firefx.Get())
        if (fireSnd) {
            f->pitch = firePitch;
            f->PlayOneShot(fireSnd, fireVol);
        }
    // Stores the scheduled time, not the current one, so early calls do not make the pace creep.
    // Reload checks use lastShotTime, which stays in game time.
    lastFireTime = nextFireTime;
    lastShotTime = now;
    nextFireTime += fireRate;
    // Has to run before reloading is cleared below, since it depends on that flag.
    if (oneRound && reloading) reloadStartTime = reloadEndTime = -16;
    StopRoutine("Reload");
    reloading = false;
    if (AudioSource* o = otherfx.Get()) o->clip.reset();
    // Counted before FireOneShot, because spread and kick read the count with the current shot
    // included.
    ++bulletsJustFired;
    if (burstState) ++burstShotsFired;
    MuzzFlash();
    // Pool index 0 stands for a shot resolved by raycast; weapons that launch an object eject no
    // casing.
    if (spawnShell && projectilePoolIndex == 0) StartRoutine(SpawnShell());
    shooting = true;
    shootStartTime = now;
    doReleaseFire = false;
    FireOneShot();
}

// Alternates between two sources, so preparing the next shot does not replace the clip while the
// previous one is still ringing out. The index flips even when a source is missing, so the next
// call tries the other one.
void WeaponBehavior::PlayerAltAutoFireSources(double playTime) {
    AudioSource* s = (curAutofireAsource == 0 ? autoFireAsource1 : autoFireAsource2).Get();
    curAutofireAsource = 1 - curAutofireAsource;
    if (!s || !fireSnd) return;
    s->clip = fireSnd;
    s->volume = fireVol;
    s->pitch = firePitch;
    s->PlayScheduled(playTime);
}

// Returns the camera's forward direction with a random sideways and vertical offset, not
// normalized. It runs once per pellet, so each has its own offset, and the accuracy event is
// raised as often.
Vector3 WeaponBehavior::SprayDirection() {
    FPSPlayer* player = FPSPlayerComponent.Get();
    FPSRigidBodyWalker* motor = FPSWalkerComponent.Get();
    spreadPerShot = 1.2f;
    const float crouch = motor && motor->crouched ? 0.75f : 1.0f;
    const bool selectableSemi = fireModeSelectable && semiAuto;
    float base;
    // Zooming and selected semi-automatic fire narrow the cone. A shotSpread of 0.03 becomes 0.01
    // when zoomed, or 0.006 with semi-automatic as well; crouching then takes off a quarter.
    if (player && player->zoomed) base = selectableSemi ? shotSpread / 5.0f : shotSpread / 3.0f;
    else base = selectableSemi ? shotSpread * 0.5f : shotSpread;
    shotSpreadAmt = crouch * base;
    if (useRecoilIncrease) {
        // Spread grows with shots beyond shotsBeforeRecoil. With a limit of 4 and
        // aimDirRecoilIncrease at 1.2 the exponent is 1, so shot 5 gives 2 and shot 6 gives 3. A
        // larger setting flattens the growth; the lower bound avoids division by zero.
        if (bulletsJustFired > shotsBeforeRecoil)
            spreadPerShot = Mathf::Pow(static_cast<float>(bulletsJustFired - shotsBeforeRecoil + 1),
                                       1.2f / Mathf::Max(0.0001f, aimDirRecoilIncrease));
        else spreadPerShot = 1.2f;
    } else {
        spreadPerShot = 1.0f;
    }
    const Weapon* row = RowAt(weaponID);
    float bodySpeed = 0;
    if (motor)
        if (Rigidbody* rb = motor->body.Get()) bodySpeed = rb->Velocity().Magnitude();
    // Body speed widens only the value sent with this event, not the shot itself. Spread 1.2,
    // speed 4 and recoil 10 send 32.
    EventManagement::PlayEvent(EventName::STARACCURACY, (spreadPerShot + 0.5f * bodySpeed) * (row ? row->recoil : 0.0f));
    const float r1 = Random::Value();
    const float r2 = Random::Value();
    const float s = spreadPerShot * shotSpreadAmt;
    const Quaternion camRot = CameraControlComponent ? CameraControlComponent->GetTransform()->Rotation() : Quaternion::Identity();
    // Maps each random number from 0..1 to an offset between -s and s; 0.25 gives half of s.
    return camRot * Vector3{s * (1 - 2 * r1), -s * (1 - 2 * r2), 1};
}

// Turns the camera by a random kick at once and, if view climb is on, also feeds the mouse look so
// that the aim drifts over continued fire.
void WeaponBehavior::WeaponKick() {
    CameraControl* cam = CameraControlComponent.Get();
    FPSPlayer* player = FPSPlayerComponent.Get();
    FPSRigidBodyWalker* motor = FPSWalkerComponent.Get();
    if (!cam) return;
    const bool prone = motor && motor->prone;
    if ((player && player->zoomed) || prone) {
        kickUpAmt = kickUp;
        kickSideAmt = kickSide;
        kickRollAmt = kickRoll;
    } else {
        kickRollAmt = kickRoll * 0.5f;
        // Without zoom or prone the kick is 1.75 times stronger, and 2.75 times when moving
        // crouched: a kickUp of 2 becomes 3.5 or 5.5.
        const float m = (motor && motor->crouched && motor->moving) ? 2.75f : 1.75f;
        kickUpAmt = kickUp * m;
        kickSideAmt = kickSide * m;
    }
    const float side = Random::Range(-2.0f, 2.0f) * kickSideAmt;
    const float up = Random::Range(1.5f, 2.0f) * kickUpAmt;
    lastSideKick = side;
    lastUpKick = up;
    // The roll goes either way but is at least half the maximum: 4 gives 2 to 4 or -4 to -2, never
    // a roll near zero.
    const float roll = Random::Value() < 0.5f ? Random::Range(kickRollAmt * 0.5f, kickRollAmt)
                                              : Random::Range(-kickRollAmt, -0.5f * kickRollAmt);
    randZkick = 1.5f * roll;
    Transform* t = cam->GetTransform();
    const Vector3 e = t->LocalEulerAngles();
    // Lowering the x angle tilts the view up. Only a tenth of the way to this target is applied
    // per shot, so a 10 degree kick moves the camera by about 1 degree.
    kickRotation = Quaternion::Euler(e.x - up, e.y - side, 0);
    t->SetLocalRotation(Quaternion::Slerp(t->LocalRotation(), kickRotation, 0.1f));

    SmoothMouseLook* look = MouseLookComponent.Get();
    if (useViewClimb && look && !look->dzAiming) {
        float factor = 1.0f;
        if (useRecoilIncrease) {
            if (bulletsJustFired > shotsBeforeRecoil && !prone)
                factor = Mathf::Pow(static_cast<float>(bulletsJustFired - shotsBeforeRecoil + 1),
                                    1.2f / Mathf::Max(0.0001f, viewKickIncrease));
            else factor = prone ? 0.5f : 1.2f;
        }
        // With recoil increase on, the factor is divided by 6, so its resting value of 1.2 gives a
        // fifth of the fixed climb. For an up kick of 4 and viewClimbUp 1, that is 0.1 instead of
        // 0.5.
        if (viewClimbUp > 0) look->recoilY += (useRecoilIncrease ? factor / 6.0f : 1.0f) * up * 0.125f * viewClimbUp;
        if (viewClimbRight > 0 || viewClimbSide > 0)
            look->recoilX += (useRecoilIncrease ? factor * 0.5f : 1.0f) * (viewClimbRight + side * 0.25f * viewClimbSide);
    }
}

// Spends one round per shot, however many pellets follow. The count drops before the camera and
// player are checked, so the round is gone even when nothing can be traced.
void WeaponBehavior::FireOneShot() {
    hitCount = 0;
    if (useWeaponKick) WeaponKick();
    Trigger(this, "Fire");
    if (doReload) {
        --bulletsLeft;
        EventManagement::PlayEvent(EventName::SHOW_AMMO, AmmoText(bulletsLeft, ammo));
    } else {
        --ammo;
    }
    CameraControl* cam = CameraControlComponent.Get();
    FPSPlayer* player = FPSPlayerComponent.Get();
    if (!cam || !player) return;
    Transform* camT = cam->GetTransform();
    const Vector3 P = player->GetTransform()->Position() + player->GetTransform()->Up() * 0.8f;
    const Vector3 C = camT->Position();
    const Vector3 F = camT->Forward();
    for (int pellet = 0; pellet < Mathf::Max(1, projectileCount); ++pellet) {
        direction = SprayDirection();
        const Vector3 along = F + direction;
        RaycastHit vis;
        // Used when the ray below finds nothing. Because along is roughly two units long, the end
        // lies about 40 units away.
        Vector3 E = C + along * 20.0f;
        // Starts ahead of the camera by its distance to the player point, so objects between the
        // camera and the player do not stop the visible bullet.
        if (Physics::Raycast(C + F * (C - P).Magnitude(), along, vis, range, bulletMask, QueryTriggerInteraction::Ignore))
            E = vis.point;
        // This bullet is given only its start and end points; for pool index 0 the damage comes
        // from the raycast below.
        if (Transform* m = muzzleFlash.Get())
            if (spawnShell && projectilePoolIndex == 0) Bullet::CreateBullet(m->Position(), E);
        lookDirection = (E - P).Normalized();

        if (projectilePoolIndex == 0) {
            RaycastHit hit;
            if (Physics::Raycast(C, direction, hit, range, bulletMask, QueryTriggerInteraction::Ignore))
                HitObject(hit, along, false);
            if (useTracers) EmitTracers(direction);
            continue;
        }
        QuvObjectPool* pool = QuvObjectPool::instance;
        if (!pool) continue;
        // The eject point is preferred, then the muzzle, then the camera, so a projectile always
        // has a place to start.
        Transform* from = shellEjectPosition ? shellEjectPosition.Get() : (muzzleFlash ? muzzleFlash.Get() : camT);
        SceneObject* proj = pool->SpawnPooledObj(projectilePoolIndex, from->Position(), camT->Rotation());
        if (!proj) continue;
        if (projectilePoolIndex == QuvObjectPool::RocketEntry)
            for (MissileLink* m : proj->GetComponents<MissileLink>()) m->SetIndex(0);
        // The projectile appears close to the player and would otherwise collide with the player's
        // own body.
        if (FPSRigidBodyWalker* motor = FPSWalkerComponent.Get())
            if (Collider* own = motor->GetComponent<Collider>())
                for (Collider* c : proj->GetComponentsInChildren<Collider>()) Physics::IgnoreCollision(c, own);
        // The charge shortens the fuse: with fuseTime 3, half a charge leaves 1.7 seconds and a
        // full charge 0.2.
        if (GrenadeObject* g = proj->GetComponent<GrenadeObject>()) g->Launch(fuseTime * (1 - fireHoldMult) + 0.2f);
        if (Rigidbody* rb = proj->GetComponent<Rigidbody>()) {
            // A reused body may still carry its earlier motion, which would add to the launch
            // impulse.
            rb->SetVelocity(Vector3::Zero());
            rb->SetAngularVelocity(Vector3::Zero());
            // A pulled throw scales with the charge: minimum 5, force 20 and half a charge give
            // 15.
            const float f = pullProjectileForce ? minimumProjForce + projectileForce * fireHoldMult : projectileForce;
            rb->AddForce(direction * f, ForceMode::Impulse);
            if (projRotSide != 0 || projRotUp != 0)
                rb->AddRelativeTorque(Vector3{Random::Range(projRotUp, projRotUp * 1.5f), Random::Range(projRotSide, projRotSide * 1.5f), 0},
                                      ForceMode::Impulse);
        }
        fireHoldTimer = fireHoldMult = 0;
    }
}

// Applies push, damage and impact effects for one hit. A second cast stops after the damage, so it
// adds no effects.
void WeaponBehavior::HitObject(const RaycastHit& hit, const Vector3& directionArg, bool isSecondCast) {
    Collider* col = hit.collider.Get();
    if (!col) return;
    // The force acts for one physics step, so dividing by the step length keeps the push the same
    // at any rate: 200 becomes 100 at a 0.02 step and 200 at 0.01, and both give an impulse of 2.
    if (Rigidbody* rb = hit.rigidbody.Get())
        if (rb->UseGravity() && !rb->IsKinematic())
            rb->AddForceAtPosition(directionArg * (static_cast<float>(force) / (Time::FixedDeltaTime() * 100.0f)), hit.point,
                                   ForceMode::Force);
    damageAmt = static_cast<float>(damage);
    SceneObject* obj = col->Owner();
    FPSPlayer* player = FPSPlayerComponent.Get();
    const int layer = obj->Layer();
    if (layer == AI::EnemyLayer) {
        if (AI* ai = obj->GetComponentInParent<AI>()) ai->Hit(static_cast<float>(damage), hit);
    } else if (layer == 0 || layer == 1) {
        bool damaged = false;
        // The first matching component takes the damage and the rest are not tried. Layer 1 can
        // only hold breakables. Searching the parents lets a hit on a child collider count for the
        // whole object.
        if (auto* a = layer == 0 ? obj->GetComponentInParent<AppleFall>() : nullptr) {
            a->ApplyDamage(damageAmt);
            damaged = true;
        } else if (auto* b = obj->GetComponentInParent<BreakableObject>()) {
            b->ApplyDamage(damageAmt);
            damaged = true;
        } else if (layer == 0) {
            if (auto* e = obj->GetComponentInParent<ExplosiveObject>()) {
                e->ApplyDamage(damageAmt);
                damaged = true;
            } else if (auto* m = obj->GetComponentInParent<MineExplosion>()) {
                m->ApplyDamage(damageAmt);
                damaged = true;
            }
        }
        if (damaged && player) player->UpdateHitTime();
    }
    if (isSecondCast) return;
    WeaponEffects* fx = WeaponEffectsComponent.Get();
    if (!fx) return;
    if (!obj->CompareTag("Flesh")) {
        fx->ImpactEffects(col, hit.point, false, false, hit.normal);
        // A trigger volume still shows the impact but gets no bullet mark.
        if (!col->isTrigger) fx->BulletMarks(hit, false);
    } else if (hitCount < 3) {
        // hitCount is reset once per shot, so a blast of many pellets makes at most three flesh
        // effects. Each is placed 0.2 units back along the view, towards the camera.
        ++hitCount;
        const Vector3 back = CameraControlComponent ? CameraControlComponent->GetTransform()->Forward() * 0.2f : Vector3::Zero();
        fx->ImpactEffects(col, hit.point - back, false, false, hit.normal);
    }
}

// Runs in one of two ways: a magazine weapon waits once and fills the clip in one go, while a
// stepwise weapon adds rounds in a loop that a shot can interrupt between steps.
Routine WeaponBehavior::Reload() {
    FPSRigidBodyWalker* motor = FPSWalkerComponent.Get();
    InputControl* input = InputComponent.Get();
    if (motor && motor->hideWeapon) co_return;
    const bool tooEarly = Time::TimeSinceLevelLoad() < 2;
    const bool sprinting = motor && motor->sprintActive && input &&
                           (Mathf::Abs(input->moveX) > 0.75f || Mathf::Abs(input->moveY) > 0.75f) &&
                           !motor->cancelSprint && !motor->sprintReload;
    // Refusals happen before any state changes, so a rejected reload leaves the reloading flag and
    // timers as they were.
    if (tooEarly || sprinting || ammo <= 0) {
        EventManagement::PlayEvent(EventName::SHOW_AMMO, AmmoText(bulletsLeft, ammo));
        co_return;
    }
    if (FPSPlayer* player = FPSPlayerComponent.Get()) player->zoomed = false;
    const bool magazine = bulletsToReload >= bulletsPerClip;
    if (magazine) {
        if (AudioSource* o = otherfx.Get())
            if (reloadSnd) o->PlayOneShot(reloadSnd);
        const char* camAnim = pistolSprintAnim ? "CamReloadPistol"
                              : (weaponNumber >= 5 && weaponNumber <= 7) ? "CamReloadAK47"
                                                                         : "CamReloadMP5";
        if (CameraControl* cam = CameraControlComponent.Get())
            if (Animator* a = cam->GetComponent<Animator>()) a->SetTrigger(camAnim);
        Trigger(this, "Reload");
        if (SceneObject* mag = shellObj.Get()) mag->SetActive(true);
    }
    reloading = true;
    // Opens the single credit that CreditMagazine allows for this reload, whether it completes or
    // is cancelled late.
    reloadCredited = false;
    reloadStartTime = Time::TimeSinceStart();
    // The burst ends here even with fire held: the next magazine climbs from its first shot
    // again instead of from the count of the one before.
    burstState = false;
    bulletsJustFired = 0;
    // The first step of a stepwise reload happens at once; a magazine, or a stepwise reload that
    // already has rounds counted, waits first.
    if (magazine || bulletsReloaded > 0) co_await WaitSeconds(reloadTime);
    if (magazine) {
        reloading = false;
        if (!reloadCredited) CreditMagazine();
        else EventManagement::PlayEvent(EventName::SHOW_AMMO, AmmoText(bulletsLeft, ammo));
        co_return;
    }
    for (;;) {
        // Takes the smallest of step size, free space and reserve. With 7 of 8 loaded, steps of 2
        // and 5 in reserve, one round goes in.
        const int n = Mathf::Min(bulletsToReload, Mathf::Min(bulletsPerClip - bulletsLeft, ammo));
        if (n <= 0) {
            reloading = false;
            bulletsReloaded = 0;
            co_return;
        }
        bulletsLeft += n;
        ammo -= n;
        bulletsReloaded += n;
        const bool last = bulletsLeft >= bulletsPerClip || ammo <= 0;
        Trigger(this, "Reload");
        if (CameraControl* cam = CameraControlComponent.Get())
            if (Animator* a = cam->GetComponent<Animator>()) a->SetTrigger("CamReloadSingle");
        AudioSource* o = otherfx.Get();
        // Scaling the pitch by the time scale makes the insertion sound slow down with the game.
        if (o) o->pitch = Random::Range(0.95f, 1.0f) * Time::TimeScale();
        if (last) {
            if (o && reloadLastSnd) o->PlayOneShot(reloadLastSnd);
            Trigger(this, "ReloadLast");
            reloading = false;
            // Update derives lastReload from this time, so it stays true while the closing
            // animation plays.
            reloadLastStartTime = Time::TimeSinceStart();
        } else {
            if (o && reloadSnd) o->PlayOneShot(reloadSnd);
            Trigger(this, "ReloadSingle");
        }
        // Time of the latest insertion; Update and Fire measure from it before letting fire
        // interrupt the loop.
        reloadEndTime = Time::TimeSinceStart();
        EventManagement::PlayEvent(EventName::SHOW_AMMO, AmmoText(bulletsLeft, ammo));
        if (last) {
            bulletsReloaded = 0;
            co_return;
        }
        co_await WaitSeconds(reloadTime);
    }
}

// Builds up the throw's charge and, on the first call, starts the animation, sound and timer. The
// charge is a fraction: 0.5 seconds held out of 2 gives 0.25, and with no maximum time it counts
// as full.
void WeaponBehavior::Pull() {
    fireHoldTimer = Mathf::Min(maxHoldTime, fireHoldTimer + Time::DeltaTime());
    fireHoldMult = maxHoldTime > 0 ? fireHoldTimer / maxHoldTime : 1.0f;
    if (!pullAnimState && !releaseAnimState) {
        Trigger(this, "Pull");
        if (AudioSource* o = otherfx.Get())
            if (pullSnd) o->PlayOneShot(pullSnd);
        pullAnimState = true;
        pullTimer = Time::TimeSinceStart();
        fireOnReleaseState = true;
        // Drops a release left from an earlier pull, so the new one has to run its full time.
        doReleaseFire = false;
    }
    if (PlayerWeapons* set = PlayerWeaponsComponent.Get())
        if (set->pullGrenadeState && weaponNumber == set->grenadeWeapon && !(InputComponent && InputComponent->grenadeHold))
            set->pullGrenadeState = false;
}

// Clears the whole pull, charge and timers, so no throw can follow. It also silences otherfx,
// whatever is playing there.
void WeaponBehavior::CancelWeaponPull(bool neutralAnim) {
    pullAnimState = releaseAnimState = fireOnReleaseState = doReleaseFire = false;
    fireHoldTimer = fireHoldMult = 0;
    pullTimer = releaseTimer = -16;
    if (AudioSource* o = otherfx.Get()) o->Stop();
    if (neutralAnim && weaponNumber != 0) Trigger(this, "Neutral");
}

// Sets the starting values that Update then fades. The random turn about the forward axis keeps
// successive flashes from looking the same.
void WeaponBehavior::MuzzFlash() {
    if (Light* l = muzzleLightObj.Get()) {
        l->SetEnabled(true);
        l->intensity = 8;
    }
    Transform* flashT = muzzleFlash.Get();
    if (!flashT) return;
    if (MeshRenderer* flash = flashT->Owner()->GetComponent<MeshRenderer>()) {
        flashAlpha = Random::Range(0.4f, 0.5f);
        Color c = flash->GetColor();
        c.a = flashAlpha;
        flash->SetColor(c);
        flash->SetEnabled(true);
        flashT->SetLocalRotation(flashT->LocalRotation() * Quaternion::AngleAxis(Random::Range(0.0f, 360.0f), Vector3::Forward()));
    }
    if (useMuzzleSmoke)
        if (ParticleSystem* smoke = muzzleSmokeParticles.Get())
            if (CameraControl* cam = CameraControlComponent.Get()) {
                Transform* c = cam->GetTransform();
                smoke->GetTransform()->SetPosition(c->Position() + c->Right() * muzzleSmokeOffset.x + c->Up() * muzzleSmokeOffset.y +
                                                   c->Forward() * smokeForward + weaponLookDirection * muzzleSmokeOffset.z);
                // At least one puff appears, even when the emission rate rounds to zero.
                smoke->Emit(Mathf::Max(1, Mathf::RoundToInt(smoke->emissionRate)));
            }
}

// Builds the start point from camera axes plus weaponLookDirection, the same way as the muzzle
// smoke, and gives up without effects or a camera.
void WeaponBehavior::EmitTracers(const Vector3& tracerDirection) {
    WeaponEffects* fx = WeaponEffectsComponent.Get();
    CameraControl* cam = CameraControlComponent.Get();
    if (!fx || !cam) return;
    Transform* c = cam->GetTransform();
    const Vector3 from = c->Position() + c->Right() * tracerOffset.x + c->Up() * tracerOffset.y +
                         c->Forward() * smokeForward + weaponLookDirection * tracerOffset.z;
    fx->BulletTracers(weaponLookDirection + tracerDirection, from, tracerDist, tracerSwimDist, true);
}

// Runs as a routine so that the casing can leave after a delay. Zoom is read after the wait, so
// the eject point fits the player's stance at that moment.
Routine WeaponBehavior::SpawnShell() {
    if (shellEjectDelay > 0) co_await WaitSeconds(shellEjectDelay);
    QuvObjectPool* pool = QuvObjectPool::instance;
    const bool aiming = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    Transform* eject = (aiming && shellEjectPositionZoom) ? shellEjectPositionZoom.Get() : shellEjectPosition.Get();
    if (!pool || !eject) co_return;
    SceneObject* shell = pool->SpawnPooledObj(shellRBPoolIndex, eject->Position(), eject->Rotation());
    if (!shell) co_return;
    // Casings fly free in the world from the start; the pool takes them back.
    shell->GetTransform()->SetParent(nullptr, true);
    // Set after the parent is removed, so the local scale is also the size in the world.
    shell->GetTransform()->SetLocalScale(shellScale);
    // Must come before the force below, because InitializeShell sets the velocity to zero.
    if (ShellEjection* s = shell->GetComponent<ShellEjection>()) s->InitializeShell(this);
    // Each axis varies separately: side by 0.7 to 1.1, up by 0.6 to 1.1 and forward by 0.4 to 0.6
    // of its setting. The camera rotation then turns the result into world space.
    const Vector3 dir{shellSide * (0.7f + 0.4f * Random::Value()), shellUp * (0.6f + 0.5f * Random::Value()),
                      shellForward * (0.4f + 0.2f * Random::Value())};
    if (Rigidbody* rb = shell->GetComponent<Rigidbody>()) {
        const Quaternion camRot = CameraControlComponent ? CameraControlComponent->GetTransform()->Rotation() : Quaternion::Identity();
        rb->AddForce(camRot * dir * shellForce, ForceMode::Impulse);
    }
}
