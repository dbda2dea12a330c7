// HudDesktopControls: the keyboard and mouse of a desktop, driving the HUD's own handlers so that
// one code path serves touches and keys: WASD or the arrows move a synthetic stick finger, the
// mouse (captured in relative mode while the level runs) is a synthetic look finger, the left
// button fires, the right button aims, Space jumps, R reloads, C or Ctrl crouches, G throws a
// grenade, H uses a medkit, 1-9 and the wheel choose from the weapon list, Escape or P pause.
// The mouse is released while a modal pop-up, the switch list or a full-screen ad is up, when
// the level is over, and by Escape (which opens the pause screen). It lives on the HUD's object.
// Main thread.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/vector2.h"

class ImgGameWindow;

class HudDesktopControls : public Behaviour {
public:
    // Whether the mouse is captured for looking around this frame.
    bool Looking() const { return looking_; }
    // How far the synthetic stick finger sits from the stick's rest point, in pixels.
    static constexpr float kStickReachPixels = 100;

    void Update() override;
    void OnDisable() override;

private:
    void Move(ImgGameWindow& hud);
    void Look(ImgGameWindow& hud, bool capture);
    void Buttons(ImgGameWindow& hud, bool capture);
    void Release(ImgGameWindow* hud);

    bool looking_ = false;
    bool moving_ = false;
    bool firing_ = false;
    bool aiming_ = false;
};
