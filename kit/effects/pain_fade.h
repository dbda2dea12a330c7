// PainFade: a red flash over the whole screen that fades away: FadeIn shows the colour at once
// and takes its alpha to 0 over the fade's length, in real time (a paused game still clears).
// A flash during a flash starts again from the new colour.
#pragma once

#include "kit/effects/screen_fade.h"
#include "platform/core/behaviour.h"
#include "platform/math/color.h"

class PainFade : public Behaviour {
public:
    Color painColor{0.8f, 0, 0, 0.45f};
    float fadeLength = 0.6f;

    void FadeIn(const Color& color, float length);
    void FadeIn() { FadeIn(painColor, fadeLength); }
    // The overlay's colour now (alpha 0 when clear).
    Color Current() const { return fade_.Current(); }

    void Update() override;
    void OnDestroy() override;

private:
    ScreenFade fade_;
};
