// PainFade: the pain flash.
#include "kit/effects/pain_fade.h"

#include "platform/core/time.h"

// Each flash starts at the colour's own alpha, and Update steps it in unscaled time.
void PainFade::FadeIn(const Color& color, float length) {
    if (World* w = GetWorld()) fade_.Start(*w, color, color.a, 0, length);
}

void PainFade::Update() { fade_.Step(Time::UnscaledDeltaTime()); }

void PainFade::OnDestroy() { fade_.Release(); }
