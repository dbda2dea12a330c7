// ImgStoreWindow: the store of the menu scene: the player's grenade and medkit counts and two
// offers of 1000 coins for a rewarded advertisement each (the coin section's offer and the
// "+1K" button). The counts are redrawn at every opening. A reward that arrives after the store
// was hidden or closed still pays its coins. Main thread.
#pragma once

#include "platform/ui/screen_panel.h"

enum class StoreType { Equipment = 0, Coin = 1, Gift = 2 };

struct ImgStoreWindowData {};

class ImgStoreWindow : public ScreenPanel {
public:
    // The grenade and medkit counts from the profile.
    void Refresh();
    // Refreshes the counts; the section has no effect.
    void OpenStoreType(StoreType type);

    void OnCreate() override;
    void OnOpen() override;

private:
    void CoinOffer();
    void TopCoinOffer();
};
