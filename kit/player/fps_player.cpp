// FPSPlayer: health, damage, healing, pick-ups, death, revive and aiming down the sights.
#include "kit/player/fps_player.h"

#include <cmath>

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/level_event_suffix.h"
#include "foundation/res_manager.h"
#include "foundation/tools_vk.h"
#include "kit/camera/camera_control.h"
#include "kit/camera/ironsights.h"
#include "kit/camera/smooth_mouse_look.h"
#include "kit/effects/weapon_effects.h"
#include "kit/motor/fps_rigid_body_walker.h"
#include "kit/motor/input_control.h"
#include "kit/player/level_link.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/weapon_behavior.h"
#include "platform/audio/audio_source.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "sdk/core/sdk_mgr.h"

// Health, aiming and pick-ups of the player are kept here and announced to the interface through
// events. Start sets up the hit points, finds the neighbouring components and registers the "HEAL"
// handler; Update then polls the input flags and turns them into latched aiming state. Damage
// enters through ApplyDamage, which HealPlayer and ApplyDamageEmerald also call, and a fatal hit
// goes on to the level's GameOver and to Die. Hit points below 1 mean dead throughout, and Revive
// is what lifts them again.
WeaponBehavior* FPSPlayer::WeaponBehaviorComponent() const {
    PlayerWeapons* set = PlayerWeaponsComponent.Get();
    return set ? set->CurrentWeaponBehavior() : nullptr;
}

// Handles that are already set are kept, so a rig wired by hand wins over the search. The camera
// has to be found first, because the weapon rig and the look are reached through it. The searches
// of the whole world at the end fill in what that path did not give. A handle may still be empty
// afterwards, which is why its users test it.
void FPSPlayer::FindRig() {
    if (!InputComponent) InputComponent = GetComponent<InputControl>();
    if (!FPSWalkerComponent) FPSWalkerComponent = GetComponent<FPSRigidBodyWalker>();
    if (!IronsightsComponent) IronsightsComponent = GetComponent<Ironsights>();
    World* world = GetWorld();
    if (!CameraControlComponent && world) CameraControlComponent = world->FindObjectOfType<CameraControl>();
    if (CameraControl* cam = CameraControlComponent.Get()) {
        if (SceneObject* rig = cam->weaponObj.Get()) {
            if (!PlayerWeaponsComponent) PlayerWeaponsComponent = rig->GetComponent<PlayerWeapons>();
            if (!WeaponEffectsComponent) WeaponEffectsComponent = rig->GetComponent<WeaponEffects>();
        }
        if (Transform* parent = cam->GetTransform()->Parent())
            if (!MouseLookComponent) MouseLookComponent = parent->Owner()->GetComponent<SmoothMouseLook>();
    }
    if (!PlayerWeaponsComponent && world) PlayerWeaponsComponent = world->FindObjectOfType<PlayerWeapons>();
    if (!WeaponEffectsComponent && world) WeaponEffectsComponent = world->FindObjectOfType<WeaponEffects>();
    if (!MouseLookComponent && world) MouseLookComponent = world->FindObjectOfType<SmoothMouseLook>();
}

