// PlayerWeapons: the player's weapon set on the weapon rig. Slot 0 is the grenade (placed in the
// rig); at creation one weapon per table row follows in row order, so slot k + 1 holds row k;
// weapons added during the level come after them ("ADD_WEAPON" weapons after the last counted
// slot, picked-up ones last). It switches weapons with their sounds and animations, throws the
// grenade on "GRENADE_THROW", and drops the held weapon when the player dies (owning it again
// on revive). Slots outside the set are ignored. Main thread.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/content/field_codec.h"
#include "platform/content/object_template.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"

class AudioSource;
class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class WeaponBehavior;

class PlayerWeapons : public Behaviour {
public:
    std::vector<AssetRef<ObjectTemplate>> weaponObj;
    std::vector<Handle<SceneObject>> weaponOrder;
    std::vector<Handle<SceneObject>> grenadeOrder;
    Handle<Transform> weaponParent;
    int weaponCount = 0;
    int curWeapon = 0;
    int currentWeapon = 0;
    int firstWeapon = 1, backupWeapon = 1, maxWeapons = 10, totalWeapons = 0;
    int grenadeWeapon = 0, currentGrenade = 0, prevWepToGrenIndex = 0;
    double switchTime = -16, sprintSwitchTime = -16, grenDisplayTime = -16, cameraToggleTime = -16;
    bool switching = false, sprintSwitching = false, displayingGrenade = false, dropWeapon = false;
    bool deadDropped = false, cameraToggleState = false, proneMove = false, pullGrenadeState = false;
    bool grenadeThrownState = false, offhandThrowActive = false, audioPaused = false;
    // Set while a grenade throw is in progress.
    bool selectGrenade = false;
    std::shared_ptr<const AudioClip> changesnd;
    std::vector<Handle<AudioSource>> aSources;
    Handle<AudioSource> aSource;
    // The sun the weapons are shaded toward (the scene's first directional light when none is
    // set) and the colour a weapon takes in its shadow.
    Handle<Transform> sunLightObj;
    Color shadeColor{0.5f, 0.5f, 0.55f, 1};
    Color waterMuzzleFlashColor{0.6f, 0.7f, 0.8f, 1};
    float shellParentTime = 0.5f, shellDzParentTime = 0.1f, shellBtParentTime = 0.2f;
    // The slot dropped at death, or -1.
    int deadDroppedSlot = -1;

    Handle<CameraControl> CameraControlComponent;
    Handle<FPSPlayer> FPSPlayerComponent;
    Handle<FPSRigidBodyWalker> FPSWalkerComponent;
    Handle<InputControl> InputComponent;
    Handle<Ironsights> IronsightsComponent;
    Handle<WeaponBehavior> CurrentWeaponBehaviorComponent;
    Handle<WeaponBehavior> GrenadeWeaponBehaviorComponent;

    // The held weapon, or null.
    WeaponBehavior* CurrentWeaponBehavior() const { return CurrentWeaponBehaviorComponent.Get(); }
    // The weapon in `slot`, or null for a slot outside the set.
    WeaponBehavior* WeaponInSlot(int slot) const;
    // The slot the player chose (curWeapon + 1), guarded to the set.
    int ChosenSlot() const;

    void AddWeapon(int i);
    void PickUpWeapon();
    Routine SelectWeapon(int index, bool isOffhandThrow = false, bool endOffhandThrow = false);
    Routine SelectGrenade(bool isOffhandThrow = false, bool endOffhandThrow = false);
    void DropWeapon(int weapon);
    void UpdateTotalWeapons();
    void GiveAllWeaponsAndAmmo();
    // On revive: the weapon dropped at death is owned again and selected.
    void RestoreDroppedWeapon();
    // Starts a selection (the timed sequence, cancelling the one running).
    void StartSelect(int index);

    void OnChangeWeapon(float row);
    void OnGrenadeThrow();
    void OnAddWeapon(float id);
    void OnPickupWeapon();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    SceneObject* CreateWeapon(int templateIndex);
    void Renumber();
    bool created_ = false;
    bool started_ = false;
};
