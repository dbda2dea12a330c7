// HudLink: how the level-flow screens reach the in-level HUD, which is built on top of them (the
// HUD opens the gate, the pause, revive, trial and results screens). The HUD module sets the
// links once at start-up (RegisterHudLinks in screens/hud); a link that is not set does nothing,
// so the level flow runs alone in tests. Main thread.
#pragma once

#include <functional>

class ScreenPanel;

struct HudLink {
    // Opens ImgGameWindow on the Common layer.
    static std::function<ScreenPanel*()>& Open();
    // The open ImgGameWindow, or nullptr.
    static std::function<ScreenPanel*()>& Find();
    // Closes the open ImgGameWindow.
    static std::function<void()>& Close();
    // Allows or stops the HUD's touch controls.
    static std::function<void(ScreenPanel*, bool)>& SetCanMove();

    static ScreenPanel* OpenHud() { return Open() ? Open()() : nullptr; }
    static ScreenPanel* FindHud() { return Find() ? Find()() : nullptr; }
    static void CloseHud() {
        if (Close()) Close()();
    }
    static void AllowControls(ScreenPanel* hud, bool allow) {
        if (hud && SetCanMove()) SetCanMove()(hud, allow);
    }
    static void Reset();
};
