// The talents' two pop-ups, both showing a talent's step from level L - 1 to its current level L
// (level, bonus percent and score): ImgTalentPreviewWindow, opened by a talent button, whose body
// moves so that the talent's arrow points at its icon, and ImgGetTalentWindow, the result of an
// upgrade with the talent's image. TalentUp takes the talent's key; any other text leaves the
// pop-up as it was. Main thread.
#pragma once

#include <string>

#include "platform/ui/screen_panel.h"

struct ImgTalentPreviewWindowData {};

class ImgTalentPreviewWindow : public ScreenPanel {
public:
    void TalentUp(const std::string& talent);
    void OnCreate() override;
};

struct ImgGetTalentWindowData {};

class ImgGetTalentWindow : public ScreenPanel {
public:
    void TalentUp(const std::string& talent);
    void OnCreate() override;
};
