// ImgReviveWindow: the revive offer after the first death of a common-mode level. It counts down
// 5 seconds of game time on a ring; a rewarded advertisement raises "REVIVE" (only while the
// offer is up and its count-down has not run out), and when the count-down ends the screen hides
// and raises "GAME_OVER_FAIL" itself. A banner shows while it is up. Main thread.
#pragma once

#include "platform/ui/screen_panel.h"

struct ImgReviveWindowData {};

class ImgReviveWindow : public ScreenPanel {
public:
    void Revive();
    // Whether the count-down still runs (shown and not run out).
    bool CountingDown() const { return IsShown() && fill_ > 0; }

    void OnCreate() override;
    void OnOpen() override;
    void OnHide() override;
    void Update() override;

private:
    float fill_ = 1;
};
