// WeaponModel: shows a weapon's model file (a glTF resource such as "Models/Weapons/M4A1") on
// the weapon object in place of its primitive stand-in: the model's objects are made under the
// weapon on its layer, the stand-in's "Muzzle" and "ShellPoint" (with the flash and light the
// weapon drives) move onto the model's own empties of those names, and the rest of the stand-in
// is switched off. A model that cannot be loaded leaves the stand-in as it is (logged once by
// the resource loader).
#pragma once

#include <string>

#include "platform/core/behaviour.h"

class WeaponModel : public Behaviour {
public:
    std::string path;
    std::string standIn = "Model";  // the stand-in child replaced by the model

    void Awake() override;

private:
    bool built_ = false;
};
