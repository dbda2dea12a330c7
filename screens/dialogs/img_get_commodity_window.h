// ImgGetCommodityWindow: the small pop-up that shows what the player just received: a title, the
// item's icon, an explanation the opener writes right after ShowIcon, and a confirm button that
// hides it. Main thread.
#pragma once

#include <memory>

#include "platform/ui/screen_panel.h"

struct Sprite;

struct ImgGetCommodityWindowData {};

class ImgGetCommodityWindow : public ScreenPanel {
public:
    void ShowIcon(std::shared_ptr<const Sprite> sprite);

    void OnCreate() override;
};
