// MenuScreenLinks: how the main menu and the top bar reach the shop's screens of the menu scene
// (talents, store, daily sign-in) and the reward confirmation. Each opener is set at start-up by
// RegisterGameScreens; one that is not set opens nothing (logged once), so the menus run on
// their own in tests and in a build without those screens. Main thread.
#pragma once

#include <functional>

class ScreenPanel;

struct MenuScreenLinks {
    // ImgTalentWindow opened on the Common layer.
    static std::function<ScreenPanel*()>& OpenTalentWindow();
    // ImgStoreWindow opened on the Common layer; `refresh` then asks it to redraw its counts.
    static std::function<ScreenPanel*(bool refresh)>& OpenStoreWindow();
    // ImgSignInWindow opened on the PopUp layer.
    static std::function<ScreenPanel*()>& OpenSignInWindow();
    // The ImgSignInWindow that exists (shown or hidden), or nullptr.
    static std::function<ScreenPanel*()>& FindSignInWindow();
    // ImgConfirmWindow opened on the PopUp layer; the opener writes its "TxtItemName" and
    // "ImgItemIcon".
    static std::function<ScreenPanel*()>& OpenConfirmWindow();

    // Helpers over the openers: nullptr when the opener is not set.
    static ScreenPanel* TalentWindow();
    static ScreenPanel* StoreWindow(bool refresh);
    static ScreenPanel* SignInWindow();
    static ScreenPanel* ExistingSignInWindow();
    static ScreenPanel* ConfirmWindow();

    static void Reset();
};