void FPSPlayer::Start() {
    // Truncated to a whole number, so the player starts with whole hit points, and current and
    // maximum begin equal.
    maximumHitPoints = hitPoints =
        static_cast<float>(Mathf::TruncToInt(ToolsVk::TalentAddition(200, 1.2f, 1.1f, Configure::Robust())));
    // The player is itself a child of this root, so the children are detached before the root is
    // destroyed. Each detachment shortens the list, hence the loop that takes child 0 until none
    // is left; counting an index upward would skip every second child.
    if (removeRigRoot)
        if (Transform* root = GetTransform()->Parent()) {
            while (root->ChildCount() > 0) root->GetChild(0)->SetParent(nullptr, true);
            GetWorld()->Destroy(root->Owner());
        }
    FindRig();
    menuDisplayed = false;
    Time::SetTimeScale(1);
    initialFixedTime = Time::FixedDeltaTime();

    Physics::IgnoreLayerCollision(11, 12);
    Physics::IgnoreLayerCollision(12, 12);
    for (int layer : {2, 10, 11, 12, 13}) Physics::IgnoreLayerCollision(8, layer);

    // Sources already on the object are taken in order, the first for general sounds and the
    // second for the hit marker, and a missing one is added. With one source on the object,
    // otherfx gets it and hitmarkfx gets a new one. Two separate sources let the marker play
    // without sharing the settings of the other, such as its mute.
    auto sources = Owner()->GetComponents<AudioSource>();
    if (!otherfx && !sources.empty()) otherfx = sources[0];
    if (!hitmarkfx && sources.size() > 1) hitmarkfx = sources[1];
    if (!otherfx) otherfx = Owner()->AddComponent<AudioSource>();
    if (!hitmarkfx) hitmarkfx = Owner()->AddComponent<AudioSource>();
    for (auto* s : {otherfx.Get(), hitmarkfx.Get()}) {
        s->spatialBlend = 0;
        s->playOnAwake = false;
    }

    EventManagement::PlayEvent(EventName::SHOW_HP, hitPoints, maximumHitPoints);
    EventManagement::AddEvent(EventName::HEAL, this, EventManagement::Action([this] { OnHealEvent(); }));
    // The callback captures a copy of the handle instead of `this`, and looks the source up at
    // each call, so it does nothing once the source is gone.
    Handle<AudioSource> fx = otherfx;
    AudioController::AddSound(this, [fx](bool on) {
        if (AudioSource* s = fx.Get()) s->mute = !on;
    });
}

// The "HEAL" action captures `this`, so it must not stay registered after the component ends.
// Removal goes by the owner passed to AddEvent.
void FPSPlayer::OnDestroy() { EventManagement::RemoveEventsOf(this); }

void FPSPlayer::Update() {
    InputControl* input = InputComponent.Get();
    if (!input) return;
    const double now = Time::TimeSinceStart();

    // Bullet time follows the time scale; nothing in this game switches it on.
    if (allowBulletTime && Time::TimeScale() > 0) {
        // A scale within 0.05 of normal, such as 0.97, is snapped to exactly 1. A deliberate slow
        // motion at 0.35 is too far off to be touched.
        if (!bulletTimeActive && Mathf::Abs(Time::TimeScale() - 1.0f) < 0.05f) Time::SetTimeScale(1);
    }

    if (Ironsights* sights = IronsightsComponent.Get()) {
        switch (sights->zoomMode) {
            case 0: zoomDelay = 0.0f; break;
            case 1: zoomDelay = 999.0f; break;
            default: zoomDelay = 0.4f; break;
        }
    }

    // Regeneration runs only for a living player below maxRegenHealth, and only once
    // healthRegenDelay seconds have passed since the last hit. Each frame adds the rate times the
    // frame time: at 25 per second a frame of 0.02 s gives 0.5. The result is capped by
    // maximumHitPoints, so the last step may end a fraction above maxRegenHealth.
    if (regenerateHealth && hitPoints >= 1 && hitPoints < maxRegenHealth && now > timeLastDamaged + healthRegenDelay)
        hitPoints = Mathf::Min(maximumHitPoints, hitPoints + healthRegenRate * Time::DeltaTime());

    WeaponBehavior* weapon = WeaponBehaviorComponent();
    FPSRigidBodyWalker* motor = FPSWalkerComponent.Get();
    // The two events go out on every frame without the zoom button, so their listeners must accept
    // repeats. The times and flags below change only on the first such frame, which zoomEndState
    // marks.
    if (!input->zoomHold) {
        blockState = false;
        EventManagement::PlayEvent(EventName::AIM_OFF);
        EventManagement::PlayEvent(EventName::SHOW_WEAPON);
        if (!zoomEndState) {
            zoomEndState = true;
            zoomEnd = now;
            zoomStartState = false;
            zoomed = false;
        }
    } else if (weapon && weapon->canZoom && !blockState && !weapon->reloading && !(motor && motor->proneMove) &&
               !(motor && motor->hideWeapon)) {
        // zoomStartState lets one press act once, however long the button is held. A press made
        // while reloading is not lost: the latch is still open, so aiming starts on the first
        // frame the conditions above allow it, provided the button is still down.
        if (!zoomStartState) {
            zoomStart = now;
            zoomEndState = false;
            zoomStartState = true;
            if (zoomEnd - now < zoomDelay * Time::TimeScale()) {
                // Only a scope covers the view and hides the weapon; other weapons are aimed
                // down their own sights, in view.
                if (weapon->hasScope) {
                    EventManagement::PlayEvent(EventName::AIM_ON);
                    EventManagement::PlayEvent(EventName::HIDE_WEAPON);
                }
                // Letting go of the button has set zoomed to false, so this flip normally turns
                // aiming on.
                zoomed = !zoomed;
            }
        }
    }

    // UpdateHitTime reopens the latch and this block closes it, so several hits between two frames
    // give one sound. The 0.3 s window drops a hit that is noticed too late, and the starting
    // hitTime of -16 keeps the marker silent when the level begins.
    if (now < hitTime + 0.3 && !hitMarkerState) {
        hitMarkerState = true;
        if (AudioSource* s = hitmarkfx.Get())
            if (hitMarker) s->PlayOneShot(hitMarker);
    }
}

