// ThirdPersonWeapons: the weapon models of the player's full body, one MultiDimensionalWeapons
// record per weapon slot of the weapon set (slot k of PlayerWeapons shows record k). The body's
// PlayerCharacter shows the record of the held weapon and hides the others.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class MeshRenderer;
class SceneObject;
class Transform;

// One weapon's models on the body: in the hands (one or two parts), slung on the back, and the
// points its effects start from.
struct MultiDimensionalWeapons {
    Handle<SceneObject> weaponObject;
    Handle<SceneObject> weaponObject2;
    Handle<SceneObject> weaponObjectBack;
    Handle<MeshRenderer> muzzleFlashRenderer;
    Handle<Transform> muzzleSmokePos;
    Handle<Transform> shellEjectPos;

    template <class F>
    static void Reflect(F& f) {
        f.Field("weaponObject", &MultiDimensionalWeapons::weaponObject);
        f.Field("weaponObject2", &MultiDimensionalWeapons::weaponObject2);
        f.Field("weaponObjectBack", &MultiDimensionalWeapons::weaponObjectBack);
        f.Field("muzzleFlashRenderer", &MultiDimensionalWeapons::muzzleFlashRenderer);
        f.Field("muzzleSmokePos", &MultiDimensionalWeapons::muzzleSmokePos);
        f.Field("shellEjectPos", &MultiDimensionalWeapons::shellEjectPos);
    }
};

class ThirdPersonWeapons : public Behaviour {
public:
    std::vector<MultiDimensionalWeapons> thirdPersonWeaponModels;

    // Shows the hand models of record `index` and hides every other model, the back ones
    // included; an index outside the list hides them all.
    void ShowOnly(int index);
};
