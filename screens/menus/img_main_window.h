// ImgMainWindow: the main menu of the menu scene and the bottom entry of the back list. It opens
// the level map in one of the three modes (the bomb and hostage modes once each was opened by
// rewarded advertisements), the talents, the arsenal and the daily sign-in, and grants 1000
// coins per rewarded advertisement. Each opening counts down the banner pop-up and, once a day,
// opens the daily sign-in by itself. Created once and kept for the process. Main thread.
#pragma once

#include "foundation/game_mode.h"
#include "platform/ui/screen_panel.h"

struct ImgMainWindowData {};

class ImgMainWindow : public ScreenPanel {
public:
    // Coins granted by one free-coins advertisement.
    static constexpr int kGiftCoin = 1000;

    // Selects the mode, opens the level map and hides the main menu.
    void OpenLevelWindow(GameMode gameMode);
    // Redraws the two mode locks and their "Watch {0} Ads To Unlock" captions.
    void UpdataUnlock();
    // The free-coins advertisement of BtnGift.
    void GetADSCoin();

    void OnCreate() override;
    void OnOpen() override;

private:
    // The rewarded advertisement that brings a locked mode one step nearer; nothing while the
    // mode is open.
    void UnlockMode(GameMode mode);
    void ShowTalentBadge();
};
