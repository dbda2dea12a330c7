// WaitTwinkle: switches its animation controller on after a delay. Each frame waitTime falls by
// the frame time; from when it is 0 or less, a controller found off is switched on (in the first
// frame for a delay of 0 or less, and again whenever something switched it off). A missing
// controller is left alone.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class Animator;

class WaitTwinkle : public Behaviour {
public:
    Handle<Animator> myAnimator;
    float waitTime = 0;  // seconds

    void Update() override;
};
