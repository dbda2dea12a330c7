// LevelLoadFade: fades a full-screen colour in or out and, at the end of a fade in, optionally
// loads a scene. DoFadeIn takes the overlay from clear to the colour, DoFadeOut from the colour
// to clear; FadeAndLoadLevel fades in and then loads the scene of the build index (a negative
// index loads nothing). Fades run in real time; a new fade replaces the running one, and a scene
// is loaded at most once per FadeAndLoadLevel.
#pragma once

#include "kit/effects/screen_fade.h"
#include "platform/core/behaviour.h"
#include "platform/math/color.h"

class LevelLoadFade : public Behaviour {
public:
    void FadeAndLoadLevel(const Color& color, float fadeLength, int levelIndex);
    void DoFadeIn(float fadeLength, const Color& color);
    void DoFadeOut(float fadeLength, const Color& color);
    Color Current() const { return fade_.Current(); }
    bool Fading() const { return fade_.Running(); }

    void Update() override;
    void OnDestroy() override;

private:
    ScreenFade fade_;
    int pendingLevel_ = -1;
};
