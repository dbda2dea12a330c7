// ImgGetCommodityWindow: captions and the icon.
#include "screens/dialogs/img_get_commodity_window.h"

#include "foundation/res_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

// Sets the two captions and makes the confirm button hide the pop-up, while ShowIcon puts the
// item's sprite on the icon. A widget missing from the layout is skipped.
void ImgGetCommodityWindow::OnCreate() {
    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    if (Text* t = FindWidget<Text>("TxtConfirm")) t->text = lang.confirm;
    if (Text* t = FindWidget<Text>("TxtName")) t->text = lang.Congratulations;
    if (Button* b = FindWidget<Button>("BtnConfirm")) b->onClick.AddListener([this] { Hide(); }, this);
}

void ImgGetCommodityWindow::ShowIcon(std::shared_ptr<const Sprite> sprite) {
    // There is no null check here: an empty sprite replaces the current one, unlike in
    // ScreenWidgets::SetImage.
    if (UiImage* icon = FindWidget<UiImage>("ImgItemIcon")) icon->sprite = std::move(sprite);
}
