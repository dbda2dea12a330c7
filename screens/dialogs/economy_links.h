// EconomyLinks: how the economy dialogs reach the menu screens they lead back to (the arsenal,
// the store and the daily sign-in), which live in the menus module above this one. The menus
// module sets the links at start-up; a link that is not set does nothing, so the dialogs run
// alone in tests. Main thread.
#pragma once

#include <functional>

struct EconomyLinks {
    // The arsenal, when it is among the open screens: hides its equip button and redraws its marks.
    static std::function<void()>& ArsenalEquipped();
    // Opens the store on the full-screen layer and shows its coin section.
    static std::function<void()>& OpenCoinStore();
    // The daily sign-in, when it is among the open screens: its day highlight returns.
    static std::function<void()>& SignInConfirmed();

    static void Reset();
};
