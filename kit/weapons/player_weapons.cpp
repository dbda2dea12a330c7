// PlayerWeapons: the weapon set: creation, selection, grenade throws, added weapons and drops.
#include "kit/weapons/player_weapons.h"

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/level_event_suffix.h"
#include "kit/camera/camera_control.h"
#include "kit/camera/ironsights.h"
#include "kit/motor/fps_rigid_body_walker.h"
#include "kit/motor/input_control.h"
#include "kit/player/fps_player.h"
#include "kit/weapons/weapon_behavior.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/random.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "sdk/core/sdk_mgr.h"

namespace {
// Searches the object and its children for an Animator. A null object or a missing Animator is
// ignored, so callers can pass what they have without checking.
void Trigger(SceneObject* on, const char* name) {
    if (!on) return;
    if (Animator* a = on->GetComponentInChildren<Animator>()) a->SetTrigger(name);
}
void CameraTrigger(CameraControl* cam, const char* name) {
    if (!cam) return;
    if (Animator* a = cam->GetComponent<Animator>()) a->SetTrigger(name);
}
}  // namespace

// Gives null for a slot out of range, an empty handle or an object without a WeaponBehavior. The
// rest of the class relies on this single check instead of indexing weaponOrder itself.
WeaponBehavior* PlayerWeapons::WeaponInSlot(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(weaponOrder.size())) return nullptr;
    SceneObject* o = weaponOrder[static_cast<size_t>(slot)].Get();
    return o ? o->GetComponent<WeaponBehavior>() : nullptr;
}

// curWeapon is a zero-based table row, so row 2 is slot 3. With five slots, row 4 would give slot
// 5, which is out of range, and the result falls back to 1.
int PlayerWeapons::ChosenSlot() const {
    const int slot = curWeapon + 1;
    return (slot >= 1 && slot < static_cast<int>(weaponOrder.size())) ? slot : 1;
}

void PlayerWeapons::Awake() {
    // A second run would append a weapon for each table row again.
    if (created_) return;
    created_ = true;
    if (!weaponParent) weaponParent = GetTransform();
    // Slot 0 is the grenade placed in the rig.
    if (weaponOrder.empty() && !grenadeOrder.empty()) weaponOrder.push_back(grenadeOrder[0]);
    // An empty handle still reserves slot 0, so table weapons start at slot 1 even without a
    // grenade.
    if (weaponOrder.empty()) weaponOrder.emplace_back();
    // The row's ID serves as the template index. A row whose weapon cannot be created takes no
    // slot.
    for (const Weapon& row : Configure::Weapons()) AddWeapon(row.ID);
}

// Returns an inactive weapon at the origin of weaponParent, or null on failure. The caller must
// put it into weaponOrder; SelectWeapon later activates it.
SceneObject* PlayerWeapons::CreateWeapon(int templateIndex) {
    if (templateIndex < 0 || templateIndex >= static_cast<int>(weaponObj.size())) {
        Log::Warning("PlayerWeapons: no weapon template " + std::to_string(templateIndex));
        return nullptr;
    }
    auto tpl = Resources::Load<ObjectTemplate>(weaponObj[static_cast<size_t>(templateIndex)].path);
    if (!tpl) return nullptr;
    SceneObject* obj = Instantiate(*tpl, weaponParent.Get());
    if (!obj) return nullptr;
    obj->GetTransform()->SetLocalPosition(Vector3::Zero());
    obj->GetTransform()->SetLocalRotation(Quaternion::Identity());
    // Rejecting such an object here lets AddWeapon and PickUpWeapon use the component without a
    // null check.
    if (!obj->GetComponent<WeaponBehavior>()) {
        Log::Warning("PlayerWeapons: weapon template " + std::to_string(templateIndex) + " has no WeaponBehavior");
        GetWorld()->DestroyImmediate(obj);
        return nullptr;
    }
    obj->SetActive(false);
    return obj;
}

