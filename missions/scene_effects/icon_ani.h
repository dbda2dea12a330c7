// IconAni: makes its object pulse in size in real time, so that it keeps pulsing while the game
// is paused: from its size at set-up down to minSize of it and back, once per loopTime seconds,
// eased by a curve through (0, 0), (0.5, 1) and (1, 0) with smooth tangents. The cross-promotion
// views put it on their small game icons; content may place it anywhere.
#pragma once

#include "platform/anim/animation_curve.h"
#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

class IconAni : public Behaviour {
public:
    float maxSize = 1.0f;
    float minSize = 0.92f;
    float loopTime = 1.0f;  // seconds per pulse; must be above 0, else the object holds its size
    float curTime = 0.0f;

    void Start() override;
    void Update() override;

    const AnimationCurve& Ani() const { return ani_; }
    const Vector3& StartSize() const { return startSize_; }

    // Registers the component for content ("IconAni").
    static void Register();

private:
    AnimationCurve ani_;
    Vector3 startSize_ = Vector3::One();
    bool warnedLoopTime_ = false;
};