void FPSPlayer::LateUpdate() {
    camCrosshairPos = Vector3{0.5f, 0.5f, 0};
}

void FPSPlayer::UpdateHitTime() {
    hitTime = Time::TimeSinceStart();
    hitMarkerState = false;
}

// The opening test makes death happen once: after the fatal hit, further damage returns before
// GameOver and Die can run again. An invulnerable player loses no hit points but still gets the
// pain sound and the view kick, and the regeneration delay starts over.
void FPSPlayer::ApplyDamage(float damage, Transform* /*attacker*/, bool /*isMeleeAttack*/) {
    if (hitPoints < 1) {
        if (!showHpUnderZero) hitPoints = 0;
        return;
    }
    const double now = Time::TimeSinceStart();
    timeLastDamaged = now;
    if (!invulnerable) hitPoints -= damage;

    // Pain sounds are spaced by a random 0.5 to 0.75 s, so rapid fire does not stack them. The
    // choice uses the hit points left after the damage: 15 damage at 50 leaves 35, which is below
    // 40 and plays painBig although the hit itself was small.
    if (now > gotHitTimer) {
        const auto& clip = (damage > 30 || hitPoints < 40) ? painBig : painLittle;
        if (AudioSource* s = otherfx.Get())
            if (clip) s->PlayOneShot(clip);
        gotHitTimer = now + Random::Range(0.5f, 0.75f);
    }

    // A small kick of the view away from the hit.
    if (CameraControl* cam = CameraControlComponent.Get()) {
        // Small random values are pushed out to 50 or -50 so that a kick is noticeable; a drawn 0
        // stays 0. For example 12 becomes 50, -7 becomes -50, and 80 is kept.
        auto kick = [] {
            int v = Random::Range(-99, 101);
            if (v >= 1 && v <= 49) v = 50;
            if (v >= -50 && v <= -1) v = -50;
            return static_cast<float>(v);
        };
        Transform* t = cam->GetTransform();
        const Vector3 e = t->LocalEulerAngles();
        const Quaternion target = Quaternion::Euler(e.x - kick(), e.y - kick(), e.z);
        // Only 0.005 of the way to the target is taken, so a 50 degree kick on one axis moves the
        // view by about a quarter of a degree.
        t->SetLocalRotation(Quaternion::Slerp(t->LocalRotation(), target, 0.005f));
    }

    if (hitPoints < 1) {
        // Without a published level there is no failure to report, but the player still dies. The
        // hit points are sent to the HUD after this block, for fatal and other hits alike.
        if (LevelLink* level = LevelLink::Current()) level->GameOver(false);
        Die();
    }
    EventManagement::PlayEvent(EventName::SHOW_HP, hitPoints, maximumHitPoints);
}