// Keeps weaponNumber equal to the slot. It must run after each insertion, because an insertion
// shifts the weapons behind it.
void PlayerWeapons::Renumber() {
    for (size_t i = 0; i < weaponOrder.size(); ++i)
        if (WeaponBehavior* w = WeaponInSlot(static_cast<int>(i))) w->weaponNumber = static_cast<int>(i);
}

void PlayerWeapons::AddWeapon(int i) {
    SceneObject* obj = CreateWeapon(i);
    if (!obj) return;
    obj->GetComponent<WeaponBehavior>()->Init(i);
    // Counted weapons go after the last counted slot, before any picked-up ones.
    const int slot = weaponCount + 1;
    // With three counted weapons and one picked up, the new weapon goes in at slot 4 and the
    // picked-up one moves to 5. Without a picked-up one, slot 4 equals the size and this is an
    // append.
    const int at = slot <= static_cast<int>(weaponOrder.size()) ? slot : static_cast<int>(weaponOrder.size());
    weaponOrder.insert(weaponOrder.begin() + at, obj);
    ++weaponCount;
    // An insertion at or before the held slot moves the held weapon up by one, so the index
    // follows it. Before Start nothing has been selected yet, so there is nothing to follow.
    if (started_ && currentWeapon >= at) ++currentWeapon;
    Renumber();
}

void PlayerWeapons::PickUpWeapon() {
    // Uses fixed template 10 and leaves weaponCount alone. Picked-up weapons therefore stay behind
    // the counted block, and selecting one does not change curWeapon.
    SceneObject* obj = CreateWeapon(10);
    if (!obj) return;
    obj->GetComponent<WeaponBehavior>()->InitAKMS();
    weaponOrder.push_back(obj);
    Renumber();
}

void PlayerWeapons::Start() {
    started_ = true;
    World* world = GetWorld();
    if (Camera* main = Camera::Main()) CameraControlComponent = main->GetComponent<CameraControl>();
    if (!CameraControlComponent && world) CameraControlComponent = world->FindObjectOfType<CameraControl>();
    if (CameraControl* cam = CameraControlComponent.Get())
        if (SceneObject* player = cam->playerObj.Get()) {
            InputComponent = player->GetComponent<InputControl>();
            FPSWalkerComponent = player->GetComponent<FPSRigidBodyWalker>();
            FPSPlayerComponent = player->GetComponent<FPSPlayer>();
            IronsightsComponent = player->GetComponent<Ironsights>();
        }
    // The backup is left out of totalWeapons, so a total of zero can mean that only the backup
    // remains.
    if (WeaponBehavior* backup = WeaponInSlot(backupWeapon)) {
        backup->droppable = false;
        backup->addsToTotalWeaps = false;
    }
    // The order of the sources matters: DropWeapon stops the one at index 1, and Update pauses and
    // resumes it.
    aSources.clear();
    for (AudioSource* s : Owner()->GetComponents<AudioSource>()) aSources.push_back(s);
    if (FPSPlayer* player = FPSPlayerComponent.Get()) {
        AudioSource* s = player->Owner()->AddComponent<AudioSource>();
        // A spatial blend of 0 makes the switching sound 2D, so distance does not weaken it.
        s->spatialBlend = 0;
        s->playOnAwake = false;
        aSource = s;
    }
    Renumber();
    currentGrenade = 0;
    if (!grenadeOrder.empty())
        if (SceneObject* g = grenadeOrder[0].Get()) GrenadeWeaponBehaviorComponent = g->GetComponent<WeaponBehavior>();
    grenadeWeapon = 0;
    WeaponBehavior* first = WeaponInSlot(firstWeapon);
    // An owned firstWeapon wins; otherwise the configured row is used, moved up by one because
    // slot 0 is the grenade. This comes after the lookups above because the selection uses the
    // camera, walker and sights handles.
    StartSelect(first && first->haveWeapon ? firstWeapon : Configure::CheckedWeaponRow(Configure::CurWeapon()) + 1);
    UpdateTotalWeapons();

    // The handlers capture this and are registered under it as owner, which is how OnDestroy can
    // remove them together before the object is gone.
    EventManagement::AddEvent(EventName::CHANGE_WEAPON, this, EventManagement::Action1([this](float f) { OnChangeWeapon(f); }));
    EventManagement::AddEvent(EventName::GRENADE_THROW, this, EventManagement::Action([this] { OnGrenadeThrow(); }));
    EventManagement::AddEvent(EventName::ADD_WEAPON, this, EventManagement::Action1([this](float f) { OnAddWeapon(f); }));
    EventManagement::AddEvent(EventName::PICKUP_WEAPON, this, EventManagement::Action([this] { OnPickupWeapon(); }));
    // The callback holds a handle instead of a raw pointer, so it does nothing once the source no
    // longer exists.
    Handle<AudioSource> own = aSource;
    AudioController::AddSound(this, [own](bool on) {
        if (AudioSource* s = own.Get()) s->mute = !on;
    });
}

