// WaitTwinkle: the blinking of a level-map card or level button: after waitTime seconds its
// images pulse softly in brightness, so a strip of them twinkles out of step. Main thread.
#pragma once

#include "platform/core/behaviour.h"

class WaitTwinkle : public Behaviour {
public:
    float waitTime = 0;

    void OnEnable() override { elapsed_ = 0; }
    void Update() override;

private:
    float elapsed_ = 0;
};
