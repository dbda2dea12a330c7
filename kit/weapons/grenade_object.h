// GrenadeObject: a thrown grenade's fuse on its ExplosiveObject. Launch resets the pooled copy
// in full (fuse, start time, velocity, spin, trail, parent, the explosive's own state) before it
// flies; when the fuse has burnt the explosive loses all its hit points and detonates.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class ExplosiveObject;

class GrenadeObject : public Behaviour {
public:
    float fuseTimeAmt = 2.2f;
    double startTime = 0;
    Handle<ExplosiveObject> ExplosiveObjectComponent;
    bool lit = false;

    void Launch(float fuseSeconds);
    void Update() override;
};