void PlayerWeapons::OnDestroy() { EventManagement::RemoveEventsOf(this); }

void PlayerWeapons::StartSelect(int index) {
    // Checked before the routine starts, so a bad request leaves a switch already under way
    // undisturbed.
    if (index < 0 || index >= static_cast<int>(weaponOrder.size()) || !WeaponInSlot(index)) {
        Log::Warning("PlayerWeapons: no weapon in slot " + std::to_string(index) + "; selection ignored");
        return;
    }
    StartRoutine(SelectWeapon(index), "SelectWeapon");
}

// The event carries a zero-based row as a float: 2.0 selects slot 3.
void PlayerWeapons::OnChangeWeapon(float row) { StartSelect(Mathf::TruncToInt(row) + 1); }

void PlayerWeapons::OnGrenadeThrow() {
    if (selectGrenade) return;
    FPSPlayer* player = FPSPlayerComponent.Get();
    // These tests come before the count is lowered, so a refused throw costs no grenade.
    if (Configure::GrenadeNum() < 1 || !player || player->hitPoints < 1 || !WeaponInSlot(0)) return;
    Configure::SetGrenadeNum(Configure::GrenadeNum() - 1);
    VkSDK::SDKMgr::Event("UseGrenade_" + LevelEventSuffix());
    selectGrenade = true;
    StartRoutine(SelectGrenade(false, false), "SelectGrenade");
}

void PlayerWeapons::OnAddWeapon(float id) {
    const int before = weaponCount;
    AddWeapon(Mathf::TruncToInt(id));
    // The count rises only on success and then equals the new weapon's slot: going from 3 to 4
    // means slot 4.
    if (weaponCount > before) StartSelect(weaponCount);
}

void PlayerWeapons::OnPickupWeapon() {
    // A picked-up weapon is appended, so a larger size means success and the last slot is the new
    // one.
    const size_t before = weaponOrder.size();
    PickUpWeapon();
    if (weaponOrder.size() > before) StartSelect(static_cast<int>(weaponOrder.size()) - 1);
}

