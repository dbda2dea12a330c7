// ImgTopWindow: the bar over the menu screens and the results screen. It shows the coin balance
// (with a badge while a talent upgrade is affordable) and the player's name, leads to the store,
// talents, settings, player record and arsenal, to free coins (the store), to an interstitial
// advertisement, one step back through the back list (or to the exit dialog) and, over the
// results screen, home to the main menu. It answers the device's back key, fades out the black
// cover left by the pause screen's road to the menu, and keeps the menu music playing.
// Created once, kept for the process; it is not modal, so the screens under it take touches.
// Main thread.
#pragma once

#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/ui/screen_panel.h"

class AudioSource;
class SceneObject;
class UiImage;

struct ImgTopWindowData {};

class ImgTopWindow : public ScreenPanel {
public:
    static constexpr int kMenuScene = 1;

    bool IsModal() const override { return false; }

    // TxtCoin = the balance; ImgTalentUp shown while Coin >= UpGradePrice.
    void RefreshCoin();
    // One step back through the back list, or the exit dialog on the main menu alone.
    void Exit();
    // Over the results screen: back to the main menu of a freshly loaded menu scene.
    void Home();

    void OnCreate() override;
    void OnOpen() override;
    void Update() override;

private:
    enum class Target { Store, StoreCoins, Talents, Settings, Record, Arsenal };
    // The navigation buttons: over the results screen, leave it for the menu scene first (not
    // while it pays out); hide the last full screen; open the target.
    void Navigate(Target target);
    // Leaves the results screen for the menu scene; false while it must stay (or is missing).
    bool LeaveResults();
    void OpenTarget(Target target);
    void WatchAd();
    Routine IEOpenWeaponWindow();

    Handle<SceneObject> btnHome_;
    Handle<UiImage> cover_;
};
