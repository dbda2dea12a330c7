// ImgConfirmWindow: the pop-up that confirms a reward; its opener writes the caption
// (TxtItemName) and the icon (ImgItemIcon) right after opening it. Confirm hides it and gives the
// daily sign-in, when it is open, its day highlight back. Main thread.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/screen_panel.h"

class Image;

struct ImgConfirmWindowData {};

class ImgConfirmWindow : public ScreenPanel {
public:
    // What the opener writes: the reward's caption and its icon (an empty picture keeps the icon).
    void ShowReward(const std::string& itemName, const std::shared_ptr<const Image>& icon);

    void OnCreate() override;
};
