// ImgExitWindow: the quit confirmation the top bar's back action opens on the main menu alone. A
// banner shows while it is up. Yes quits the game: every profile value was written when it
// changed, and the preferences are flushed to the disk before the frame loop ends. Main thread.
#pragma once

#include "platform/ui/screen_panel.h"

struct ImgExitWindowData {};

class ImgExitWindow : public ScreenPanel {
public:
    void OnCreate() override;
    void OnOpen() override;
    void OnHide() override;
};