// Called by ApplyDamage, which has already lowered the hit points; nothing here changes them.
// Sprint stays cancelled until Revive clears the flag.
void FPSPlayer::Die() {
    bulletTimeActive = false;
    if (AudioSource* s = otherfx.Get())
        if (die) s->PlayOneShot(die);
    if (FPSRigidBodyWalker* motor = FPSWalkerComponent.Get()) {
        motor->inputX = motor->inputY = 0;
        motor->cancelSprint = true;
    }
}

void FPSPlayer::Heal() {
    // Only a living player heals (a dead one at 0.5 hit points included in "below 1").
    if (hitPoints < 1) return;
    // One heal is a fifth of the maximum, cut to a whole number: a maximum of 212 gives 42.4, so
    // 42. The cap means that 190 of 200 rises to 200 and not to 230.
    hitPoints = Mathf::Min(maximumHitPoints,
                           hitPoints + static_cast<float>(Mathf::TruncToInt(0.2f * maximumHitPoints)));
    EventManagement::PlayEvent(EventName::SHOW_HP, hitPoints, maximumHitPoints);
    const auto& effects = ResManager::Effects();
    // A missing or null "Blood" effect skips only the visual; the hit points have been raised by
    // then.
    auto it = effects.find("Blood");
    if (it != effects.end() && it->second) {
        Transform* t = GetTransform();
        // The effect removes itself once its burst is over.
        if (SceneObject* fx = Instantiate(*it->second, t->Position() + t->Forward(), t->Rotation(), nullptr))
            GetWorld()->Destroy(fx, 2.0f);
    }
}

// A negative amount is treated as damage, so -30 acts as a hit of 30 with its pain sound and
// possible death. A positive amount cannot bring back a dead player; that is left to Revive.
void FPSPlayer::HealPlayer(float amount) {
    if (amount < 0) {
        ApplyDamage(-amount);
        return;
    }
    if (hitPoints < 1) return;
    hitPoints = Mathf::Min(maximumHitPoints, hitPoints + amount);
    EventManagement::PlayEvent(EventName::SHOW_HP, hitPoints, maximumHitPoints);
}

void FPSPlayer::OnHealEvent() {
    // The HUD takes one medkit right after this: giving one back makes the press free.
    if (hitPoints >= 1 && hitPoints < maximumHitPoints) {
        // The range tested above includes Heal's own condition, so a use that is reported does
        // heal.
        VkSDK::SDKMgr::Event("UseMedkit_" + LevelEventSuffix());
        Heal();
    } else {
        // With 3 medkits at full health the count goes to 4 here, and the HUD's deduction brings
        // it back to 3.
        Configure::SetMedkitNum(Configure::MedkitNum() + 1);
    }
}

// Full hit points come first, since ApplyDamage, Heal and regeneration all refuse to work below 1.
// The rest undoes what death left behind, such as the cancelled sprint, and ends by giving the
// dropped weapon back.
void FPSPlayer::Revive() {
    bulletTimeActive = true;
    hitPoints = maximumHitPoints;
    if (FPSRigidBodyWalker* motor = FPSWalkerComponent.Get()) {
        motor->cancelSprint = false;
        if (SmoothMouseLook* look = MouseLookComponent.Get()) look->SetEnabled(true);
    }
    PlayerWeapons* set = PlayerWeaponsComponent.Get();
    if (set) set->offhandThrowActive = true;
    Time::SetTimeScale(1);
    EventManagement::PlayEvent(EventName::SHOW_HP, hitPoints, maximumHitPoints);
    if (set) {
        set->cameraToggleState = true;
        set->RestoreDroppedWeapon();
    }
}

