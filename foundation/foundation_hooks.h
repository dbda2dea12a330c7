// FoundationHooks: the calls the UI root makes into the menu screens, which are built on top of
// the foundation and so cannot be linked from it. The screens module (or app/) sets them at
// start-up; a hook that is not set is skipped, so the foundation runs alone in tests and in a
// build without those screens. Main thread only.
#pragma once

#include <functional>

struct FoundationHooks {
    // Opens the top bar on the pop-up layer, then the main menu on the full-screen layer;
    // called once per process by the UI root on its first frame.
    static std::function<void()>& OpenMenuScreens();
    // Opens the banner pop-up on the pop-up layer.
    static std::function<void()>& OpenBannerPopUp();

    // Clears every hook (tests).
    static void Reset();
};
