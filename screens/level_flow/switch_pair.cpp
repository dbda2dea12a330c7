// SwitchPair: the two images of a switch.
#include "screens/level_flow/switch_pair.h"

#include "foundation/res_manager.h"
#include "platform/ui/screen_panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_image.h"

void ShowSwitchPair(const ScreenPanel& screen, const char* onName, const char* offName, bool value) {
    const auto& images = ResManager::SetUpButtOn();
    auto image = [&](int i) { return ResManager::ImageAt(images, i); };
    if (UiImage* on = screen.FindWidget<UiImage>(onName))
        if (auto img = image(value ? 0 : 1)) on->sprite = Sprite::FromImage(img);
    if (UiImage* off = screen.FindWidget<UiImage>(offName))
        if (auto img = image(value ? 1 : 0)) off->sprite = Sprite::FromImage(img);
}