// Covers the player's side of a restart: time runs at normal speed, movement stops and the held
// weapon ceases fire. No level is loaded here.
void FPSPlayer::RestartMap() {
    Time::SetTimeScale(1);
    restarting = true;
    if (FPSRigidBodyWalker* motor = FPSWalkerComponent.Get()) {
        motor->inputX = motor->inputY = 0;
        motor->cancelSprint = true;
    }
    if (WeaponBehavior* w = WeaponBehaviorComponent()) w->shooting = false;
}

void FPSPlayer::ApplyDamageEmerald(const std::vector<std::any>& args) {
    float damage = 0;
    Transform* attacker = nullptr;
    bool melee = false;
    bool ok = !args.empty() && args.size() <= 3;
    if (ok) {
        // any_cast matches the exact type only and converts nothing, so each accepted number type
        // is tried in turn. An int 20 and a double 20.0 both arrive as 20.0f.
        if (const float* f = std::any_cast<float>(&args[0])) damage = *f;
        else if (const double* d = std::any_cast<double>(&args[0])) damage = static_cast<float>(*d);
        else if (const int* i = std::any_cast<int>(&args[0])) damage = static_cast<float>(*i);
        else ok = false;
    }
    // An empty slot and a stored nullptr both mean that there is no attacker. Any other type than
    // Transform* spoils the whole call instead of being dropped.
    if (ok && args.size() > 1 && args[1].has_value()) {
        if (Transform* const* t = std::any_cast<Transform*>(&args[1])) attacker = *t;
        else if (!std::any_cast<std::nullptr_t>(&args[1])) ok = false;
    }
    if (ok && args.size() > 2) {
        if (const bool* b = std::any_cast<bool>(&args[2])) melee = *b;
        else ok = false;
    }
    // A NaN must not get through: it would turn hitPoints into NaN, every comparison with 1 would
    // then be false, and the player could never die.
    if (!ok || !std::isfinite(damage)) {
        Log::Warning("FPSPlayer: ApplyDamageEmerald needs {damage, attacker, melee}; ignored");
        return;
    }
    ApplyDamage(damage, attacker, melee);
}

// Pick-ups are recognised by the exact name of the object. `name` refers to a string held by that
// object, so it is used before the object is destroyed at the end.
void FPSPlayer::OnTriggerEnter(Collider* other) {
    if (!other) return;
    SceneObject* obj = other->Owner();
    const std::string& name = obj->Name();
    if (name == "Coin") {
        if (LevelLink* level = LevelLink::Current()) level->AddCoin();
        EventManagement::PlayEvent(EventName::GET_EQUIPMENT, std::string("Coin"));
    } else if (name == "Ammo") {
        if (WeaponBehavior* w = WeaponBehaviorComponent()) {
            // The clip is filled without drawing on the reserve: with 7 of 30 loaded and 90 spare,
            // the display becomes "30/90". With no weapon held nothing is filled, but the pick-up
            // is still announced.
            w->bulletsLeft = w->bulletsPerClip;
            EventManagement::PlayEvent(EventName::SHOW_AMMO,
                                       std::to_string(w->bulletsLeft) + "/" + std::to_string(w->ammo));
        }
        EventManagement::PlayEvent(EventName::GET_EQUIPMENT, std::string("Ammo"));
    } else if (name == "FirstAidKit") {
        Heal();
        EventManagement::PlayEvent(EventName::GET_EQUIPMENT, std::string("FirstAidKit"));
    } else if (name == "AKMS") {
        EventManagement::PlayEvent(EventName::PICKUP_WEAPON);
    }
    GetWorld()->Destroy(obj);
}
