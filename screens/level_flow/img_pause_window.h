// ImgPauseWindow: the in-level pause pop-up. While it is shown the game's time scale is 0; it
// sets the look sensitivity and switches sound, music and auto-aim, resumes the level, or leaves
// it for the main menu through the "PauseWindow" interstitial, loading the menu scene 0.1 s after
// the interstitial's continuation (a delayed call hosted by the UI root, so hiding this screen
// does not stop it). Main thread.
#pragma once

#include "platform/ui/screen_panel.h"

struct ImgPauseWindowData {};

class ImgPauseWindow : public ScreenPanel {
public:
    static constexpr int kMenuScene = 1;

    void SetSound(bool on);
    void SetMusic(bool on);
    void SetAutoAim(bool on);
    void SetSensitivity();
    void Continue();
    void BackToMenu();

    void OnCreate() override;
    void OnOpen() override;
    void OnHide() override;
    void Update() override;
};