// Runs in two phases around a short wait: the first ends what the held weapon was doing and starts
// its put-away animation, the second activates the chosen slot and deactivates the others.
// StartSelect can cancel it at the wait, so the second phase puts the whole set in order and not
// just two weapons.
Routine PlayerWeapons::SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
    if (index < 0 || index >= static_cast<int>(weaponOrder.size())) co_return;
    // Only counted slots are remembered as the chosen row. The grenade and picked-up weapons leave
    // it, so ChosenSlot still names the last table weapon.
    if (index >= 1 && index - 1 < weaponCount) curWeapon = index - 1;
    // A selection replaces any pending request for Update to find a weapon after a drop.
    dropWeapon = false;
    if (index != 0)
        if (WeaponBehavior* g = WeaponInSlot(0)) g->haveWeapon = false;
    FPSPlayer* player = FPSPlayerComponent.Get();
    if (player) player->zoomed = false;
    WeaponBehavior* current = CurrentWeaponBehavior();
    if (current) {
        if (Light* l = current->muzzleLightObj.Get()) l->SetEnabled(false);
        // A reload cut short with a partly filled clip returns the animation to neutral and
        // forgets the rounds counted so far.
        if (current->bulletsToReload < current->bulletsPerClip && current->reloading) {
            Trigger(current->Owner(), "Neutral");
            current->bulletsReloaded = 0;
        }
        current->reloading = false;
        // Without this the reload routine could go on for a weapon that is being put away.
        current->StopRoutine("Reload");
    }
    const double now = Time::TimeSinceStart();
    // Opens the 0.87-second window in which Update reports switching and holds back automatic
    // drops and selections.
    switchTime = now;
    const double levelTime = Time::TimeSinceLevelLoad();
    // The first second is silent, so the selection made at level start plays no switching sound or
    // camera movement.
    if (levelTime > 1 && !isOffhandThrow && !displayingGrenade) {
        if (AudioSource* s = aSource.Get())
            if (changesnd) s->PlayOneShot(changesnd, 1.0f);
        CameraTrigger(CameraControlComponent.Get(), "CamSwitch");
    }
    FPSRigidBodyWalker* motor = FPSWalkerComponent.Get();
    const bool running = motor && (motor->canRun || motor->proneMove);
    if (current && current->Owner()->ActiveSelf()) Trigger(current->Owner(), running ? "SprintBack" : "Switch");
    Ironsights* sights = IronsightsComponent.Get();
    if (levelTime > 2) {
        if (sights) sights->switchMove = (current && current->verticalWeapon && !isOffhandThrow) ? -1.2f : -0.4f;
        // Gives the outgoing animation time to show. In the first two seconds of a level the wait
        // is skipped and the weapon appears at once.
        co_await WaitSeconds(0.2f);
        sights = IronsightsComponent.Get();  // looked up again after the wait
    }
    // The size is read after the wait because weapons may have been added meanwhile.
    for (size_t slot = 0; slot < weaponOrder.size(); ++slot) {
        SceneObject* obj = weaponOrder[slot].Get();
        if (!obj) continue;
        WeaponBehavior* w = obj->GetComponent<WeaponBehavior>();
        if (static_cast<int>(slot) == index) {
            CurrentWeaponBehaviorComponent = w;
            obj->SetActive(true);
            if (endOffhandThrow) {
                w->isOffhandThrow = true;
                // Backdating by 0.5 leaves 0.37 seconds of the 0.87-second switching window.
                switchTime = Time::TimeSinceStart() - 0.5;
            }
            w->InitializeWeapon(index);
            // The grenade does not replace currentWeapon, which is how SelectGrenade knows what to
            // return to.
            if (index != 0) currentWeapon = index;
            Transform* t = obj->GetTransform();
            // Starts the weapon 0.3 below its place. The branch for other slots resets their
            // positions to zero, so the offset does not build up as weapons alternate.
            t->SetLocalPosition(t->LocalPosition() - Vector3{0, 0.3f, 0});
            if (Time::TimeSinceLevelLoad() > 2) {
                if (sights) sights->switchMove = 0;
                Trigger(obj, running ? "SprintBack" : "SwitchReverse");
            } else {
                Trigger(obj, "IdleForward");
            }
        } else {
            if (obj->ActiveSelf()) Trigger(obj, "SprintBack");
            obj->GetTransform()->SetLocalPosition(Vector3::Zero());
            obj->SetActive(false);
        }
    }
}

Routine PlayerWeapons::SelectGrenade(bool isOffhandThrow, bool endOffhandThrow) {
    prevWepToGrenIndex = currentWeapon;
    const int back = currentWeapon;
    // Awaited here instead of going through StartSelect, so the grenade is in hand before Pull and
    // the switch belongs to the SelectGrenade routine that Update watches.
    co_await SelectWeapon(0, isOffhandThrow, endOffhandThrow);
    currentWeapon = back;
    if (WeaponBehavior* g = WeaponInSlot(0)) {
        // An unowned grenade is passed over when Update looks for a replacement weapon.
        g->haveWeapon = false;
        g->Pull();
    }
    co_await WaitSeconds(1.5f);
    // Frees the throw key before the previous weapon starts coming back.
    selectGrenade = false;
    StartSelect(currentWeapon);
}

