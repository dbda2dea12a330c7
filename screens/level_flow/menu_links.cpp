// MenuLinks: the openers and their checked helpers.
#include "screens/level_flow/menu_links.h"

// Keeps one replaceable callback per menu screen and calls it only when it has been set. Each slot
// is a static inside its accessor, built on the first call, so it can be filled at start-up
// regardless of the order in which files are initialised. The helpers test the slot and then call
// it; those that return a screen give null when it is empty, so callers must check.
std::function<ScreenPanel*(PanelLayer)>& MenuLinks::OpenTopWindow() {
    static std::function<ScreenPanel*(PanelLayer)> f;
    return f;
}
std::function<void()>& MenuLinks::HideTopWindow() {
    static std::function<void()> f;
    return f;
}
std::function<ScreenPanel*()>& MenuLinks::OpenMainWindow() {
    static std::function<ScreenPanel*()> f;
    return f;
}
std::function<ScreenPanel*()>& MenuLinks::OpenWeaponWindow() {
    static std::function<ScreenPanel*()> f;
    return f;
}
std::function<void(bool)>& MenuLinks::ShowSignInSelect() {
    static std::function<void(bool)> f;
    return f;
}

ScreenPanel* MenuLinks::TopWindow(PanelLayer layer) { return OpenTopWindow() ? OpenTopWindow()(layer) : nullptr; }
void MenuLinks::HideTop() {
    if (HideTopWindow()) HideTopWindow()();
}
ScreenPanel* MenuLinks::MainWindow() { return OpenMainWindow() ? OpenMainWindow()() : nullptr; }
ScreenPanel* MenuLinks::WeaponWindow() { return OpenWeaponWindow() ? OpenWeaponWindow()() : nullptr; }
void MenuLinks::SignInSelect(bool show) {
    if (ShowSignInSelect()) ShowSignInSelect()(show);
}

// Empties every slot, which also releases whatever the callbacks had captured.
void MenuLinks::Reset() {
    OpenTopWindow() = nullptr;
    HideTopWindow() = nullptr;
    OpenMainWindow() = nullptr;
    OpenWeaponWindow() = nullptr;
    ShowSignInSelect() = nullptr;
}
