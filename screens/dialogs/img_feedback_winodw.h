// ImgFeedbackWinodw: a feedback pop-up whose two buttons both lead on to the loading screen;
// nothing is sent anywhere and no screen of the game opens it. Main thread.
#pragma once

#include <string>

#include "platform/ui/screen_panel.h"

struct ImgFeedbackWinodwData {};

class ImgFeedbackWinodw : public ScreenPanel {
public:
    // `text` with every two-character "/n" turned into a line break.
    static std::string WithLineBreaks(std::string text);

    void OnCreate() override;
};
