// Equipment: a pick-up dropped by a dead enemy ("Coin", "FirstAidKit", "Ammo", "AKMS"). It shows
// its ring marker "Cycle" while it lies still and disappears after 10 s unless the player's
// pick-up trigger takes it first (the player tells the kinds apart by the object's name).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class Rigidbody;
class SceneObject;

class Equipment : public Behaviour {
public:
    Handle<Rigidbody> rigidbody;
    Handle<SceneObject> cycle;
    float timeInex = 10;

    void Start() override;
    void Update() override;
};
