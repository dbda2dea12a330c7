// MenuLinks: how the level-flow screens and the dialogs reach the menu screens (the top bar, the
// main menu, the arsenal and the daily sign-in), which live in modules above this one. The menu
// module sets the openers at start-up; an opener that is not set opens nothing, so the level
// flow runs alone in tests and in a build without the menus. The screens work on what an opener
// returns through its widget names ("BtnHome", "BtnExit", "ImgShowUI"). Main thread.
#pragma once

#include <functional>

#include "platform/ui/panel_layer.h"

class ScreenPanel;

struct MenuLinks {
    // ImgTopWindow opened on a layer.
    static std::function<ScreenPanel*(PanelLayer)>& OpenTopWindow();
    // ImgTopWindow hidden.
    static std::function<void()>& HideTopWindow();
    // ImgMainWindow opened on the Common layer.
    static std::function<ScreenPanel*()>& OpenMainWindow();
    // ImgWeaponWindow opened on the Common layer.
    static std::function<ScreenPanel*()>& OpenWeaponWindow();
    // ShowImgSelect of the daily sign-in pop-up when one exists (its day highlight off or
    // recomputed); nothing otherwise.
    static std::function<void(bool)>& ShowSignInSelect();

    // Helpers over the openers: each does nothing when its opener is not set.
    static ScreenPanel* TopWindow(PanelLayer layer);
    static void HideTop();
    static ScreenPanel* MainWindow();
    static ScreenPanel* WeaponWindow();
    static void SignInSelect(bool show);

    static void Reset();
};
