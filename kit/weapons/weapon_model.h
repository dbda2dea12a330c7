// WeaponModel: shows a weapon's model file (a glTF resource such as "Models/Weapons/M4A1") on
// the weapon object in place of its primitive stand-in, optionally held by first-person arms
// ("Models/Characters/Arms"). The arms are placed so that their `WeaponMount` sits at the weapon's
// origin and the gun is made on that mount, so it follows the hands through the arms' clips
// (driven by `armsController`, which receives the weapon's animation triggers). The stand-in's
// "Muzzle" and "ShellPoint" (with the flash and light the weapon drives) move onto the model's
// own empties of those names, and the stand-ins are switched off. A model that cannot be loaded,
// or whose size is not that of a hand-held weapon (a wrong scale or root), leaves the stand-ins
// as they are, with a log line.
#pragma once

#include <string>

#include "platform/core/behaviour.h"

class WeaponModel : public Behaviour {
public:
    std::string path;
    std::string standIn = "Model";  // the stand-in child replaced by the model
    std::string arms;                // the arms model, or none
    std::string armsController;      // the arms' animator controller resource
    std::string armsStandIn = "Arms";
    // The sizes a held model may have (its largest extent, metres).
    float minSize = 0.1f, maxSize = 2.5f;

    void Awake() override;

private:
    bool built_ = false;
};
