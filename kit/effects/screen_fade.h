// ScreenFade: a plain colour over the whole screen, on a canvas of its own above every screen,
// whose alpha runs from one value to another over a time. PainFade and LevelLoadFade drive one
// each. The overlay is made on the first fade and ends with its owner (Release).
#pragma once

#include "platform/core/handle.h"
#include "platform/math/color.h"

class SceneObject;
class UiImage;
class World;

class ScreenFade {
public:
    static constexpr int kSortingOrder = 30000;

    // Starts a fade of `color` from alpha `from` to alpha `to` over `seconds` (<= 0: at once).
    void Start(World& world, const Color& color, float from, float to, float seconds);
    // Advances by `seconds`; returns true in the step the fade reaches its end (the first step
    // after Start at the earliest, so a fade of no length ends in the next step). The overlay is
    // hidden once it is fully clear.
    bool Step(float seconds);
    bool Running() const { return running_; }
    // The overlay's current colour (alpha 0 when there is none).
    Color Current() const;
    void Release();

private:
    Handle<SceneObject> root_;
    Handle<UiImage> image_;
    Color color_;
    float from_ = 0, to_ = 0, length_ = 0, elapsed_ = 0;
    bool running_ = false;
};
