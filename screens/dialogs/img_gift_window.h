// ImgGiftWindow: the gift offer between two levels: five medkits or five grenades (drawn at each
// opening) for a rewarded advertisement, then the next level's loading screen; cancelling goes
// straight to loading. Its only opener is the results screen's follow-up, which nothing starts,
// so the game never shows it. Main thread.
#pragma once

#include "platform/ui/screen_panel.h"

struct ImgGiftWindowData {};

class ImgGiftWindow : public ScreenPanel {
public:
    static constexpr int kGiftCount = 5;

    int giftID = 0;  // 0 medkit, 1 grenade

    // Opens the loading screen without the trial offer.
    void ReStart();

    void OnCreate() override;
    void OnOpen() override;

private:
    void Confirm();
};