// Recounts from zero, starting at slot 1 so the grenade is left out. It must be called after
// haveWeapon changes on a counted weapon, since DropWeapon and Update decide by the total.
void PlayerWeapons::UpdateTotalWeapons() {
    totalWeapons = 0;
    for (int slot = 1; slot < static_cast<int>(weaponOrder.size()); ++slot)
        if (WeaponBehavior* w = WeaponInSlot(slot))
            if (w->haveWeapon && w->addsToTotalWeaps) ++totalWeapons;
}

void PlayerWeapons::GiveAllWeaponsAndAmmo() {
    for (int slot = 1; slot < static_cast<int>(weaponOrder.size()); ++slot)
        if (WeaponBehavior* w = WeaponInSlot(slot)) {
            w->haveWeapon = true;
            w->ammo = w->maxAmmo;
        }
    UpdateTotalWeapons();
}

// Marks the weapon as no longer owned, throws a copy of its drop object, then picks what is held
// next. The weapon itself stays in its slot, so it can be owned again later.
void PlayerWeapons::DropWeapon(int weapon) {
    WeaponBehavior* w = WeaponInSlot(weapon);
    if (!w || !w->haveWeapon) return;
    w->haveWeapon = false;
    if (aSources.size() > 1)
        if (AudioSource* s = aSources[1].Get()) s->Stop();
    FPSPlayer* player = FPSPlayerComponent.Get();
    const bool alive = player && player->hitPoints >= 1;
    // Asks Update to look for another weapon. The grenade never does this, nor does the backup
    // while the player lives.
    if (weapon != 0 && !(weapon == backupWeapon && alive)) dropWeapon = true;
    // Must come before the test for a zero total below.
    UpdateTotalWeapons();
    if (SceneObject* drop = w->weaponDropObj.Get())
        if (CameraControl* cam = CameraControlComponent.Get()) {
            Transform* c = cam->GetTransform();
            Transform* p = player ? player->GetTransform() : c;
            // The copy appears a quarter unit ahead of and below the camera. It has no parent, so
            // it does not follow the rig.
            SceneObject* copy = Instantiate(drop, c->Position() + p->Forward() * 0.25f - p->Up() * 0.25f, c->Rotation(), nullptr);
            if (copy) {
                copy->SetActive(true);
                if (Rigidbody* rb = copy->GetComponent<Rigidbody>()) {
                    rb->AddForce(p->Forward() * 4.0f, ForceMode::Impulse);
                    // Each of two axes gets 7 or -7 at random, giving four possible tumbles.
                    rb->AddRelativeTorque(Vector3{Random::Value() < 0.5f ? -7.0f : 7.0f, Random::Value() < 0.5f ? -7.0f : 7.0f, 0},
                                          ForceMode::Impulse);
                }
            }
        }
    if (!alive) {
        // Kept for RestoreDroppedWeapon, which gives this slot back on revive.
        deadDroppedSlot = weapon;
        StartSelect(0);
    } else if (totalWeapons == 0 && weapon != 0 && weapon != backupWeapon) {
        WeaponBehavior* backup = WeaponInSlot(backupWeapon);
        // The last weapon is gone but the player lives, so player is not null here. An owned
        // backup is taken if more than one hit point remains, otherwise slot 0.
        StartSelect(backup && backup->haveWeapon && player->hitPoints > 1 ? backupWeapon : 0);
    }
}

