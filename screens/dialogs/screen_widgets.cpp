// Screen widgets by name.
#include "screens/dialogs/screen_widgets.h"

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace ScreenWidgets {

void SetText(const ScreenPanel& screen, const char* name, const std::string& value) {
    if (Text* t = screen.FindWidget<Text>(name)) t->text = value;
}

void SetLiteralText(const ScreenPanel& screen, const char* name, const std::string& value) {
    if (Text* t = screen.FindWidget<Text>(name)) {
        t->richText = false;
        t->text = value;
    }
}

std::string TextOf(const ScreenPanel& screen, const char* name) {
    Text* t = screen.FindWidget<Text>(name);
    return t ? t->text : std::string();
}

void SetActive(const ScreenPanel& screen, const char* name, bool on) {
    if (SceneObject* o = screen.FindObject(name)) o->SetActive(on);
}

void SetImage(const ScreenPanel& screen, const char* name, const std::shared_ptr<const Image>& picture) {
    if (!picture) return;
    if (UiImage* image = screen.FindWidget<UiImage>(name)) image->sprite = Sprite::FromImage(picture);
}

void OnClick(ScreenPanel& screen, const char* name, std::function<void()> handler) {
    if (Button* b = screen.FindWidget<Button>(name)) b->onClick.AddListener(std::move(handler), &screen);
}

}  // namespace ScreenWidgets
