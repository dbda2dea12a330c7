// ImgSetUpWindow: the settings screen of the menu scene: the look sensitivity on a slider, sound,
// music and auto-aim each switched by a pair of buttons, and the privacy information. Every
// change is written to the profile at once; opening shows what the profile holds without
// rewriting the sensitivity. Created on first opening, kept while hidden. Main thread.
#pragma once

#include "platform/ui/screen_panel.h"

struct ImgSetUpWindowData {};

class ImgSetUpWindow : public ScreenPanel {
public:
    // Store the switch and redraw its pair of buttons.
    void SetSound(bool b);
    void SetMusic(bool b);
    void SetAutoAim(bool b);
    // Stores the slider's value as the profile's Sensitivity (the slider's value-changed call).
    void SetSensitivity();

    void OnCreate() override;
    void OnOpen() override;
    void Update() override;
};
