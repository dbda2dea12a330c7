// FadeOutDecals: a pooled bullet mark's own timer: full alpha for `markDuration` seconds, then a
// fade of one second per unit of alpha, and back under the pool `markDuration` seconds after
// the fade began.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"

class Decal;

class FadeOutDecals : public Behaviour {
public:
    int markDuration = 10;
    double startTime = 0;
    Handle<Decal> RendererComponent;
    Color tempColor;
    Handle<SceneObject> parentObj;
    Handle<Transform> parentObjTransform;

    void InitializeDecal();
    void Update() override;
};
