// ImgNativeAdSWindow: the banner pop-up of the menu scene. The UI root opens it when its count of
// screen openings runs out and a banner is loaded; it shows the banner until the player closes
// it. The first one of a process reports itself under "GameStart". While it is up the daily
// sign-in's day highlight is cleared, and restored when it goes. Main thread.
#pragma once

#include <string>

#include "platform/ui/screen_panel.h"

struct ImgNativeAdSWindowData {};

class ImgNativeAdSWindow : public ScreenPanel {
public:
    // "GameStart" until the first banner pop-up of the process has hidden, then empty.
    static inline std::string gameStart = "GameStart";

    void OnCreate() override;
    void OnOpen() override;
    void OnHide() override;
};