void PlayerWeapons::RestoreDroppedWeapon() {
    // Lets the next death drop a weapon again.
    deadDropped = false;
    if (WeaponBehavior* w = WeaponInSlot(deadDroppedSlot)) {
        w->haveWeapon = true;
        UpdateTotalWeapons();
        StartSelect(deadDroppedSlot);
    }
    // Reset after its last use above. A second call then finds no weapon in slot -1 and selects
    // nothing.
    deadDroppedSlot = -1;
}

void PlayerWeapons::Update() {
    const double now = Time::TimeSinceStart();
    // A one-time request: it returns the weapon and camera animations to idle and is cleared
    // below.
    if (cameraToggleState) {
        if (WeaponBehavior* w = CurrentWeaponBehavior()) {
            Trigger(w->Owner(), "IdleForward");
            if (w->bulletsToReload < w->bulletsPerClip && w->weaponNumber != 0) Trigger(w->Owner(), "Neutral");
        }
        if (CameraControl* cam = CameraControlComponent.Get()) {
            cam->CameraAnglesAnim = Vector3::Zero();
            if (Animator* a = cam->GetComponent<Animator>()) {
                a->speed = 1;
                a->SetTrigger("CamIdle");
            }
        }
        cameraToggleState = false;
    }
    // A throw whose sequence ended early (stopped, or its object switched off) frees the key.
    if (selectGrenade && !IsRoutineRunning("SelectGrenade")) selectGrenade = false;

    FPSPlayer* player = FPSPlayerComponent.Get();
    WeaponBehavior* current = CurrentWeaponBehavior();
    // Waits out the start of the level, a pause and a running switch; shooting also blocks it
    // unless the player is dead. The switching value is from the previous frame, as it is
    // recomputed further down.
    if (Time::TimeSinceLevelLoad() > 2 && Time::TimeScale() > 0 && !switching &&
        (!current || !current->shooting || (player && player->hitPoints < 1))) {
        if (player && player->hitPoints < 1 && !deadDropped && !sprintSwitching) {
            if (current) current->droppable = true;
            // Set before the drop, so later frames of the same death do not drop again.
            deadDropped = true;
            DropWeapon(currentWeapon);
        }
        if (dropWeapon && totalWeapons > 0) {
            const int n = static_cast<int>(weaponOrder.size());
            // Searches upward from the held slot and wraps around: with five slots and slot 3
            // held, it tries 4, 0, 1, 2. The backup is skipped.
            for (int step = 1; step < n; ++step) {
                const int slot = (currentWeapon + step) % n;
                WeaponBehavior* w = WeaponInSlot(slot);
                if (w && w->haveWeapon && w->cycleSelect && slot != currentWeapon && slot != backupWeapon) {
                    StartSelect(slot);
                    break;
                }
            }
            // Cleared even when nothing was found, so one drop causes one search.
            dropWeapon = false;
        }
    }
    // Each flag is true for a fixed time after its timestamp. The starting value of -16 keeps all
    // three false until a real event sets a time.
    switching = now < switchTime + 0.87;
    displayingGrenade = now < grenDisplayTime + 2.0;
    sprintSwitching = now < sprintSwitchTime + 0.44;
    if (aSources.size() > 1)
        if (AudioSource* s = aSources[1].Get()) {
            // audioPaused records that the pause was made here, so only a sound stopped by this
            // branch is resumed when time runs again.
            if (Time::TimeScale() == 0 && s->IsPlaying() && !audioPaused) {
                s->Pause();
                audioPaused = true;
            } else if (Time::TimeScale() > 0 && audioPaused) {
                s->UnPause();
                audioPaused = false;
            }
        }
}

void PlayerWeapons::LateUpdate() {
    // A still camera leaves the rig (and the weapons under it) unmoved.
    if (CameraControl* cam = CameraControlComponent.Get()) {
        // Only the position is copied, in LateUpdate so that movement made in Update is included.
        // The limit is a squared distance, so a gap of up to a millionth of a unit counts as
        // still.
        const Vector3 to = cam->GetTransform()->Position();
        Transform* t = GetTransform();
        if ((t->Position() - to).SqrMagnitude() > 1e-12f) t->SetPosition(to);
    }
}
