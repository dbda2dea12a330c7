// ThirdPersonWeapons: which of the body's weapon models is shown.
#include "kit/player/third_person_weapons.h"

#include "platform/core/scene_object.h"

namespace {

// ShowOnly visits every record and activates the hand models where the position equals the index,
// so -1 matches none and hides them all. Empty handles are skipped, which allows one-part weapons.
void Show(const Handle<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void ThirdPersonWeapons::ShowOnly(int index) {
    for (int i = 0; i < static_cast<int>(thirdPersonWeaponModels.size()); ++i) {
        const MultiDimensionalWeapons& w = thirdPersonWeaponModels[static_cast<size_t>(i)];
        Show(w.weaponObject, i == index);
        Show(w.weaponObject2, i == index);
        Show(w.weaponObjectBack, false);
    }
}
