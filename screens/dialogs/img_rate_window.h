// ImgRateWindow: the rating prompt between two levels: one to five stars, submit or cancel, then
// the next level's loading screen. A rating of 0, 4 or 5 stars opens the share sheet. Its only
// opener is the results screen's follow-up, which nothing starts. No button plays the click.
// Main thread.
#pragma once

#include "platform/ui/screen_panel.h"

struct ImgRateWindowData {};

class ImgRateWindow : public ScreenPanel {
public:
    int starNum = 0;  // 0..5

    // Stores the rating and lights star i (0-based) while starNum > i.
    void RateStar(int stars);

    void OnCreate() override;
    void OnOpen() override;

private:
    void Submit();
};
