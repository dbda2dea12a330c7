// ImgCoinInsufficientWindow: the pop-up that says coins are short. "Yes" hides the full screen
// the player came from (the last entry of the back list, if there is one) and opens the store on
// its coin section; "No" only hides the dialog. Main thread.
#pragma once

#include "platform/ui/screen_panel.h"

struct ImgCoinInsufficientWindowData {};

class ImgCoinInsufficientWindow : public ScreenPanel {
public:
    void OnCreate() override;
};
